// The medium rectangle shown with the level's win and fail panels sits in the bottom-right corner: none
// of the panels' buttons may lie under it, or the banner would take their taps. The window shows the
// whole design canvas letter-boxed, so a window of any size (16:9 at 1920 x 1080, or the narrowest,
// 480 x 270) puts the banner and the buttons at the same canvas places; each button is checked at its
// corners and centre in the window pixels of both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/canvas_view.h"
#include "frontend/screen_overlay.h"
#include "game/data/GameManager.h"
#include "scenes/build_list.h"
#include "scenes/map_scene.h"
#include "services/core/hub.h"
#include "support/test_runtime.h"

namespace {

void CollectButtons(engine::Node* node, std::vector<engine::Node*>& out) {
  if (node->GetComponent<engine::Button>()) out.push_back(node);
  for (int i = 0; i < node->childCount(); ++i) CollectButtons(node->GetChild(i), out);
}

TEST(EndPanelBanner, TheMediumRectangleCoversNoButtonOfTheWinOrFailPanel) {
  GameManager::ResetSession();
  testing_support::TestRuntime t;
  RegisterBuildList();
  GameManager::Instance().CurrentRestorent = 1;
  GameManager::Instance().CurrentLevel = 1;
  engine::SceneManager::LoadScene(kMapSceneIndex + 1);
  t.advance(1);
  engine::Scene* level = t.runtime().activeScene();
  ASSERT_GT(level->buildIndex(), kMapSceneIndex);

  services::ServiceHub hub(services::HubOptions{});
  hub.adScreen().placeBanner(hub.adScreen().newBannerSlot(), {services::AdFormat::MediumRectangle, "AdMob", "mrec",
                                                              services::ScreenAnchor::BottomRight, 300, 250, false});
  frontend::ScreenOverlay overlay({&hub.adScreen(), nullptr});

  for (const char* panel : {"Canvas/WinPanel", "Canvas/FailPanel"}) {
    engine::Node* root = level->Find(panel);
    ASSERT_NE(root, nullptr) << panel;
    std::vector<engine::Node*> buttons;
    CollectButtons(root, buttons);
    ASSERT_GE(buttons.size(), 2u) << panel;
    for (engine::Node* button : buttons) {
      const engine::Vector3 c = button->position();
      const engine::Vector2 half{button->size.x / 2, button->size.y / 2};
      for (auto [w, h] : {std::pair{1920, 1080}, std::pair{480, 270}}) {
        const frontend::CanvasView view = frontend::CanvasView::Fit(w, h);
        for (auto [dx, dy] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, 0}}) {
          const engine::Vector2 canvas{c.x + static_cast<float>(dx) * half.x, c.y + static_cast<float>(dy) * half.y};
          const SDL_FPoint pixel = view.ToPixels(canvas);
          const engine::Vector2 back = view.ToCanvas(pixel.x, pixel.y);
          EXPECT_FALSE(overlay.Tap(back))
              << panel << "/" << button->name() << " at " << w << "x" << h << " lies under the banner";
        }
      }
    }
  }
  GameManager::ResetSession();
}

}  // namespace
