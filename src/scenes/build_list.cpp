#include "scenes/build_list.h"

#include <string>

#include "engine/application.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/level/EprisodeManager.h"
#include "game/settings/SettingScript.h"
#include "scenes/economy/economy_features.h"
#include "scenes/engagement_features.h"
#include "scenes/level_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/meta/meta_features.h"
#include "scenes/splash_scene.h"
#include "scenes/widgets.h"

namespace {

// The title card: the product name over a warm kitchen backdrop with a row of breakfast dishes.
void BuildTitleScene(engine::Scene& scene) {
  engine::Node* canvas = scene.CreateNode("Canvas");
  canvas->size = {engine::Screen::width, engine::Screen::height};
  AddImage(canvas, "Background", "wall_cream", {0, 0, 0}, {1920, 1080});
  AddImage(canvas, "Sunburst", "sunburst", {0, 120, 0}, {1300, 1300})->GetComponent<engine::Image>()->color = {
      1, 0.85f, 0.5f, 0.8f};
  AddImage(canvas, "Counter", "counter", {0, -400, 0}, {1920, 220});
  AddLabel(canvas, "Title", engine::Application::productName(), {0, 200, 0}, {1600, 220}, 170,
           engine::Color{0.55f, 0.2f, 0.08f, 1}, true);
  AddLabel(canvas, "Tagline", "A restaurant time-management cooking game", {0, 50, 0}, {1600, 80}, 48,
           engine::Color{0.3f, 0.16f, 0.08f, 1}, false);
  const char* dishes[] = {"eggcooked+bread", "coffee", "cake", "crossiant", "orange", "bacon+bread+cheese"};
  for (int i = 0; i < 6; ++i)
    AddImage(canvas, std::string("Dish") + std::to_string(i), dishes[i],
             {-625.0f + static_cast<float>(i) * 250.0f, -250, 0}, {180, 180});
  AddLabel(canvas, "Version", "v" + engine::Application::version(), {820, -500, 0}, {240, 50}, 28,
           engine::Color{0.35f, 0.25f, 0.2f, 1}, false);
}

}  // namespace

void RegisterBuildList() {
  // The splash: the title card over the ad layer's start-up.
  engine::SceneManager::RegisterScene(0, std::string(kSplashSceneName), [](engine::Scene& scene) {
    BuildTitleScene(scene);
    BuildSplashScene(scene);
  });
  RegisterMapScenes();
  RegisterEconomyFeatures();
  RegisterMetaFeatures();
  RegisterEngagementFeatures();
  // A restaurant is playable once its kitchen and dining room are designed; the others have no level
  // scene, and the map keeps them locked.
  constexpr int kRestaurants = 5;
  for (int r = 1; r <= kRestaurants; ++r) {
    const std::string id = "restaurant" + std::to_string(r);
    if (!engine::Resources::LoadText("kitchens/" + id) || !engine::Resources::LoadText("dining/" + id)) continue;
    engine::SceneManager::RegisterScene(r + 2, LevelSceneName(r),
                                        [r](engine::Scene& scene) { BuildLevelScene(scene, r); });
  }
}

void HandleBackButton() {
  if (SettingScript::CloseOpenPanel()) return;
  // In a level in play: pause, or resume from the pause panel. Other scenes have nothing to do yet.
  EprisodeManager* level = EprisodeManager::Instance();
  if (!level || !level->isGamePlayStart || level->isEprisodeEnd) return;
  if (level->UI.panels.pausePanel && level->UI.panels.pausePanel->activeInHierarchy())
    level->OnResume();
  else
    level->OnPause();
}
