/*
 * Checks which node or button receives a tap at a canvas point, and when widgets report a changed
 * value. Each test registers a small scene as index 0, loads it, runs a frame and then taps
 * through the runtime. The builder lambdas write node and component pointers into the test's own
 * variables, so these are usable only once the scene has been built. Click counters then tell a
 * tap that reached a listener from one that was merely absorbed.
 */
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "support/test_runtime.h"

namespace {

using testing_support::TestRuntime;

// Non-owning pointers into the scene that Build fills; they are null until the builder has run and
// are of use only while that scene's nodes exist.
struct Layout {
  engine::Button* back = nullptr;
  engine::Button* front = nullptr;
  engine::Node* panel = nullptr;
};

// Centres three overlapping targets on the canvas. Back reaches 200 units each way and Front 50,
// so {0, 0} lies on both, {150, 150} on Back alone and {500, 0} on neither. The panel spans 1920 x
// 1080 and sorts at 10, but starts inactive so that a test can first tap the buttons without it.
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

// The click counts run on through the whole test, so each later expectation depends on the taps
// before it; a tap added in the middle shifts the totals below.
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

  // The panel has a picture but no button: it takes the tap, so Tap returns null and front stays
  // at 1.
  l.panel->SetActive(true);
  EXPECT_EQ(t.runtime().Tap({0, 0}), nullptr);
  EXPECT_EQ(front, 1);
  auto* group = l.panel->AddComponent<engine::CanvasGroup>();
  // With blocksRaycasts off the panel lets the tap through although it is still active and sorted
  // on top, which brings front to 2.
  group->blocksRaycasts = false;
  EXPECT_EQ(t.runtime().Tap({0, 0}), l.front);

  // A picture-less button is a tap zone only while enabled; disabled, taps reach what lies beneath.
  l.panel->SetActive(false);
  // Zone is a child of Front and has no Image, so its button alone makes it a target. It wins over
  // its parent at {0, 0}, and Front's listener is not called for that tap.
  engine::Node* zone = l.front->node()->CreateChild("Zone");
  zone->size = {60, 60};
  auto* zoneButton = zone->AddComponent<engine::Button>();
  EXPECT_EQ(t.runtime().Tap({0, 0}), zoneButton);
  EXPECT_EQ(t.runtime().TopmostTarget({0, 0}), zone);
  zoneButton->SetEnabled(false);
  // This tap brings front to 3, the total that must still stand after the listeners are removed.
  EXPECT_EQ(t.runtime().Tap({0, 0}), l.front);

  l.front->onClick.RemoveAllListeners();
  EXPECT_TRUE(t.tap("Canvas/Front"));
  EXPECT_EQ(front, 3) << "removed listeners are not called";
}

// TapIfTopmost presses the given button only if that button is what a tap at the point would
// reach. Both refusals, one for a covered button and one for a point outside it, must leave the
// counters alone, hence the check for a zero sum before the taps that succeed.
TEST(Taps, AChosenButtonIsPressedOnlyWhenItIsTheTopmost) {
  TestRuntime t;
  Layout l;
  engine::SceneManager::RegisterScene(0, "UI", [&](engine::Scene& s) { l = Build(s); });
  engine::SceneManager::LoadScene(0);
  t.frame();
  int back = 0, front = 0;
  l.back->onClick.AddListener([&] { ++back; });
  l.front->onClick.AddListener([&] { ++front; });
  EXPECT_FALSE(t.runtime().TapIfTopmost({0, 0}, l.back)) << "the front button covers the back one there";
  EXPECT_EQ(back + front, 0);
  EXPECT_TRUE(t.runtime().TapIfTopmost({0, 0}, l.front));
  EXPECT_TRUE(t.runtime().TapIfTopmost({150, 150}, l.back));
  EXPECT_FALSE(t.runtime().TapIfTopmost({500, 0}, l.back));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);
}

