#include <gtest/gtest.h>

#include <vector>

#include "engine/animation.h"
#include "engine/time.h"
#include "game/kitchen/StorageLocationsScript.h"
#include "kitchen_fixture.h"

namespace {
using kitchen_fixture::Kitchen;
using kitchen_fixture::KitchenTest;

GameData StoreWithRestaurant() {
  GameData data;
  data.restorent.resize(1);
  data.restorent[0].eprisode.resize(1);
  return data;
}

int BurnedInSave() {
  GameDataManager::Instance()->LoadJson();
  return GameDataManager::Instance()->data.playerData.stats.burnItems;
}

using StationTest = KitchenTest;

TEST_F(StationTest, CookingTimeFollowsTutorialAndInstantCook) {
  struct Case {
    bool tutorial, instant;
    double cooksIn;
  } cases[] = {{false, false, 5}, {true, false, 2}, {false, true, 1}, {true, true, 0}};
  for (const Case& c : cases) {
    GameManager::ResetSession();
    GameManager::Instance().isInTutorial = c.tutorial;
    GameManager::Instance().isInstantCookBoostActive = c.instant;
    Kitchen kitchen(kitchen_fixture::SmallLayout());
    auto* stove = kitchen.station("stove2");  // no storage: the item stays on the station
    stove->OnItemRecive(0);
    kitchen.t.advance(c.cooksIn - 0.05);
    if (c.cooksIn > 0) {
      EXPECT_FALSE(stove->isItemReadyToNextProcess) << c.tutorial << c.instant;
    }
    kitchen.t.advance(0.1);
    EXPECT_TRUE(stove->isItemReadyToNextProcess) << c.tutorial << c.instant;
    EXPECT_EQ(stove->CurrntItemID, "eggcooked");
    // In the tutorial nothing burns: far past the burn window the item is still plain.
    kitchen.t.advance(30);
    EXPECT_EQ(stove->CurrntItemID, c.tutorial ? "eggcooked" : "eggcookedBurned") << c.tutorial << c.instant;
  }
}

TEST_F(StationTest, TutorialKeepsTheFinishedItemOffTheStorage) {
  GameManager::Instance().isInTutorial = true;
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  kitchen.station("stove1")->OnItemRecive(0);
  kitchen.t.advance(3);
  EXPECT_EQ(kitchen.station("stove1")->CurrntItemID, "eggcooked");
  EXPECT_TRUE(kitchen.at<StorageLocationsScript>("shelf")->isfree);
}

TEST_F(StationTest, ItemTakenBeforeTheBurnIsCountedStaysUnburned) {
  // Finished at 5 s; burn effect at 20 s; the burn counts at 22 s.
  for (double takenAt : {10.0, 21.9}) {
    Kitchen kitchen(kitchen_fixture::SmallLayout(), StoreWithRestaurant());
    auto* stove = kitchen.station("stove2");
    stove->OnItemRecive(0);
    kitchen.t.advance(takenAt);
    kitchen.hold(true, "");
    kitchen.waiter().FoodProcessing(stove);
    EXPECT_EQ(kitchen.waiter().rightHandItemId, "eggcooked") << takenAt;
    kitchen.t.advance(10);
    EXPECT_EQ(BurnedInSave(), 0) << takenAt;
    EXPECT_TRUE(stove->isfree);
  }
  Kitchen kitchen(kitchen_fixture::SmallLayout(), StoreWithRestaurant());
  kitchen.station("stove2")->OnItemRecive(0);
  kitchen.t.advance(22.1);
  EXPECT_EQ(kitchen.station("stove2")->CurrntItemID, "eggcookedBurned");
  EXPECT_EQ(BurnedInSave(), 1);
}

TEST_F(StationTest, StorageFreedDuringTheBurnWindowTakesTheItem) {
  Kitchen kitchen(kitchen_fixture::SmallLayout(), StoreWithRestaurant());
  auto* shelf = kitchen.at<StorageLocationsScript>("shelf");
  shelf->OnItemRecive("eggcooked");  // full: the next finished egg has to wait
  auto* stove = kitchen.station("stove1");
  stove->OnItemRecive(0);
  kitchen.t.advance(8);
  EXPECT_TRUE(stove->isBurnStart);
  kitchen.waiter().HandelStorage(shelf);
  kitchen.t.advance(0.6);  // the next storage retry
  EXPECT_TRUE(stove->isfree);
  EXPECT_EQ(shelf->currentItemID, "eggcooked");
  kitchen.t.advance(30);
  EXPECT_EQ(BurnedInSave(), 0);
}

TEST_F(StationTest, HandOverRules) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  WaiterScript& w = kitchen.waiter();
  // Two free hands at an always-ready single-served station each take a copy.
  kitchen.hold(true, "");
  kitchen.hold(false, "");
  w.FoodProcessing(kitchen.station("muffins"));
  EXPECT_EQ(w.rightHandItemId, "muffin");
  EXPECT_EQ(w.leftHandItemId, "muffin");

