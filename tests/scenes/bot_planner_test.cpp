// The bot's planner keeps the item chains it works out from plan to plan: a change to what they are
// made of (a source's item, a station's recipe, a station locked) or to the order they are for must
// change its next tap.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "game/customers/CustmersScript.h"
#include "kitchen_fixture.h"
#include "scenes/bot/planner.h"

namespace {

using kitchen_fixture::Kitchen;
using kitchen_fixture::KitchenTest;

struct BotPlanner : KitchenTest {
  // A kitchen with a seated customer who ordered a cooked egg.
  BotPlanner() : kitchen(kitchen_fixture::SmallLayout()) {
    PointScript* seat = kitchen.place("seat");
    seat->node()->GetComponent<engine::Button>()->SetEnabled(true);
    customer = seat->node()->Find("CustmerPosition")->CreateChild("Customer")->AddComponent<CustmersScript>();
    customer->isOrderPlaced = true;
    customer->orders = {"eggcooked"};
    customer->remainingTime = 30;
    std::vector<PointScript*> places = kitchen.k.places;
    places.push_back(seat);
    planner.emplace(&kitchen.waiter(), places, std::vector<CustmersScript*>{customer}, LevelExtaraMission::none, 0.0);
  }

  PointScript* Next() { return planner->Choose(false, dice); }
  void SetStoves(const std::function<void(ItemsProcessingScript*)>& change) {
    for (const char* id : {"stove1", "stove2"}) change(kitchen.station(id));
  }

  Kitchen kitchen;
  CustmersScript* customer = nullptr;
  std::optional<Planner> planner;
  std::mt19937 dice{1};
};

TEST_F(BotPlanner, ItsChainsFollowTheSourcesAndTheStationsTheyAreMadeOf) {
  struct Case {
    const char* change;
    std::function<void(BotPlanner&)> breakIt, mendIt;
  };
  const std::vector<Case> cases = {
      {"the stoves add another suffix", [](BotPlanner& b) { b.SetStoves([](auto* s) { s->AddId = "fried"; }); },
       [](BotPlanner& b) { b.SetStoves([](auto* s) { s->AddId = "cooked"; }); }},
      {"the stoves take another item", [](BotPlanner& b) { b.SetStoves([](auto* s) { s->OpprationOnId = {"ham"}; }); },
       [](BotPlanner& b) { b.SetStoves([](auto* s) { s->OpprationOnId = {"egg"}; }); }},
      {"the stoves are locked", [](BotPlanner& b) { b.SetStoves([](auto* s) { s->isunlocked = false; }); },
       [](BotPlanner& b) { b.SetStoves([](auto* s) { s->isunlocked = true; }); }},
      {"the source gives another item", [](BotPlanner& b) { b.kitchen.source("egg")->ItemId = "ham"; },
       [](BotPlanner& b) { b.kitchen.source("egg")->ItemId = "egg"; }},
      {"the customer orders another item", [](BotPlanner& b) { b.customer->orders = {"juice"}; },
       [](BotPlanner& b) { b.customer->orders = {"eggcooked"}; }},
  };
  PointScript* eggs = kitchen.place("egg");
  ASSERT_EQ(Next(), eggs) << "an egg is fetched for the order";
  for (const Case& c : cases) {
    c.breakIt(*this);
    EXPECT_NE(Next(), eggs) << c.change << ": no egg can become the order";
    c.mendIt(*this);
    EXPECT_EQ(Next(), eggs) << c.change << ", then back: the egg is fetched again";
  }
}

TEST_F(BotPlanner, WithNoOrderOpenItOnlyGetsRidOfWhatNoOrderNeeds) {
  customer->isOrderPlaced = false;
  struct Case {
    const char *right, *left, *next;  // the hands' items and the place tapped next ("" for none)
  };
  const std::vector<Case> cases = {
      {"eggcookedBurned", "", "bin"},  // a burned item goes into the bin
      {"egg", "juice", "space"},       // both hands full of spare items: one is parked
      {"egg", "", ""},                 // a free hand: nothing to fetch, nothing to clear
  };
  for (const Case& c : cases) {
    kitchen.hold(true, c.right);
    kitchen.hold(false, c.left);
    EXPECT_EQ(Next(), *c.next ? kitchen.place(c.next) : nullptr) << c.right << " and " << c.left << " in hand";
  }
}

}  // namespace
