// Customers: arrivals and seats, orders, patience, delivery, payment and the level's end.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/customers/OrderId.h"
#include "game/customers/PatienceTable.h"
#include "game/customers/TipScript.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/level/level_fixture.h"

namespace {

using level_fixture::LevelTest;

// Plays whole levels through the LevelTest fixture and checks what becomes of the customers and
// their payments. A test first edits the level's entry in the game data, then calls StartLevel and
// Play, moves time on with Advance, and reads the figures, the managers, the piles and the save. A
// visit runs from arrival and walk to the placed order, the deliveries, a pile of coins on the
// seat and the tap that collects it, which lets the next customer in. Levels are numbered from one
// but stored from zero, so level 4 is eprisode[3].
class Customers : public LevelTest {
 protected:
  // Counts the seats taken at this moment. currentCustmer counts the entries brought in so far, so
  // the two part once a customer has left.
  int Seated() const {
    int n = 0;
    for (int s = 0; s < static_cast<int>(seats.size()); ++s) n += CustomerOn(s) != nullptr;
    return n;
  }
  // Five entries are more than the three seats hold, so the later ones have to wait for a payment.
  // It must run before StartLevel.
  void FiveCustomers() { data.restorent[0].eprisode[3].custmer.assign(5, Custmer{0, {Order::coffee}}); }
};

TEST_F(Customers, ArriveAtOneThreeAndSixSecondsThenAfterPayments) {
  FiveCustomers();
  StartLevel({.level = 4});
  Play();
  // The first arrival is due at 1 s, so it is checked at 0.9 s and again at 1.1 s. The next two
  // steps end at 3.1 s and 6.1 s, just past the arrivals at 3 s and 6 s.
  Advance(0.9);
  EXPECT_EQ(customers->currentCustmer, 0);
  Advance(0.2);
  EXPECT_EQ(customers->currentCustmer, 1);
  Advance(2);
  EXPECT_EQ(customers->currentCustmer, 2);
  Advance(3);
  EXPECT_EQ(customers->currentCustmer, 3);
  EXPECT_EQ(Seated(), 3);
  // This ends at 26.1 s, still within the 45 s of patience at this level, so nobody has left and
  // freed a seat.
  Advance(20);
  EXPECT_EQ(customers->currentCustmer, 3) << "no seat is free";
  EXPECT_TRUE(customers->HelloSoundPlayed);

  CustmersScript* first = Ordering().front();
  const int seat = first->currentSeatNo;
  ServeAll(first);
  // The pile appears about a second after the last delivery. A tap before that would find nothing
  // to collect.
  Advance(1.1);
  EXPECT_TRUE(piles[static_cast<size_t>(seat)]->istipActive);
  ASSERT_TRUE(TapPile(seat));
  // The counter shows the customers still to be paid for, not those still to arrive: 5 - 1 = 4.
  EXPECT_EQ(Text("Canvas/Hud/Custmers"), "4");
  // Measured from the tap, this is 2.9 s and the next step 3.1 s, one on each side of the attempt
  // at 3 s.
  Advance(2.9);
  EXPECT_EQ(customers->currentCustmer, 3) << "the seat is free 2 s after the payment, the attempt comes at 3 s";
  Advance(0.2);
  EXPECT_EQ(customers->currentCustmer, 4);
}

TEST_F(Customers, FewOpenLevelsSkipTheThirdEarlyArrival) {
  FiveCustomers();
  data.restorent[0].unlockLevels = 3;
  StartLevel({.level = 3});
  Play();
  // Runs well past 6 s, when a third customer would otherwise come. The two counted are the
  // arrivals at 1 s and 3 s.
  Advance(10);
  EXPECT_EQ(customers->currentCustmer, 2);
}

TEST_F(Customers, TutorialLevelSeatsOneAtFirst) {
  FiveCustomers();
  StartLevel({.level = 4});
  // Raised before Play, so that the arrivals already find the flag set.
  GameManager::Instance().isInTutorial = true;
  Play();
  Advance(10);
  EXPECT_EQ(customers->currentCustmer, 1);
  ASSERT_EQ(Ordering().size(), 1u);
  EXPECT_TRUE(Ordering().front()->isTutorialCustmer);
  // 200 s is far beyond 80 s, the longest patience the PatienceTable test expects.
  Advance(200);
  EXPECT_FALSE(Ordering().empty()) << "a tutorial customer never loses patience";
}

TEST_F(Customers, VeryFirstLevelUsesSeatOneAndNeverSharesIt) {
  FiveCustomers();
  data.restorent[0].unlockLevels = 1;
  // Level 1 reads eprisode[0], so the five customers put into level 4 are copied there.
  data.restorent[0].eprisode[0].custmer = data.restorent[0].eprisode[3].custmer;
  StartLevel({.level = 1});
  Play();
  Advance(10);
  EXPECT_EQ(Seated(), 1);
  ASSERT_NE(CustomerOn(1), nullptr);
  ServeAll(CustomerOn(1));
  Advance(1.1);
  ASSERT_TRUE(TapPile(1));
  // Longer than the 3 s between a payment and the next arrival. Two entries used with one seat
  // taken means the second customer sits where the first one was.
  Advance(4);
  EXPECT_EQ(customers->currentCustmer, 2);
  EXPECT_EQ(Seated(), 1);
  EXPECT_NE(CustomerOn(1), nullptr);
}

TEST_F(Customers, WalkInShowsTheOrderAndPrices) {
  data.restorent[0].eprisode[3].custmer = {Custmer{0, {Order::egg_bread_cheese, Order::coffee, Order::orange}}};
  StartLevel({.level = 4});
  Play();
  // Just past the arrival at 1 s, so the figure is caught while it is still walking.
  Advance(1.05);
  CustmersScript* c = nullptr;
  for (CustmersScript* f : figures)
    if (f->node()->activeSelf()) c = f;
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isMoveStart);
  EXPECT_EQ(c->sG->AnimationName(), CustmersScript::kWalk);
  // The seat number gives the drawing order: seat 0 draws at 22, seat 1 at 23.
  EXPECT_EQ(c->node()->sortingOrder, c->currentSeatNo + 22);
  const engine::Vector3 from = c->node()->position();
  // The figure hangs under its seat's node, so having arrived is the same as a local position of
  // zero.
  const engine::Vector3 seat = c->node()->parent()->position();
  const float distance = engine::Vector3::Distance(from, seat);
  // Distance divided by speed is the walking time left. The checks fall 0.05 s before and 0.05 s
  // after its end.
  Advance(distance / CustmersScript::kWalkSpeed - 0.05);
  EXPECT_TRUE(c->isMoveStart);
  Advance(0.1);
  EXPECT_FALSE(c->isMoveStart);
  EXPECT_EQ(c->node()->localPosition, engine::Vector3{});
  EXPECT_EQ(c->sG->AnimationName(), CustmersScript::kIdle);
  EXPECT_FALSE(c->isOrderPlaced);
  Advance(1);
  ASSERT_TRUE(c->isOrderPlaced);
  EXPECT_EQ(c->orders, (std::vector<std::string>{"eggL2cooked+breadL1+cheese", "coffee", "orange"}));
  // Prices stand at the same index as their orders: 13 for the egg toast, 12 for the coffee, 8 for
  // the orange.
  EXPECT_EQ(c->tip, (std::vector<int>{13, 12, 8}));
  EXPECT_EQ(c->orderBoxItems.OrderPanel->size, (engine::Vector2{1052, 748}));
  EXPECT_EQ(c->orderBoxItems.OrderImage[0]->sprite, "pic_toast");
  EXPECT_FLOAT_EQ(c->orderBoxItems.OrderImage[2]->node()->localScale.x, 1.8f);
  EXPECT_TRUE(c->seatButton()->enabled());

