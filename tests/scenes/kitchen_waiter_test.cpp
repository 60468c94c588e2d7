/*
 * Drives the waiter of the fixture's small kitchen through taps, held items and session settings,
 * then reads back his route, hands and pictures. Taps queue places in pointsToGo, and he works
 * them off as frames pass. Layout changes and GameManager values come before the Kitchen is built,
 * because his start, speed and look are settled by then.
 */
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/ui.h"
#include "kitchen_fixture.h"

namespace {
using kitchen_fixture::Kitchen;
using WaiterTest = kitchen_fixture::KitchenTest;

TEST_F(WaiterTest, TappingWhereTheWaiterStandsServesAtOnce) {
  KitchenLayout layout = kitchen_fixture::SmallLayout();
  layout.waiter.position = {-60, 100, 0};  // stove 1's standing point
  Kitchen kitchen(layout);
  kitchen.hold(true, "egg");
  kitchen.tap("stove1");
  kitchen.t.frame();
  EXPECT_TRUE(kitchen.station("stove1")->isHasItem);
  EXPECT_TRUE(kitchen.waiter().isRightHandFree);
  // Standing on the spot still yields one route, of length 0, and the size is asserted because the
  // next line reads its first entry.
  ASSERT_EQ(kitchen.waiter().MinimumRoute.size(), 1u);
  EXPECT_EQ(kitchen.waiter().MinimumRoute[0].routedis, 0);
}

TEST_F(WaiterTest, TapsAreServedInOrderAndRepeatedTapsRevisit) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  // The first egg goes to the right hand and stove2 takes it, which frees that hand; the last two
  // taps then fill the right and the left hand. Merging equal taps would leave one hand empty.
  for (const char* id : {"egg", "stove2", "egg", "egg"}) kitchen.tap(id);
  EXPECT_EQ(kitchen.waiter().pointsToGo.size(), 4u);
  kitchen.settle();
  EXPECT_TRUE(kitchen.station("stove2")->isHasItem) << "the first egg went onto the stove";
  EXPECT_EQ(kitchen.waiter().rightHandItemId, "egg");
  EXPECT_EQ(kitchen.waiter().leftHandItemId, "egg");
  EXPECT_EQ(kitchen.waiter().animName, "stand_two_hand");
  kitchen.visit("seat");  // down to the front line: drawn in front of the counter
  EXPECT_EQ(kitchen.waiter().myCanves->sortingOrder, WaiterScript::kFrontSortingOrder);
  EXPECT_EQ(kitchen.waiter().myRect->position(), (engine::Vector3{0, -200, 0}));
}

TEST_F(WaiterTest, EqualWaysAroundTheRectangleTakeTheRightOne) {
  KitchenLayout layout = kitchen_fixture::SmallLayout();
  layout.waiter.position = {0, -200, 0};
  layout.appliances[0].sources[0].locationPoints[0].position = {0, 100, 0};
  Kitchen kitchen(layout);
  kitchen.waiter().FindRoute(kitchen.place("egg"));
  const auto& corners = kitchen.waiter().cornners;
  ASSERT_EQ(kitchen.waiter().MinimumRoute.size(), 1u);
  const Route& chosen = kitchen.waiter().MinimumRoute[0];
  // Either way round is 500 along the bottom, 300 up the side and 500 back along the top: 1300.
  EXPECT_FLOAT_EQ(chosen.routedis, 1300);
  // The route is stored from its end: the destination comes first and the corner he reaches first
  // comes last.
  EXPECT_EQ(chosen.route, (std::vector<engine::Vector3>{{0, 100, 0}, corners[3], corners[2]}));
  EXPECT_FLOAT_EQ(kitchen.waiter().routeLeft[0].routedis, 1300);
}

TEST_F(WaiterTest, SpeedBoosterTriplesSpeedAndShowsTheSecondLook) {
  GameManager::Instance().isWaiterBoostActive = true;
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  WaiterScript& w = kitchen.waiter();
  EXPECT_FLOAT_EQ(w.moveSpeed, 1500);
  EXPECT_EQ(w.index, 1);
  EXPECT_FALSE(w.sG[0]->node()->activeSelf());
  EXPECT_TRUE(w.sG[1]->node()->activeSelf());
  kitchen.tap("juice");  // 300 units away: 0.2 s at 1500
  // Half of the 0.2 s walk, so the walking animation is still playing.
  kitchen.t.advance(0.1);
  EXPECT_EQ(w.sG[1]->AnimationName(), "walk_011");
  EXPECT_FLOAT_EQ(w.sG[1]->timeScale, 2);
  // 0.1 + 0.12 = 0.22 s in total, just past the arrival.
  kitchen.t.advance(0.12);
  EXPECT_TRUE(w.pointsToGo.empty());
}

TEST_F(WaiterTest, CoffeeShowsItsExtraOnThatHandOnly) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  kitchen.hold(true, "coffee");
  kitchen.hold(false, "egg");
  kitchen.visit("seat");  // nobody seated: nothing changes hands
  WaiterScript& w = kitchen.waiter();
  // The extra is the first child of each hand's picture, so the egg in the left hand must leave
  // its own copy hidden.
  EXPECT_TRUE(w.RightHandItemImage[0]->node()->GetChild(0)->activeSelf());
  EXPECT_FALSE(w.LeftHandItemImage[0]->node()->GetChild(0)->activeSelf());
}

TEST_F(WaiterTest, HandPicturesCoverEveryIdOfTheKitchen) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  WaiterScript& w = kitchen.waiter();
  for (const char* id : {"egg", "eggcooked", "eggcookedBurned", "eggcooked+bread", "juice", "cake", "muffin"})
    EXPECT_EQ(w.items.count(id), 1u) << id;
  kitchen.visit("egg");
  EXPECT_EQ(w.RightHandItemImage[0]->sprite, "egg");
  EXPECT_EQ(w.RightHandItemImage[0]->color.a, 1);
}
}  // namespace

// Levels 16 and 31 start the waiter further left; never beyond the side of his walking rectangle.
TEST_F(WaiterTest, TheLevelShiftedStartStaysOnTheWalkingRectangle) {
  const struct {
    int level;
    float x;
  } cases[] = {{1, 0}, {16, -500}, {31, -500}};  // the fixture's rectangle runs from x -500 to 500
  for (const auto& c : cases) {
    GameManager::ResetSession();
    GameManager::Instance().CurrentLevel = c.level;
    Kitchen kitchen(kitchen_fixture::SmallLayout());
    EXPECT_EQ(kitchen.waiter().node()->position().x, c.x) << c.level;
    // Only x is shifted; he stays on the upper line of the rectangle.
    EXPECT_EQ(kitchen.waiter().node()->position().y, 100) << c.level;
  }
}
