// Bringing one game data tree level with another by copying only the parts that differ.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "game/data/CopyChanges.h"
#include "game/data/GameData.h"
#include "support/golden_game_data.h"

namespace {

// Visits a record's fields and changes the n-th (a number by one, a flag turned over, anything else
// back to its type's default value); counts them on the way.
struct ChangeField {
  int n;
  int seen = 0;
  template <class F, class... Range>
  void operator()(const char*, F& field, Range&&...) {
    if (seen++ != n) return;
    if constexpr (std::is_same_v<F, bool>)
      field = !field;
    else if constexpr (std::is_arithmetic_v<F>)
      field += 1;
    else
      field = F{};
  }
};

template <class Record>
int FieldCount() {
  Record r;
  ChangeField count{-1};
  r.Fields(count);
  return count.seen;
}

TEST(CopyChanges, EveryFieldOfARestaurantItsShopAndTheTreeIsBroughtLevel) {
  const GameData from = testing_support::GoldenGameData();
  ASSERT_FALSE(from.restorent.empty());
  // One field at a time changed, at each level of the tree the copy walks part by part.
  const std::vector<std::pair<int, std::function<void(GameData&, int)>>> levels = {
      {FieldCount<GameData>(),
       [](GameData& to, int n) {
         ChangeField r{n};
         to.Fields(r);
       }},
      {FieldCount<Resturant>(),
       [](GameData& to, int n) {
         ChangeField r{n};
         to.restorent[0].Fields(r);
       }},
      {FieldCount<Restorentshop>(),
       [](GameData& to, int n) {
         ChangeField r{n};
         to.restorent[0].shop.Fields(r);
       }},
  };
  for (const auto& [fields, change] : levels) {
    ASSERT_GT(fields, 0);
    for (int n = 0; n < fields; ++n) {
      GameData to = from;
      change(to, n);
      ASSERT_FALSE(to == from) << "field " << n << " of the golden tree is left as it was";
      CopyChanges(from, to);
      EXPECT_TRUE(to == from) << "field " << n;
    }
  }
}

TEST(CopyChanges, ListsOfOtherLengthsAndSingleEntriesAreCopied) {
  const GameData from = testing_support::GoldenGameData();
  const std::vector<std::function<void(GameData&)>> changes = {
      [](GameData& to) { to = GameData{}; },
      [](GameData& to) { to.restorent.push_back(to.restorent.front()); },
      [](GameData& to) { to.restorent[0].eprisode.clear(); },
      [](GameData& to) { to.restorent[0].eprisode[0].eprisodeStars += 1; },
      [](GameData& to) { to.restorent[0].shop.appliances[0].CurrentLevel += 1; },
      [](GameData& to) { to.restorent[0].shop.foodItems.push_back(to.restorent[0].shop.foodItems[0]); },
      [](GameData& to) { to.playerData.stats.currentCoins += 5; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    GameData to = from;
    changes[i](to);
    ASSERT_FALSE(to == from) << "change " << i;
    CopyChanges(from, to);
    EXPECT_TRUE(to == from) << "change " << i;
  }
}

}  // namespace