  // Partial deliveries refill patience and shrink the bubble.
  Advance(9);
  // Serving the middle order closes the gap: two pictures stay, the third slot is hidden, and the
  // bubble takes the size and picture scale meant for two orders.
  c->OnOrderComplete("coffee", "");
  EXPECT_EQ(c->remainingTime, c->waitingTime);
  EXPECT_EQ(c->orderBoxItems.OrderPanel->size, (engine::Vector2{1081, 552}));
  EXPECT_FLOAT_EQ(c->orderBoxItems.OrderImage[0]->node()->localScale.x, 2.0f);
  EXPECT_FALSE(c->orderBoxItems.OrderImage[2]->node()->activeSelf());
  // givenTip adds up the prices of the items delivered so far, here the coffee alone.
  EXPECT_EQ(c->givenTip, 12);
  c->OnOrderComplete("orange", "");
  EXPECT_EQ(c->orderBoxItems.OrderPanel->size, (engine::Vector2{1057, 552}));
  EXPECT_FLOAT_EQ(c->orderBoxItems.OrderImage[0]->node()->localScale.x, 2.3f);
  EXPECT_EQ(Saved().playerData.stats.orderDlivers, 2);
}

// The last item's delivery is saved with the happy visit, and still counted once the level has ended.
TEST_F(Customers, TheLastDeliveryIsCountedWhetherOrNotTheLevelHasEnded) {
  for (const bool levelEnded : {false, true}) {
    SCOPED_TRACE(levelEnded ? "level ended" : "level running");
    data.restorent[0].eprisode[3].custmer = {Custmer{0, {Order::coffee, Order::orange}}};
    StartLevel({.level = 4});
    Play();
    CustmersScript* c = nullptr;
    // The walk's length depends on the seat, so this polls every 0.1 s, for at most 200 * 0.1 = 20
    // s, until the order is placed.
    for (int i = 0; i < 200 && !(c && c->isOrderPlaced); ++i) {
      Advance(0.1);
      for (CustmersScript* f : figures)
        if (f->node()->activeSelf()) c = f;
    }
    ASSERT_TRUE(c && c->isOrderPlaced);
    // The checks use differences, so they do not depend on what the save held before this round.
    const Stats before = Saved().playerData.stats;
    c->OnOrderComplete("coffee", "");
    // Set between the two deliveries, so that just the last item falls after the level's end. Both
    // items still count as delivered, but the visit no longer counts as happy or served.
    GameManager::Instance().isGameComplete = levelEnded;
    c->OnOrderComplete("orange", "");
    const Stats after = Saved().playerData.stats;
    EXPECT_EQ(after.orderDlivers - before.orderDlivers, 2);
    EXPECT_EQ(after.HappyCustmers - before.HappyCustmers, levelEnded ? 0 : 1);
    EXPECT_EQ(after.custmersServed - before.custmersServed, levelEnded ? 0 : 1);
  }
}

