// The speech bubble keeps off the point the hand shows and stays on screen, wherever it is asked to be.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/application.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game/data/GameManager.h"
#include "game/tutorial/TutorialPopUp.h"
#include "support/test_runtime.h"

namespace {

TEST(TutorialPopUp, NeverCoversTheTargetAndStaysOnScreen) {
  GameManager::ResetSession();
  testing_support::TestRuntime t;
  TutorialPopUp* popUp = nullptr;
  engine::SceneManager::RegisterScene(1, "Bubble", [&](engine::Scene& scene) {
    engine::Node* bubble = scene.CreateNode("Bubble");
    bubble->size = {700, 200};
    bubble->SetPosition({590, -10, 0});
    popUp = bubble->AddComponent<TutorialPopUp>();
  });
  engine::SceneManager::LoadScene(1);
  t.frame();
  ASSERT_NE(popUp, nullptr);
  const struct {
    engine::Vector3 target, shift;
  } cases[] = {
      {{590, -10, 0}, {}},             // right under its place
      {{700, 60, 0}, {}},              // under a corner
      {{600, -500, 0}, {0, -700, 0}},  // asked to go down, onto a target at the bottom
      {{900, 0, 0}, {0, 0, 0}},        // at the screen's edge
      {{-600, -80, 0}, {}},            // far away: it stays where it is
  };
  const float halfW = 350 + TutorialPopUp::kClearance, halfH = 100 + TutorialPopUp::kClearance;
  for (const auto& c : cases) {
    popUp->ShowAwayFrom(c.target, c.shift);
    const engine::Vector3 at = popUp->node()->position();
    EXPECT_FALSE(std::abs(at.x - c.target.x) < halfW && std::abs(at.y - c.target.y) < halfH)
        << "covers (" << c.target.x << ", " << c.target.y << ") at (" << at.x << ", " << at.y << ")";
    EXPECT_LE(std::abs(at.x) + 350, engine::Screen::width / 2.0f);
    EXPECT_LE(std::abs(at.y) + 100, engine::Screen::height / 2.0f);
  }
  popUp->ShowAwayFrom({-600, -80, 0});
  EXPECT_EQ(popUp->node()->position().x, 590);
  EXPECT_EQ(popUp->node()->position().y, -10);
  GameManager::ResetSession();
}

}  // namespace
