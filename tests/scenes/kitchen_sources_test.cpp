/*
 * Checks the places where the waiter picks up, parks, serves or throws away items, and the sources
 * that refill themselves. The tests of the hands put items straight into them with hold() and call
 * the waiter's handler directly, so no walking time enters the results. Session flags have to be
 * set before the kitchen is built, because they apply to the components' first run.
 */
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/customers/CustmersScript.h"
#include "game/kitchen/EmptySpaceScript.h"
#include "game/kitchen/SetCakePieces.h"
#include "kitchen_fixture.h"

namespace {
using kitchen_fixture::Kitchen;
using SourceTest = kitchen_fixture::KitchenTest;

int VisiblePoints(MainFoodItem* source) {
  int n = 0;
  for (auto* p : source->points) n += p->activeSelf();
  return n;
}

TEST_F(SourceTest, TimedSourceFillsItsPointsThenWaitsForATake) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  MainFoodItem* juice = kitchen.source("juice");
  // One item takes 4 s and the source holds three, so items appear at about 4, 8 and 12 s and the
  // count is still 3 at 20 s. The times are absolute; the loop advances by the difference.
  const struct {
    double at;
    int items;
  } checks[] = {{3.9, 0}, {4.1, 1}, {8.1, 2}, {11.9, 2}, {12.1, 3}, {20, 3}};
  double now = 0;
  for (const auto& c : checks) {
    kitchen.t.advance(c.at - now);
    now = c.at;
    EXPECT_EQ(juice->currentItems, c.items) << c.at;
    EXPECT_EQ(VisiblePoints(juice), c.items) << c.at;
  }
  EXPECT_FALSE(juice->IsInProcess);
  kitchen.waiter().HandelMainFoodItem(juice);
  EXPECT_EQ(kitchen.waiter().rightHandItemId, "juice");
  EXPECT_EQ(VisiblePoints(juice), 2);
  kitchen.t.frame();
  EXPECT_TRUE(juice->IsInProcess) << "a take makes room: production starts again";
}

TEST_F(SourceTest, TutorialHalvesEveryCycle) {
  GameManager::Instance().isInTutorial = true;
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  // Three cycles of 2 s end at 6 s. ReadyTime still reads 4 afterwards, so the halving is not
  // stored in that field.
  kitchen.t.advance(6.1);
  EXPECT_EQ(kitchen.source("juice")->currentItems, 3);
  EXPECT_EQ(kitchen.source("juice")->ReadyTime, 4);
}

TEST_F(SourceTest, EndlessCakeShowsPiecesInTurn) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  MainFoodItem* cake = kitchen.source("cake");
  auto* pieces = cake->node()->GetComponent<SetCakePieces>();
  std::vector<int> shown;
  // The pieces are numbered 0 to 5: the first delivery moves from 0 to 1, and the sixth wraps from
  // 5 back to 0.
  for (int i = 0; i < 7; ++i) {
    cake->OnItemDeliver();
    shown.push_back(pieces->current);
    EXPECT_EQ(pieces->Cake->sprite, "cake_piece" + std::to_string(pieces->current));
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
  EXPECT_TRUE(cake->isreadyToNextProcess);
}

TEST_F(SourceTest, CounterSpaceParksTakesAndSwaps) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  WaiterScript& w = kitchen.waiter();
  auto* space = kitchen.at<EmptySpaceScript>("space");
  kitchen.hold(true, "egg");
  w.UseEmptySpace(space);
  EXPECT_EQ(space->currentItemId, "egg");
  EXPECT_TRUE(w.isRightHandFree);
  kitchen.hold(true, "juice");
  kitchen.hold(false, "cake");
  w.UseEmptySpace(space);  // both hands busy: the right hand's item and the parked one change places
  EXPECT_EQ(space->currentItemId, "juice");
  EXPECT_EQ(space->itemImage->sprite, "juice");
  EXPECT_EQ(w.rightHandItemId, "egg");
  EXPECT_EQ(w.leftHandItemId, "cake");
}

TEST_F(SourceTest, DirectSendStopsAtTheFirstFreeStation) {
  KitchenLayout layout = kitchen_fixture::SmallLayout();
  SourceLayout& eggs = layout.appliances[0].sources[0];
  eggs.isDirectSend = true;
  // The search ends at the first free station in the list, even one that does not take the item.
  // With bread first the egg does not reach stove2; with stove2 first it does.
  for (auto [order, expectOnStove2] : {std::pair{std::vector<std::string>{"bread", "stove2"}, false},
                                       std::pair{std::vector<std::string>{"stove2", "bread"}, true}}) {
    eggs.itemProcessingUnit = order;
    Kitchen kitchen(layout);
    kitchen.station("bread")->isHasItem = false;  // a free board that does not take eggs
    kitchen.station("bread")->isfree = true;
    kitchen.tap("egg");
    EXPECT_EQ(kitchen.station("stove2")->isHasItem, expectOnStove2);
    EXPECT_TRUE(kitchen.waiter().pointsToGo.empty()) << "the waiter does not fetch from a direct-send source";
  }
}

TEST_F(SourceTest, CustomerIsServedOnceForOneOrderedId) {
  Kitchen kitchen(kitchen_fixture::SmallLayout());
  auto* customer = kitchen.place("seat")->node()->CreateChild("Customer")->AddComponent<CustmersScript>();
  customer->orders = {"eggcooked+bread", "juice"};
  customer->tip = {7, 3};
  customer->isOrderPlaced = true;
  kitchen.hold(true, "eggcooked+bread");
  // Both hands carry the same dish against one order for it, so only the right hand may empty.
  // Tips run parallel to orders, so serving the first order gives 7.
  kitchen.hold(false, "eggcooked+bread");
  kitchen.waiter().HandleCustmer(kitchen.place("seat"));
  EXPECT_TRUE(kitchen.waiter().isRightHandFree);
  EXPECT_EQ(kitchen.waiter().leftHandItemId, "eggcooked+bread");
  EXPECT_EQ(customer->orders, (std::vector<std::string>{"juice"}));
  EXPECT_EQ(customer->givenTip, 7);
}

TEST_F(SourceTest, BinThrowsTheRightHandFirstAndCountsIt) {
  GameData data;
  data.restorent.resize(1);
  Kitchen kitchen(kitchen_fixture::SmallLayout(), data);
  kitchen.hold(true, "eggcookedBurned");
  kitchen.hold(false, "egg");
  kitchen.waiter().UseDustbin();
  EXPECT_TRUE(kitchen.waiter().isRightHandFree);
  EXPECT_EQ(kitchen.waiter().leftHandItemId, "egg");
  // Reads the save again, so the count must have been written and not only raised in memory.
  GameDataManager::Instance()->LoadJson();
  EXPECT_EQ(GameDataManager::Instance()->data.playerData.stats.itemsInBin, 1);
}
}  // namespace