TEST(OrderId, BuildsIdsAndPricesFromTheShop) {
  const Restorentshop shop = level_fixture::Defaults().restorent[0].shop;
  struct Case {
    const char* order;
    const char* id;
    int price;
  };
  // An id joins its foods with plus signs. Egg and bread carry their level, cheese and bacon their
  // bare names. Cheese adds 2 to the price: 11 for egg and bread, 13 with cheese.
  const Case cases[] = {{"egg_bread_cheese", "eggL2cooked+breadL1+cheese", 13},
                        {"egg_bread", "eggL2cooked+breadL1", 11},
                        {"coffee", "coffee", 12},
                        {"bacon_bread_cheese", "bacon+breadL1+cheese", 5}};
  for (const Case& c : cases) EXPECT_EQ(BuildOrderId(c.order, shop), (OrderIdAndPrice{c.id, c.price})) << c.order;
}

TEST(PatienceTable, SecondsByLevel) {
  // The levels sit on both sides of each step: level 5 still gives 45 s and level 6 gives 40 s,
  // level 10 gives 40 s and level 11 gives 37 s.
  const std::pair<int, int> cases[] = {{1, 80},  {2, 60},  {3, 45},  {5, 45},  {6, 40},  {10, 40},
                                       {11, 37}, {20, 37}, {21, 35}, {30, 35}, {31, 30}, {40, 30}};
  for (const auto& [level, seconds] : cases) EXPECT_EQ(PatienceSeconds(level), seconds) << level;
}

TEST_F(Customers, HurryCustomerStartsWithHalfPatience) {
  data.restorent[0].eprisode[3].HurryCustomerCount = 2;
  StartLevel({.level = 4});
  Play();
  Advance(8);
  const auto ordering = Ordering();
  ASSERT_EQ(ordering.size(), 2u);
  // Ordering may list the two either way round, so the flag decides. If neither were in a hurry,
  // the first check below would fail.
  CustmersScript* hurry = ordering[0]->isHurryCustomer ? ordering[0] : ordering[1];
  CustmersScript* calm = hurry == ordering[0] ? ordering[1] : ordering[0];
  EXPECT_TRUE(hurry->isHurryCustomer);
  EXPECT_FALSE(calm->isHurryCustomer) << "only the level's first customer hurries";
  // One of the two hurry customers asked for has been used up: 2 - 1 = 1.
  EXPECT_EQ(customers->HurryCustomerCount, 1);
  // The full patience stays at 45. Just the time remaining starts at half.
  EXPECT_EQ(hurry->waitingTime, 45);
}

