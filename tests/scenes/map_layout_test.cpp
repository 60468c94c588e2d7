// No two level buttons of the map overlap, and each lies within the canvas height.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ui.h"
#include "map_fixture.h"

namespace {

struct Box {
  std::string name;
  float left, right, bottom, top;
};

void CollectButtons(engine::Node* node, std::vector<Box>& out) {
  if (node->GetComponent<engine::Button>()) {
    const engine::Vector3 c = node->position();
    const engine::Vector3 s = node->lossyScale();
    const float hw = std::abs(node->size.x * s.x) / 2, hh = std::abs(node->size.y * s.y) / 2;
    out.push_back({node->name(), c.x - hw, c.x + hw, c.y - hh, c.y + hh});
  }
  for (int i = 0; i < node->childCount(); ++i) CollectButtons(node->GetChild(i), out);
}

TEST_F(MapSceneTest, LevelButtonsStandApartWithinTheCanvasHeight) {
  OpenMap();
  engine::Node* levels = Find("Canvas/Map/Levels");
  ASSERT_NE(levels, nullptr);
  std::vector<Box> buttons;
  CollectButtons(levels, buttons);
  ASSERT_GE(buttons.size(), 80u);
  constexpr float kTouch = 0.5f;  // buttons that only touch are apart
  for (const Box& a : buttons) {
    EXPECT_TRUE(a.bottom >= -540 && a.top <= 540) << "map button " << a.name << " leaves the canvas";
    for (const Box& b : buttons) {
      if (&a < &b) {
        EXPECT_FALSE(a.left + kTouch < b.right && b.left + kTouch < a.right && a.bottom + kTouch < b.top &&
                     b.bottom + kTouch < a.top)
            << "map buttons " << a.name << " and " << b.name << " overlap";
      }
    }
  }
}

}  // namespace
