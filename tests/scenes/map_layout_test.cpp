// No two level buttons of the map overlap, and each lies within the canvas height; on the map as it
// opens, no two buttons the player can see overlap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/map/LevelNumbering.h"
#include "game/map/MapFeatures.h"
#include "map_fixture.h"
#include "scenes/economy/economy_features.h"
#include "scenes/engagement_features.h"
#include "scenes/meta/meta_features.h"

namespace {

struct Box {
  std::string name;
  float left, right, bottom, top;
};

void CollectButtons(engine::Node* node, std::vector<Box>& out, bool shownOnly = false) {
  if (shownOnly && !node->activeSelf()) return;
  if (node->GetComponent<engine::Button>()) {
    const engine::Vector3 c = node->position();
    const engine::Vector3 s = node->lossyScale();
    const float hw = std::abs(node->size.x * s.x) / 2, hh = std::abs(node->size.y * s.y) / 2;
    out.push_back({node->name(), c.x - hw, c.x + hw, c.y - hh, c.y + hh});
  }
  for (int i = 0; i < node->childCount(); ++i) CollectButtons(node->GetChild(i), out, shownOnly);
}

bool Overlap(const Box& a, const Box& b) {
  constexpr float kTouch = 0.5f;  // buttons that only touch are apart
  return a.left + kTouch < b.right && b.left + kTouch < a.right && a.bottom + kTouch < b.top &&
         b.bottom + kTouch < a.top;
}

TEST_F(MapSceneTest, LevelButtonsStandApartWithinTheCanvasHeight) {
  defaults = MakeMapGameData(kMapRestaurants);
  for (Resturant& restaurant : defaults.restorent) restaurant.isUnlocked = true;
  OpenMap();
  ScrollAcrossTheMap();  // every row is open: each slot's button is made once it has been in view
  engine::Node* levels = Find("Canvas/Map/Levels");
  ASSERT_NE(levels, nullptr);
  std::vector<Box> buttons;
  CollectButtons(levels, buttons);
  ASSERT_GE(buttons.size(), static_cast<size_t>(kMapSlotCount));
  for (const Box& a : buttons) {
    EXPECT_TRUE(a.bottom >= -540 && a.top <= 540) << "map button " << a.name << " leaves the canvas";
    for (const Box& b : buttons) {
      if (&a < &b) {
        EXPECT_FALSE(Overlap(a, b)) << "map buttons " << a.name << " and " << b.name << " overlap";
      }
    }
  }
}

// The map with every feature the game plugs into it: shops, wheel, trophies, settings, sign-in.
class FullMapTest : public MapSceneTest {
 protected:
  FullMapTest() {
    RegisterEconomyFeatures();
    RegisterMetaFeatures();
    RegisterEngagementFeatures();
  }
  ~FullMapTest() override {
    for (MapFeature f : {MapFeature::UpgradeShop, MapFeature::Achievements, MapFeature::SpinWheel, MapFeature::Boosters,
                         MapFeature::Customization, MapFeature::Settings, MapFeature::FacebookSignIn})
      MapFeatures::Unregister(f);
  }
};

TEST_F(FullMapTest, TheButtonsOnTheOpenedMapStandApart) {
  OpenMap();
  engine::Node* canvas = Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  std::vector<Box> buttons;
  CollectButtons(canvas, buttons, true);
  std::vector<Box> onScreen;
  for (const Box& box : buttons)
    if (box.right > -960 && box.left < 960) onScreen.push_back(box);
  ASSERT_GE(onScreen.size(), 10u);
  for (const Box& a : onScreen) {
    for (const Box& b : onScreen) {
      if (&a < &b) {
        EXPECT_FALSE(Overlap(a, b)) << "map buttons " << a.name << " and " << b.name << " overlap";
      }
    }
  }
}

}  // namespace
