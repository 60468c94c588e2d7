/*
 * Buys upgrades in a small made-up shop and checks what each purchase does to the levels, the
 * coins, the gems and the update count. Each test builds its own game data through ShopData, calls
 * BuyNextLevel on it and reads the result back from the same data. The purchase changes that data
 * in place, so buys made one after another in a test add up.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/GameData.h"
#include "game/upgrades/ShopHandler.h"

namespace {

// One restaurant: a stove of four levels (the last costs gems too) and ten food records, the fifth to
// eighth of them the patty dishes.
GameData ShopData(int coins, int gems) {
  GameData data;
  Resturant restaurant;
  // The price of level n is entry n - 1, so the current level is also the index of the next price:
  // at level 2 the next one costs 450 coins, at level 3 it costs 900 coins and 2 gems.
  Appliances stove{"stove", 2, 4, 1, {6, 5, 4, 3}, {{0, 0}, {150, 0}, {450, 0}, {900, 2}}};
  restaurant.shop.appliances.push_back(stove);
  for (int i = 0; i < 10; ++i) {
    FoodItems food{i == 2 ? "patty" : "food" + std::to_string(i),
                   1,
                   3,
                   true,
                   1,
                   false,
                   {10, 15, 20},
                   {{0, 0}, {100, 0}, {300, 1}}};
    restaurant.shop.foodItems.push_back(food);
  }
  data.restorent.push_back(restaurant);
  data.playerData.stats.currentCoins = coins;
  data.playerData.stats.currentJems = gems;
  return data;
}

TEST(BuyNextLevel, TakesBothPricesOfTheNextLevelOnlyWhenBothAreThere) {
  struct Case {
    const char* what;
    int stoveLevel, coins, gems;
    UpgradeBuy result;
    int levelAfter, coinsAfter, gemsAfter;
  };
  // The short cases have plenty of the other currency, so a purchase that took one price before
  // checking the other would show up in the amounts left. At level 4 of 4 there is no next price
  // to read, however much the player has.
  const Case cases[] = {
      {"exactly enough coins", 2, 450, 0, UpgradeBuy::Bought, 3, 0, 0},
      {"exactly enough coins and gems", 3, 900, 2, UpgradeBuy::Bought, 4, 0, 0},
      {"one coin short", 2, 449, 5, UpgradeBuy::NotEnough, 2, 449, 5},
      {"one gem short", 3, 5000, 1, UpgradeBuy::NotEnough, 3, 5000, 1},
      {"at the last level", 4, 5000, 50, UpgradeBuy::FullyUpgraded, 4, 5000, 50},
  };
  for (const Case& c : cases) {
    GameData data = ShopData(c.coins, c.gems);
    data.restorent[0].shop.appliances[0].CurrentLevel = c.stoveLevel;
    EXPECT_EQ(BuyNextLevel(data, 0, false, 0), c.result) << c.what;
    EXPECT_EQ(data.restorent[0].shop.appliances[0].CurrentLevel, c.levelAfter) << c.what;
    EXPECT_EQ(data.playerData.stats.currentCoins, c.coinsAfter) << c.what;
    EXPECT_EQ(data.playerData.stats.currentJems, c.gemsAfter) << c.what;
    EXPECT_EQ(data.playerData.stats.UpdateCount, c.result == UpgradeBuy::Bought ? 1 : 0) << c.what;
  }
}

TEST(BuyNextLevel, ThePattyCarriesItsDishesToItsLevelAndOtherFoodChangesOnlyItself) {
  GameData data = ShopData(1000, 5);
  // One dish starts at 3, ahead of the patty. It must end at 3 as well, because dishes take the
  // patty's level rather than each gaining one per purchase.
  data.restorent[0].shop.foodItems[5].CurrentLevel = 3;
  ASSERT_EQ(BuyNextLevel(data, 0, true, 2), UpgradeBuy::Bought);
  ASSERT_EQ(BuyNextLevel(data, 0, true, 2), UpgradeBuy::Bought);
  const auto& food = data.restorent[0].shop.foodItems;
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(food[static_cast<size_t>(i)].CurrentLevel, i == 2 || (i >= 4 && i <= 7) ? 3 : 1) << "record " << i;
  // Only the patty's own prices are paid: 1000 - 100 - 300 leaves 600 coins, and 5 - 1 leaves 4
  // gems. The dishes rise free of charge.
  EXPECT_EQ(data.playerData.stats.currentCoins, 600);
  EXPECT_EQ(data.playerData.stats.currentJems, 4);

  // Record 9 lies outside the dishes, so its neighbour 8 must stay at level 1. `food` is a
  // reference and shows this purchase too.
  ASSERT_EQ(BuyNextLevel(data, 0, true, 9), UpgradeBuy::Bought);
  EXPECT_EQ(food[9].CurrentLevel, 2);
  EXPECT_EQ(food[8].CurrentLevel, 1);
}

TEST(BuyNextLevel, ARecordOrRestaurantThatIsNotThereBuysNothing) {
  GameData data = ShopData(1000, 5);
  EXPECT_EQ(BuyNextLevel(data, 1, false, 0), UpgradeBuy::NoRecord);
  EXPECT_EQ(BuyNextLevel(data, 0, false, 1), UpgradeBuy::NoRecord);
  // A negative index has to be refused before it is used to reach into the list.
  EXPECT_EQ(BuyNextLevel(data, 0, true, -1), UpgradeBuy::NoRecord);
  EXPECT_EQ(data.playerData.stats.currentCoins, 1000);
}

}  // namespace
