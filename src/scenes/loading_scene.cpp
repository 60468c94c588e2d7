#include "scenes/loading_scene.h"

#include <string>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/engagement/DailyNotification.h"
#include "game/level/SoundManager.h"
#include "game/map/AssetsLoadingScript.h"
#include "game/map/GrouceryHandler.h"
#include "scenes/consent_popup.h"
#include "scenes/map_scene.h"
#include "scenes/widgets.h"

namespace {
// Restaurants whose music the sound manager knows.
constexpr int kRestaurantsWithMusic = 5;

// Until the splash scene exists: starts the run at the loading scene.
class StartAtLoadingScene : public engine::Component {
 public:
  void Start() override { engine::SceneManager::LoadScene(kLoadingSceneIndex); }
};

void BuildStandInSplash(engine::Scene& scene) {
  scene.CreateNode("Splash")->AddComponent<StartAtLoadingScene>();
}
}  // namespace

// Runs once per build of either scene, so a second call makes a full second set of nodes and
// relies on the duplicates removing themselves.
void AddSessionServices(engine::Scene& scene) {
  scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
  auto* sound = scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
  sound->MapSelectionBgSound = "MapBg";
  // Names count from 1 while the list fills from its front: r = 1 appends "Restaurant1Bg",
  // "Restaurant1Win" and "Restaurant1Fail" as the first entry, r = 5 the fifth. The order of the
  // pushes therefore ties an entry to its restaurant.
  for (int r = 1; r <= kRestaurantsWithMusic; ++r) {
    const std::string name = "Restaurant" + std::to_string(r);
    sound->restorentSounds.push_back({name + "Bg", name + "Win", name + "Fail"});
  }
  scene.CreateNode("GrouceryHandler")->AddComponent<GrouceryHandler>();
}

void BuildLoadingScene(engine::Scene& scene) {
  AddSessionServices(scene);
  engine::Node* canvas = scene.CreateNode("Canvas");
  canvas->size = {engine::Screen::width, engine::Screen::height};
  engine::Node* background = canvas->CreateChild("Background");
  background->size = {1920, 1080};
  background->AddComponent<engine::Image>()->sprite = "wall_cream";

  engine::Node* title = canvas->CreateChild("Title");
  title->localPosition = {0, 200, 0};
  title->size = {1600, 200};
  auto* titleLabel = title->AddComponent<engine::Label>();
  titleLabel->text = engine::Application::productName();
  titleLabel->fontSize = 140;
  titleLabel->bold = true;

  engine::Node* tip = canvas->CreateChild("Tip");
  tip->localPosition = {0, -200, 0};
  tip->size = {1600, 80};
  auto* tipLabel = tip->AddComponent<engine::Label>();
  tipLabel->fontSize = 40;

  engine::Image* fill = AddFillBar(canvas, "ProgressBack", {0, -320, 0}, {1000, 48});

  // The label and the bar must exist by now, since the loader is handed pointers to them. The
  // label has no text of its own until then.
  auto* loader = canvas->AddComponent<AssetsLoadingScript>();
  loader->ShowText = tipLabel;
  loader->FillBar = fill;
  loader->Instructions = {
      "Tip: tap a station, then the customer: the waiter carries the dish over.",
      "Tip: collect the coins a customer leaves, or the seat stays taken.",
      "Tip: upgrade your kitchen in the store to cook faster and earn more.",
  };
  AddConsentPopUp(scene);
  // Added here and not among the session services, so building the map scene adds no second one.
  auto* reminder = scene.CreateNode("DailyNotification")->AddComponent<DailyNotification>();
  reminder->MessageText = "Your customers are hungry! Come back and run your restaurant.";
}

void RegisterMapScenes() {
  // Called first in the build list, an empty list means nothing stands at 0 yet.
  if (engine::SceneManager::sceneCountInBuildSettings() == 0)
    engine::SceneManager::RegisterScene(0, "Splash", BuildStandInSplash);
  engine::SceneManager::RegisterScene(kLoadingSceneIndex, "Loading", BuildLoadingScene);
  engine::SceneManager::RegisterScene(kMapSceneIndex, "MapScene", BuildMapScene);
}