  // Unaccepted right, accepted raw left: the left one goes onto the empty stove.
  kitchen.hold(true, "juice");
  kitchen.hold(false, "egg");
  auto* stove = kitchen.station("stove2");
  w.FoodProcessing(stove);
  EXPECT_EQ(w.rightHandItemId, "juice");
  EXPECT_TRUE(w.isLeftHandFree);
  EXPECT_TRUE(stove->isHasItem);

  // A swap: the raw egg goes on, the finished one comes back in the same hand.
  kitchen.t.advance(5.1);
  kitchen.hold(true, "egg");
  w.FoodProcessing(stove);
  EXPECT_EQ(w.rightHandItemId, "eggcooked");
  EXPECT_TRUE(stove->isHasItem);
  EXPECT_FALSE(stove->isItemReadyToNextProcess);

  // An instant topping adds its suffix to the carried item, right hand first, one item per visit.
  kitchen.hold(false, "eggcooked");
  w.FoodProcessing(kitchen.station("bread"));
  EXPECT_EQ(w.rightHandItemId, "eggcooked+bread");
  EXPECT_EQ(w.leftHandItemId, "eggcooked");
}

TEST_F(StationTest, ChefFriesAtTheStovesThatCook) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  auto* chef = kitchen.k.root->FindDeep("Chef")->GetComponent<engine::SkeletonAnimation>();
  kitchen.station("stove1")->OnItemRecive(0);
  EXPECT_EQ(chef->AnimationName(), "fry_fry_fry2");
  kitchen.t.advance(1);
  kitchen.station("stove2")->OnItemRecive(0);
  kitchen.t.advance(1.05);
  EXPECT_EQ(chef->AnimationName(), "fry_fry_fry");
  kitchen.t.advance(2);
  EXPECT_EQ(chef->AnimationName(), "fry_fry_fry2");
  kitchen.t.advance(1.45);  // stove 1 finished at 5 s (moved to storage): only stove 2 cooks
  EXPECT_EQ(chef->AnimationName(), "fry_fry_fry");
}
}  // namespace

// Steam rises from a cooking stove and thins out as it goes, smoke from a burning item; neither moves
// while the game is paused, and neither shifts the station's own place.
TEST_F(StationTest, SteamAndSmokeRiseInGameTime) {
  Kitchen kitchen(kitchen_fixture::SmallLayout(), StoreWithRestaurant());
  auto* stove = kitchen.station("stove2");
  stove->OnItemRecive(0);
  for (engine::Node* puff : {stove->WhiteSmoke, stove->DarkSmoke}) {
    SCOPED_TRACE(puff->name());
    for (int i = 0; i < 30 * 60 && !puff->activeInHierarchy(); ++i) kitchen.t.frame();  // the dark one: burning
    ASSERT_TRUE(puff->activeInHierarchy());
    const engine::Vector3 place = puff->localPosition;
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
      kitchen.t.advance(0.15);
      heights.push_back(puff->drawOffset.y);
    }
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_GT(heights[i], heights[i - 1]);
    EXPECT_LT(puff->GetComponent<engine::Image>()->color.a, 1);
    EXPECT_EQ(puff->localPosition, place);
    engine::Time::SetTimeScale(0);
    kitchen.t.advance(0.3);
    EXPECT_EQ(puff->drawOffset.y, heights.back()) << "paused";
    engine::Time::SetTimeScale(1);
  }
  EXPECT_FALSE(stove->WhiteSmoke->activeInHierarchy());
}