TEST_F(Customers, HurryPatienceTicksFromTwentyTwo) {
  data.restorent[0].eprisode[3].HurryCustomerCount = 1;
  // With a single entry left, the active figure found below can be no other customer.
  data.restorent[0].eprisode[3].custmer.resize(1);
  StartLevel({.level = 4});
  Play();
  Advance(1.01);
  CustmersScript* c = nullptr;
  for (CustmersScript* f : figures)
    if (f->node()->activeSelf()) c = f;
  ASSERT_NE(c, nullptr);
  while (c->isMoveStart) rt.frame();
  // Half of 45 in whole seconds is 22. It is read as soon as the walk ends, before the first
  // second has been taken off.
  EXPECT_EQ(c->remainingTime, 22);
  Advance(1.01);
  EXPECT_EQ(c->remainingTime, 21);
  // The bar shows the time left as a share of the full 45 s, so a hurry customer starts with it
  // just under half full.
  EXPECT_FLOAT_EQ(c->orderBoxItems.timeBar->fillAmount, 21.0f / 45.0f);
}

class Patience : public LevelTest {
 protected:
  // Starts level `levelNo` with one customer and waits until it sits.
  CustmersScript* SeatOne(int levelNo, OrderList orders = {Order::coffee}) {
    data.restorent[0].eprisode[static_cast<size_t>(levelNo - 1)].custmer = {Custmer{0, orders}};
    // With all levels open and the count at 12, the special arrivals of a restaurant with few open
    // levels stay out of these tests.
    for (auto& e : data.restorent[0].eprisode) e.isUnlocked = true;
    data.restorent[0].unlockLevels = 12;
    StartLevel({.level = levelNo});
    Play();
    Advance(1.01);
    for (CustmersScript* f : figures)
      if (f->node()->activeSelf()) {
        while (f->isMoveStart) rt.frame();
        return f;
      }
    // No figure has come in. Callers check for null before they use the result.
    return nullptr;
  }
};

TEST_F(Patience, TurnsSadBelowAFifthAndStaysSad) {
  CustmersScript* c = SeatOne(6);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->waitingTime, 40);
  // Patience falls in whole seconds: 40 - 32 = 8. That is exactly a fifth of 40, and the customer
  // turns sad below a fifth, so it happens at 7.
  Advance(32.5);
  EXPECT_EQ(c->remainingTime, 8);
  EXPECT_FALSE(c->isSad);
  Advance(1);
  EXPECT_EQ(c->remainingTime, 7);
  EXPECT_TRUE(c->isSad);
  EXPECT_EQ(c->sG->AnimationName(), CustmersScript::kSad);
  Advance(1.6);  // the gesture at 35 s, back to sad 2 s later
  EXPECT_EQ(c->sG->AnimationName(), CustmersScript::kAttention);
  Advance(2);
  EXPECT_EQ(c->sG->AnimationName(), CustmersScript::kSad);
}

TEST_F(Patience, RunningOutLeavesAngryAndTheEntryComesAgain) {
  CustmersScript* c = SeatOne(6, {Order::coffee, Order::orange});
  ASSERT_NE(c, nullptr);
  Advance(20);
  c->OnOrderComplete("coffee", "");  // refilled to 40
  // Without the refill, patience would have run out 20 s after the coffee. Here the customer still
  // waits 38.5 s after it and has left by 39.5 s.
  Advance(38.5);
  EXPECT_GE(c->remainingTime, 1);
  EXPECT_EQ(c->orders, (std::vector<std::string>{"orange"}));
  Advance(1);
  // The unserved orange is replaced by the one cancel mark.
  EXPECT_EQ(c->orders, (std::vector<std::string>{CustmersScript::kCanceled}));
  EXPECT_EQ(c->sG->AnimationName(), CustmersScript::kAngry);
  EXPECT_EQ(customers->custmersAngry, 1);
  // The count steps back from 1 to 0, which hands the same entry out again to the replacement
  // checked at the end.
  EXPECT_EQ(customers->currentCustmer, 0);
  EXPECT_TRUE(level->isCustmerAngery);
  EXPECT_EQ(Saved().playerData.stats.angryCustmers, 1);
  Advance(1.1);
  EXPECT_TRUE(c->isOrderComplete);
  EXPECT_TRUE(piles[static_cast<size_t>(c->currentSeatNo)]->istipActive) << "the coffee it got is paid";
  EXPECT_EQ(piles[static_cast<size_t>(c->currentSeatNo)]->tipAmount, 12);
  Advance(3);
  EXPECT_EQ(customers->currentCustmer, 1) << "the replacement takes the same entry";
}