TEST(Taps, TargetsUnderMovedScaledAndTurnedParentsAreHitWhereTheyLie) {
  struct Case {
    engine::Vector3 rootAt, rootScale;
    float rootTurn, middleTurn;
    engine::Vector3 middleAt, leafAt;
  };
  // The cases go from a plain offset to scaling, uneven scaling with a quarter turn, and turns on
  // two levels. In the second, the leaf lands at x = 100 + 2 * (40 + 30) = 240 and y = 50 + 2 * 10
  // = 70.
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 1}, 0, 0, {0, 0, 0}, {300, -200, 0}},
      {{100, 50, 0}, {2, 2, 1}, 0, 0, {40, 10, 0}, {30, 0, 0}},
      {{-200, 80, 0}, {0.5f, 1.5f, 1}, 90, 0, {60, 0, 0}, {0, 120, 0}},
      {{10, 10, 0}, {1.25f, 1.25f, 1}, 30, -75, {-90, 40, 0}, {200, 35, 0}},
  };
  for (const Case& c : cases) {
    TestRuntime t;
    engine::Node* leaf = nullptr;
    engine::SceneManager::RegisterScene(0, "UI", [&](engine::Scene& s) {
      engine::Node* root = s.CreateNode("Canvas");
      root->localPosition = c.rootAt;
      root->localScale = c.rootScale;
      root->localEulerAngles.z = c.rootTurn;
      engine::Node* middle = root->CreateChild("Middle");
      middle->localPosition = c.middleAt;
      middle->localEulerAngles.z = c.middleTurn;
      leaf = middle->CreateChild("Leaf");
      leaf->localPosition = c.leafAt;
      leaf->size = {20, 20};
      leaf->AddComponent<engine::Image>();
    });
    engine::SceneManager::LoadScene(0);
    t.frame();
    const engine::Vector3 at = leaf->position();
    EXPECT_EQ(t.runtime().TopmostTarget({at.x, at.y}), leaf) << "leaf at " << at.x << ", " << at.y;
    // The leaf is 20 wide and no scale exceeds 2, so it reaches far less than 100 from its centre
    // whatever the turn; this point must miss it.
    EXPECT_EQ(t.runtime().TopmostTarget({at.x + 100, at.y}), nullptr);
  }
}

// The hit test passes over subtrees that hold no tap target; what turns a picture, a text or a button
// into one (or moves one under another parent, or destroys it) is seen by the next tap.
TEST(Taps, TargetsFollowChangesOfTheirPicturesButtonsAndParents) {
  TestRuntime t;
  engine::Node* left = nullptr;
  engine::Node* right = nullptr;
  engine::Node* leaf = nullptr;
  engine::Image* picture = nullptr;
  engine::SceneManager::RegisterScene(0, "UI", [&](engine::Scene& s) {
    engine::Node* canvas = s.CreateNode("Canvas");
    left = canvas->CreateChild("Left");
    right = canvas->CreateChild("Right");
    right->localPosition = {500, 0, 0};
    // The extra Group level puts the leaf two steps below Left, so a change on the leaf has to be
    // noticed by more than its direct parent.
    leaf = left->CreateChild("Group")->CreateChild("Leaf");
    leaf->size = {50, 50};
    picture = leaf->AddComponent<engine::Image>();
    picture->raycastTarget = false;
  });
  engine::SceneManager::LoadScene(0);
  t.frame();
  engine::Runtime& r = t.runtime();

  EXPECT_EQ(r.TopmostTarget({0, 0}), nullptr);
  picture->raycastTarget = true;
  EXPECT_EQ(r.TopmostTarget({0, 0}), leaf);
  picture->raycastTarget = false;
  auto* label = leaf->AddComponent<engine::Label>();
  EXPECT_EQ(r.TopmostTarget({0, 0}), nullptr) << "a text takes no taps unless asked to";
  label->raycastTarget = true;
  EXPECT_EQ(r.TopmostTarget({0, 0}), leaf);
  // Picture and text are both switched off again, so the button added next is the only thing that
  // can make the leaf a target.
  label->raycastTarget = false;
  auto* button = leaf->AddComponent<engine::Button>();
  EXPECT_EQ(r.Tap({0, 0}), button);

  // The leaf's local position is zero, so under Right it lies at {500, 0} and the old place must
  // be empty.
  leaf->SetParent(right);
  EXPECT_EQ(r.TopmostTarget({0, 0}), nullptr);
  EXPECT_EQ(r.Tap({500, 0}), button);
  right->SetActive(false);
  EXPECT_EQ(right->GetComponentsInChildren<engine::Button>(true), std::vector<engine::Button*>{button})
      << "a search for buttons passes over no subtree that holds one, inactive ones included";
  EXPECT_TRUE(left->GetComponentsInChildren<engine::Button>(true).empty());
  // Right is made active again before the leaf leaves, and it has to be active for the tap on
  // Other further down.
  right->SetActive(true);
  leaf->SetParent(left);
  EXPECT_EQ(r.Tap({0, 0}), button) << "moved back, it is found again";

  engine::Node* other = right->CreateChild("Other");
  other->size = {50, 50};
  auto* otherButton = other->AddComponent<engine::Button>();
  // Left goes with the leaf and its button inside it. A frame is run before the checks, so they
  // say nothing about taps made between the destroy and that frame.
  left->Destroy();
  t.frame();
  EXPECT_EQ(r.TopmostTarget({0, 0}), nullptr);
  EXPECT_EQ(r.Tap({500, 0}), otherButton) << "a destroyed subtree leaves the others' targets counted";
}

// Setting a toggle to the state it already has, or through SetIsOnWithoutNotify, adds no call, so
// three sets give one. The slider holds 2.0 down to 1.0 and notifies once; setting 1.0 afterwards
// is then no change.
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
