#include "engine/ui.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/scene.h"
#include "support/test_runtime.h"

namespace {

using testing_support::TestRuntime;

struct Layout {
  engine::Button* back = nullptr;
  engine::Button* front = nullptr;
  engine::Node* panel = nullptr;
};

Layout Build(engine::Scene& s) {
  Layout l;
  engine::Node* canvas = s.CreateNode("Canvas");
  engine::Node* a = canvas->CreateChild("Back");
  a->size = {400, 400};
  a->AddComponent<engine::Image>();
  l.back = a->AddComponent<engine::Button>();
  engine::Node* b = canvas->CreateChild("Front");
  b->size = {100, 100};
  b->AddComponent<engine::Image>();
  l.front = b->AddComponent<engine::Button>();
  l.panel = canvas->CreateChild("Panel");
  l.panel->size = {1920, 1080};
  l.panel->overrideSorting = true;
  l.panel->sortingOrder = 10;
  l.panel->AddComponent<engine::Image>();
  l.panel->SetActive(false);
  return l;
}

TEST(Taps, TopmostTargetWinsAndAPanelBlocksWhatLiesBeneath) {
  TestRuntime t;
  Layout l;
  engine::SceneManager::RegisterScene(0, "UI", [&](engine::Scene& s) { l = Build(s); });
  engine::SceneManager::LoadScene(0);
  t.frame();
  int back = 0, front = 0;
  l.back->onClick.AddListener([&] { ++back; });
  l.front->onClick.AddListener([&] { ++front; });

  EXPECT_EQ(t.runtime().Tap({0, 0}), l.front);
  EXPECT_EQ(t.runtime().Tap({150, 150}), l.back);
  EXPECT_EQ(t.runtime().Tap({500, 0}), nullptr);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);

  l.front->interactable = false;
  EXPECT_EQ(t.runtime().Tap({0, 0}), nullptr) << "a disabled button on top still takes the tap";
  l.front->interactable = true;

  l.panel->SetActive(true);
  EXPECT_EQ(t.runtime().Tap({0, 0}), nullptr);
  EXPECT_EQ(front, 1);
  auto* group = l.panel->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(t.runtime().Tap({0, 0}), l.front);

  // A picture-less button is a tap zone only while enabled; disabled, taps reach what lies beneath.
  l.panel->SetActive(false);
  engine::Node* zone = l.front->node()->CreateChild("Zone");
  zone->size = {60, 60};
  auto* zoneButton = zone->AddComponent<engine::Button>();
  EXPECT_EQ(t.runtime().Tap({0, 0}), zoneButton);
  EXPECT_EQ(t.runtime().TopmostTarget({0, 0}), zone);
  zoneButton->SetEnabled(false);
  EXPECT_EQ(t.runtime().Tap({0, 0}), l.front);

  l.front->onClick.RemoveAllListeners();
  EXPECT_TRUE(t.tap("Canvas/Front"));
  EXPECT_EQ(front, 3) << "removed listeners are not called";
}

TEST(Widgets, ValuesNotifyOnlyOnChange) {
  TestRuntime t;
  engine::SceneManager::RegisterScene(0, "UI", [](engine::Scene& s) {
    engine::Node* n = s.CreateNode("W");
    n->AddComponent<engine::Toggle>();
    n->AddComponent<engine::Slider>();
  });
  engine::SceneManager::LoadScene(0);
  t.frame();
  engine::Node* n = t.runtime().activeScene()->Find("W");
  auto* toggle = n->GetComponent<engine::Toggle>();
  auto* slider = n->GetComponent<engine::Slider>();
  int toggles = 0, slides = 0;
  toggle->onValueChanged.AddListener([&](bool) { ++toggles; });
  slider->onValueChanged.AddListener([&](float) { ++slides; });
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  slider->SetValue(2.0f);
  slider->SetValue(1.0f);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(slides, 1);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

}  // namespace
