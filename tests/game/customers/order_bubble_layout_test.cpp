// The order bubble's layout follows every change of what it is worked out from, frame after frame.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/OrderBubbleLayout.h"
#include "support/test_runtime.h"

namespace {

using engine::Node;
using engine::Vector2;
using engine::Vector3;

// What a bubble's layout is worked out from.
struct BubbleState {
  // The starting point for the changes below. They add up, so each one works on a bubble already
  // altered by those before it.
  Vector2 bubble{600, 500};
  float barHeight = 40;
  float patience = 1;  // the bar's fill
  std::array<bool, 3> shown{true, true, true};
  std::array<Vector2, 3> sizes{Vector2{100, 100}, Vector2{100, 100}, Vector2{100, 100}};
  std::array<float, 3> scales{1, 1, 1};
};

// Builds a bubble with three picture slots in a holder and a time bar. Sizes and the other inputs
// are left to Apply, which has to run before the frame that lays the bubble out.
OrderBubbleLayout* MakeBubble(engine::Scene& scene, const std::string& name) {
  Node* bubble = scene.CreateNode(name);
  auto* layout = bubble->AddComponent<OrderBubbleLayout>();
  layout->pictures = bubble->CreateChild("Orders");
  for (int k = 0; k < 3; ++k)
    layout->slots.push_back(layout->pictures->CreateChild("Order" + std::to_string(k))->AddComponent<engine::Image>());
  layout->bar = bubble->CreateChild("TimeBar")->AddComponent<engine::Image>();
  return layout;
}

// Writes just the inputs. Slot positions and the holder's scale are left alone, so a test that
// upsets those on the kept bubble still finds them upset when the next frame lays it out.
void Apply(const BubbleState& state, OrderBubbleLayout* layout) {
  layout->node()->size = state.bubble;
  layout->bar->node()->size.y = state.barHeight;
  layout->bar->fillAmount = state.patience;
  for (size_t k = 0; k < 3; ++k) {
    Node* slot = layout->slots[k]->node();
    slot->SetActive(state.shown[k]);
    slot->size = state.sizes[k];
    slot->localScale = {state.scales[k], state.scales[k], 1};
  }
}

TEST(OrderBubbleLayout, FollowsEveryChangeAsAFreshLayoutWould) {
  testing_support::TestRuntime t;
  engine::SceneManager::RegisterScene(0, "Test", [](engine::Scene&) {});
  engine::SceneManager::LoadScene(0);
  t.frame();
  engine::Scene& scene = *t.runtime().activeScene();

  BubbleState state;
  OrderBubbleLayout* kept = MakeBubble(scene, "Kept");
  Apply(state, kept);
  t.frame();
  t.frame();  // laid out twice from the same state

  struct Change {
    const char* what;
    void (*apply)(BubbleState&, OrderBubbleLayout*);
  };
  const Change changes[] = {
      {"an order is served", [](BubbleState& s, OrderBubbleLayout*) { s.shown[2] = false; }},
      {"a picture grows",
       [](BubbleState& s, OrderBubbleLayout*) {
         s.sizes[0] = {160, 120};
       }},
      {"a picture is scaled", [](BubbleState& s, OrderBubbleLayout*) { s.scales[1] = 0.5f; }},
      {"the bubble shrinks",
       [](BubbleState& s, OrderBubbleLayout*) {
         s.bubble = {420, 380};
       }},
      {"the bar grows", [](BubbleState& s, OrderBubbleLayout*) { s.barHeight = 70; }},
      {"the patience runs down", [](BubbleState& s, OrderBubbleLayout*) { s.patience = 0.3f; }},
      {"a picture is moved away",
       [](BubbleState&, OrderBubbleLayout* l) { l->slots[0]->node()->localPosition.x += 900; }},
      {"the holder is scaled",
       [](BubbleState&, OrderBubbleLayout* l) {
         // Changes a result of the layout, not an input, so the layout has to put it right
         // although the state is the same as before.
         l->pictures->localScale = {3, 3, 1};
       }},
  };
  int n = 0;
  for (const Change& change : changes) {
    change.apply(state, kept);
    Apply(state, kept);
    t.frame();
    // A new bubble for each change has no earlier layout to carry over, so it shows what the state
    // alone leads to. The kept bubble, which has been through all the changes so far, must match
    // it.
    OrderBubbleLayout* fresh = MakeBubble(scene, "Fresh" + std::to_string(n++));
    Apply(state, fresh);
    t.frame();
    EXPECT_EQ(kept->pictures->localScale, fresh->pictures->localScale) << change.what;
    EXPECT_EQ(kept->bar->node()->localPosition, fresh->bar->node()->localPosition) << change.what;
    EXPECT_EQ(kept->bar->color, fresh->bar->color) << change.what;
    for (size_t k = 0; k < 3; ++k) {
      // A hidden picture may rest at a different place in the two bubbles. The first change hides
      // picture 2 for good, so pictures 0 and 1 are compared from then on.
      if (!state.shown[k]) continue;
      EXPECT_EQ(kept->slots[k]->node()->localPosition, fresh->slots[k]->node()->localPosition)
          << change.what << ", picture " << k;
    }
  }
}

}  // namespace