TEST_F(Patience, ReusedFigureStartsAFreshVisit) {
  data.restorent[0].eprisode[5].HurryCustomerCount = 1;
  CustmersScript* c = SeatOne(6);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->isHurryCustomer);
  // Called on a figure in the middle of a visit, so anything left over from the first customer
  // would show. The new dish is in orderID at once, while orders stays empty until the order is
  // placed.
  c->SetValues(Custmer{0, {Order::orange}});
  EXPECT_TRUE(c->orders.empty());
  EXPECT_TRUE(c->tip.empty());
  EXPECT_EQ(c->givenTip, 0);
  EXPECT_EQ(c->currnetOrderNo, 0);
  EXPECT_EQ(c->orderID, (std::vector<std::string>{"orange"}));
}

TEST_F(Patience, NoAngryBoosterWaitsForever) {
  GameManager::Instance().isNoAngeryBoostActive = true;
  CustmersScript* c = SeatOne(6);
  ASSERT_NE(c, nullptr);
  Advance(100);
  EXPECT_FALSE(c->isOrderComplete);
  EXPECT_EQ(customers->custmersAngry, 0);
  // The countdown still runs to zero, but with the booster on, nobody leaves because of it.
  EXPECT_LE(c->remainingTime, 0);
}

TEST_F(Patience, ServedWithTwentyThreeSecondsLeftGivesFiveXp) {
  CustmersScript* c = SeatOne(6);
  ASSERT_NE(c, nullptr);
  // 40 - 17 = 23 whole seconds left.
  Advance(17.5);
  ASSERT_EQ(c->remainingTime, 23);
  ServeAll(c);
  EXPECT_EQ(c->givenXP, 5);
  EXPECT_EQ(c->sG->AnimationName(), CustmersScript::kHappy);
  EXPECT_EQ(customers->custmersServed, 1);
  Advance(1.1);
  const GameData saved = Saved();
  EXPECT_EQ(saved.playerData.stats.xP, 5);
  EXPECT_EQ(saved.playerData.stats.HappyCustmers, 1);
  EXPECT_EQ(saved.playerData.stats.custmersServed, 1);
  EXPECT_FALSE(c->seatButton()->enabled());
  EXPECT_EQ(c->node()->localEulerAngles.y, 180.0f);
  Advance(5);
  EXPECT_FALSE(c->node()->activeSelf()) << "back at its start and hidden";
}

TEST_F(Patience, DoubleCoinsBoosterDoublesThePayment) {
  GameManager::Instance().is2XCoinsBoostActive = true;
  CustmersScript* c = SeatOne(6, {Order::coffee, Order::orange});
  ASSERT_NE(c, nullptr);
  Advance(1.1);
  ServeAll(c);
  Advance(1.1);
  // (12 + 8) * 2 = 40.
  EXPECT_EQ(piles[static_cast<size_t>(c->currentSeatNo)]->tipAmount, 40);
}

TEST_F(Patience, OneItemServesOneOfTwoEqualOrders) {
  CustmersScript* c = SeatOne(6, {Order::coffee, Order::orange, Order::coffee});
  ASSERT_NE(c, nullptr);
  Advance(1.1);
  // Takes out the first match and keeps the order of the rest. If both coffees went at once, the
  // second call would have nothing to serve.
  c->OnOrderComplete("coffee", "");
  EXPECT_EQ(c->orders, (std::vector<std::string>{"orange", "coffee"}));
  c->OnOrderComplete("coffee", "");
  EXPECT_EQ(c->orders, (std::vector<std::string>{"orange"}));
  EXPECT_EQ(c->givenTip, 24);
}

TEST_F(Customers, LevelEndCountsEveryWaitingCustomerAngryOnce) {
  StartLevel({.level = 4});
  Play();
  Advance(8);
  ASSERT_EQ(Ordering().size(), 2u);
  CustmersScript* leaving = Ordering()[0];
  ServeAll(leaving);  // leaving happily when the level ends: not angry
  // With no time left, the check that follows ends the level while one customer still waits.
  level->remainingTime = 0;
  level->OnLevelCheck(false, false, "");
  Advance(0.5);
  EXPECT_EQ(customers->custmersAngry, 1);
  // Looks again 5 s later, so that a second count of the same customer during the level's end
  // would show.
  Advance(5);
  EXPECT_EQ(customers->custmersAngry, 1);
  EXPECT_EQ(Saved().playerData.stats.angryCustmers, 1);
  EXPECT_TRUE(level->isCustmerAngery);
}

TEST_F(Customers, TwoWaitingAtTheEndAreEachAngryOnce) {
  StartLevel({.level = 4});
  Play();
  Advance(8);
  ASSERT_EQ(Ordering().size(), 2u);
  level->remainingTime = 0;
  level->OnLevelCheck(false, false, "");
  Advance(6);
  EXPECT_EQ(customers->custmersAngry, 2);
  EXPECT_EQ(Saved().playerData.stats.angryCustmers, 2);
}

// Fills the piles directly through SetTipImage instead of serving customers, so that amounts and
// taps can be chosen freely.
class Piles : public LevelTest {};

TEST_F(Piles, SmallAndLargePilesSendHalfOrAllCoins) {
  StartLevel({.level = 4});
  // 250 is the largest amount shown as a small pile and 251 the smallest shown as a large one.
  for (const int amount : {250, 251}) {
    SCOPED_TRACE(amount);
    TipScript* pile = piles[0];
    pile->SetTipImage(amount, 0);
    EXPECT_EQ(pile->tipImage->sprite, amount <= 250 ? "tip_small" : "tip_large");
    EXPECT_TRUE(pile->tipButton()->enabled());
    engine::Node* pileNode = pile->tipImage->node();
    // Kept because the bounce moves the node, and the tap has to bring it back to exactly this
    // place.
    const engine::Vector3 rest = pileNode->localPosition;
    Advance(3.05);
    EXPECT_GT(pileNode->localPosition.y, rest.y) << "bounces after 3 s";
    ASSERT_TRUE(TapPile(0));
    EXPECT_EQ(pileNode->localPosition, rest);
    Advance(2);
    int flown = 0;
    for (engine::Node* coin : pile->coin)
      flown += coin->position().x != pileNode->position().x || coin->position().y != pileNode->position().y ? 1 : 0;
    EXPECT_EQ(flown, amount <= 250 ? 5 : 10);
    // Puts the coins back on the pile, so that the second round counts just the coins it sends
    // itself.
    for (engine::Node* coin : pile->coin) coin->SetPosition(pileNode->position());
  }
}

TEST_F(Piles, ADoubleTapCollectsOnce) {
  // Three customers, so that one payment leaves two and does not end the level.
  data.restorent[0].eprisode[5].custmer = {Custmer{0, {Order::coffee}}, Custmer{0, {Order::orange}},
                                           Custmer{0, {Order::orange}}};
  StartLevel({.level = 6});
  Play();
  piles[0]->SetTipImage(12, 0);
  EXPECT_TRUE(TapPile(0));
  EXPECT_FALSE(TapPile(0));
  // Calls the method without going through the button, so the method itself must refuse an empty
  // pile. Collecting twice would give 24 coins and leave 1 customer.
  piles[0]->CollectTip();
  EXPECT_EQ(level->eprisodeEarnedCoins, 12);
  EXPECT_EQ(customers->remainingCustmers, 2);
  EXPECT_EQ(Text("Canvas/Hud/Custmers"), "2");
}

TEST_F(Piles, CountOfCustomersToServeStopsAtZero) {
  data.restorent[0].eprisode[5].custmer = {Custmer{0, {Order::coffee}}};
  StartLevel({.level = 6});
  Play();
  piles[0]->SetTipImage(12, 0);
  piles[1]->SetTipImage(8, 1);
  ASSERT_TRUE(TapPile(0));
  EXPECT_TRUE(level->isEprisodeEnd) << "the last payment ends the level";
  // A second payment in a level with one customer: without the stop at zero, the count would go to
  // -1.
  ASSERT_TRUE(TapPile(1));
  EXPECT_EQ(customers->remainingCustmers, 0);
  EXPECT_EQ(Text("Canvas/Hud/Custmers"), "0");
}

}  // namespace
