// The saved game's JSON form: keys, their order, defaults for missing keys, and the enumerations.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "game/data/GameData.h"
#include "game/data/OldLayoutData.h"
#include "support/test_runtime.h"

namespace {

// Checks the JSON form of the game's records against fixture files and against trees built in
// code. GoldenTree and Egg build the expected values; writing them must give the fixture's text,
// and reading that text must give an equal tree. Further tests cover missing and wrong values, the
// limit of three dishes and the dish names, and the last one checks the shipped data with the same
// reader. Tests that look for logged warnings use the runtime held by RecordsTest.
std::string Fixture(const std::string& name) {
  auto text = engine::ReadFile(std::filesystem::path(EMBERFOLD_TEST_FIXTURES) / "data" / name);
  EXPECT_TRUE(text) << "missing fixture " << name;
  // A missing fixture gives an empty text here, so the test goes on to fail in its comparison
  // instead of reading an absent value.
  std::string body = text.value_or("");
  while (!body.empty() && body.back() == '\n') body.pop_back();
  return body;
}

// Shared by the golden game data and the golden shop. It has one sale price for each of its three
// levels.
FoodItems Egg() {
  FoodItems egg;
  egg.itemName = "egg";
  egg.CurrentLevel = 2;
  egg.MaxLevel = 3;
  egg.isUpdateAble = true;
  egg.unlockOnLevel = 1;
  egg.isCookable = true;
  egg.salePrice = {5, 7, 9};
  egg.buyPrice = {{40, 1}};
  return egg;
}

// Every record and field, each with its own value; tests/fixtures/data/golden_game_data.json is the
// same tree written by hand from the field tables.
GameData GoldenTree() {
  Appliances toaster;
  toaster.itemName = "Toaster";
  toaster.CurrentLevel = 1;
  toaster.MaxLevel = 3;
  toaster.unlockOnLevel = 2;
  toaster.cookingSpeed = {6, 5, 4};
  toaster.buyPrice = {{0, 0}, {150, 2}};

  Eprisode level;
  level.name = "Level 1";
  // The quotes here, and the line break in the diner's description, make the writer escape text.
  level.objectiveDiscription = "Earn \"100\" coins";
  level.custmer = {Custmer{3, {Order::egg_bread_cheese, Order::coffee}}};
  level.targetCoins = 100;
  level.eprisodeTime = 90.5f;
  level.eprisodeStars = 2;
  level.eprisodeEarnedCoins = 120;
  level.isUnlocked = true;
  level.isNewItemUnlocked = true;
  // A false flag next to two true ones, so that a mix-up between neighbouring flags shows in the
  // output.
  level.isTutorialCompleted = false;
  level.HurryCustomerCount = 1;
  level.levelExtraMission = LevelExtaraMission::noItemBurn;
  level.updateRequiredOnLevel = {true, "Toaster", false, 2};

  Resturant diner;
  diner.shop.appliances = {toaster};
  diner.shop.foodItems = {Egg()};
  diner.eprisode = {level};
  diner.isUnlocked = true;
  diner.name = "Sunny Side Diner";
  diner.discription = "Breakfast\nall day";
  diner.unlockAt = "Open";
  diner.unlockOnStars = 0;
  diner.unlockLevels = 1;

  GameData data;
  data.restorent = {diner};
  data.playerData.bosters = {1, 2, 3, 4, 5};
  // The numbers 1 to 18 are all different, so two swapped fields would change the written text.
  data.playerData.stats = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  data.playerData.achievements = {Achievement{"Delivery Pro", "orders", 1, 0, 1, {{25, 2}, {100, 5}}}};
  return data;
}

class RecordsTest : public ::testing::Test {
 protected:
  testing_support::TestRuntime runtime;
};

TEST_F(RecordsTest, WritesEveryRecordWithItsKeysInFieldOrder) {
  EXPECT_EQ(engine::json::Dump(GoldenTree()), Fixture("golden_game_data.json"));

  Map map;
  map.restorentData = {RestorentData{"Diner", "Eggs", "Open", 3, true, 2, {{false, "", true, 0}}, {3, 1, 0}}};
  EXPECT_EQ(engine::json::Dump(map), Fixture("golden_map.json"));

  ShopData shop;
  // The empty list of appliances checks that an empty list is still written.
  shop.restorent = {Restorentshop{{}, {Egg()}}};
  EXPECT_EQ(engine::json::Dump(shop), Fixture("golden_shop.json"));
}

TEST_F(RecordsTest, ADocumentReadBackGivesAnEqualTree) {
  GameData read;
  ASSERT_TRUE(engine::json::Parse(Fixture("golden_game_data.json"), read));
  EXPECT_EQ(read, GoldenTree());
  // Writing the tree again also catches a value that was read but would not be written back in the
  // same form.
  EXPECT_EQ(engine::json::Dump(read), Fixture("golden_game_data.json"));

  Map map;
  ASSERT_TRUE(engine::json::Parse(Fixture("golden_map.json"), map));
  EXPECT_EQ(engine::json::Dump(map), Fixture("golden_map.json"));
  // Reading a complete document must not log a warning about a field.
  EXPECT_FALSE(runtime.logged("JSON field"));
}

TEST_F(RecordsTest, MissingKeysReadAsDefaultsAndUnknownKeysAreIgnored) {
  GameData read;
  // The document leaves out most keys and adds one that is unknown, "legacy". Reading must still
  // succeed, with defaults for all that is missing.
  ASSERT_TRUE(engine::json::Parse(
      R"({"restorent":[{"name":"Old Diner","eprisode":[{"targetCoins":50,"custmer":[{"orders":[7]}]}],"legacy":1}]})",
      read));
  ASSERT_EQ(read.restorent.size(), 1u);
  const Resturant& diner = read.restorent[0];
  EXPECT_EQ(diner.name, "Old Diner");
  EXPECT_FALSE(diner.isUnlocked);
  EXPECT_EQ(diner.unlockLevels, 0);
  EXPECT_TRUE(diner.shop.appliances.empty());
  ASSERT_EQ(diner.eprisode.size(), 1u);
  EXPECT_EQ(diner.eprisode[0].targetCoins, 50);
  EXPECT_EQ(diner.eprisode[0].eprisodeTime, 0.0f);
  EXPECT_EQ(diner.eprisode[0].levelExtraMission, LevelExtaraMission::none);
  EXPECT_FALSE(diner.eprisode[0].updateRequiredOnLevel.isRequired);
  EXPECT_EQ(diner.eprisode[0].custmer[0].time, 0);
  EXPECT_EQ(diner.eprisode[0].custmer[0].orders, OrderList{Order::egg_bread_cheese});
  EXPECT_EQ(read.playerData, PlayerData{});
  EXPECT_TRUE(read.playerData.achievements.empty());
}

TEST_F(RecordsTest, EnumerationsAreStoredAsTheirNumbers) {
  Custmer customer{0, {Order::egg_bread_cheese}};
  EXPECT_EQ(engine::json::Dump(customer), R"({"time":0,"orders":[7]})");

  // A number that names no dish or mission keeps the default and says which field was wrong.
  Eprisode level;
  ASSERT_TRUE(engine::json::Parse(R"({"custmer":[{"orders":[1,99]}],"levelExtraMission":9})", level));
  // The wrong number keeps its place in the list: 99 becomes egg_bread, the default dish, and the
  // list still has two entries.
  EXPECT_EQ(level.custmer[0].orders, (OrderList{Order::coffee, Order::egg_bread}));
  EXPECT_EQ(level.levelExtraMission, LevelExtaraMission::none);
  // The message gives the full path, so the bad entry can be found in a long document.
  EXPECT_TRUE(runtime.logged("custmer[0].orders[1]"));
  EXPECT_TRUE(runtime.logged("levelExtraMission"));
}

// A customer holds three dishes at most: a longer list in a document reads as its first three and says
// so; filling the list past three throws instead of writing past it.
TEST_F(RecordsTest, ACustomerHoldsAtMostThreeDishes) {
  Eprisode level;
  int warnings = 0;
  ASSERT_TRUE(
      engine::json::Parse(R"({"custmer":[{"time":4,"orders":[1,2,3,4]},{"orders":[5]}]})", level, nullptr, &warnings));
  // The whole list of four gives one warning, not one for each dish left over.
  EXPECT_EQ(warnings, 1);
  ASSERT_EQ(level.custmer.size(), 2u);
  EXPECT_EQ(level.custmer[0].orders, (OrderList{Order::coffee, Order::orange, Order::pomegranate}));
  // The reader has to skip the rest of the long list properly, or the next customer would be
  // misread.
  EXPECT_EQ(level.custmer[1].orders, OrderList{Order::crossiant});
  EXPECT_TRUE(runtime.logged("custmer[0].orders: an array of 4 entries where at most 3 fit; read as its first 3"));
  EXPECT_EQ(engine::json::Dump(level.custmer[0]), R"({"time":4,"orders":[1,2,3]})");

  OrderList full = {Order::cake, Order::cake, Order::cake};
  EXPECT_THROW(full.push_back(Order::coffee), std::length_error);
  // The failed push_back leaves the list as it was.
  EXPECT_EQ(full.size(), 3u);
  // The limit is the number of dishes held, not the room for three: with one dish, index 1 is
  // already out of range.
  EXPECT_THROW((void)OrderList{Order::cake}.at(1), std::out_of_range);
}

// Lists of customers compare as blocks of memory: equal exactly when every time and dish is, also after a
// list was emptied and filled again.
TEST(Custmers, ListsAreEqualExactlyWhenEveryTimeAndDishIs) {
  const std::vector<Custmer> level = {Custmer{2, {Order::egg_bread}}, Custmer{6, {Order::coffee, Order::cake}}};
  std::vector<Custmer> refilled = level;
  // Fills all three places before the list is emptied and given two dishes. An orange left behind
  // in the third place would make the memory differ although the dishes are the same.
  refilled[1].orders = {Order::orange, Order::orange, Order::orange};
  refilled[1].orders.clear();
  for (Order order : {Order::coffee, Order::cake}) refilled[1].orders.push_back(order);
  EXPECT_TRUE(refilled == level);

  const struct {
    const char* what;
    std::function<void(std::vector<Custmer>&)> change;
  } cases[] = {
      {"a time", [](auto& l) { l[1].time = 7; }},
      {"the last dish",
       [](auto& l) {
         l[1].orders = {Order::coffee, Order::orange};
       }},
      {"a dish less", [](auto& l) { l[1].orders = {Order::coffee}; }},
      {"a customer less", [](auto& l) { l.pop_back(); }},
      {"no customer", [](auto& l) { l.clear(); }},
  };
  for (const auto& c : cases) {
    std::vector<Custmer> changed = level;
    c.change(changed);
    EXPECT_FALSE(changed == level) << c.what;
    // Checked the other way round as well, since the lists may differ in length.
    EXPECT_FALSE(level == changed) << c.what;
  }
}

TEST(OrderNames, NamesAndTheirFoodsAndTheReverseLookup) {
  EXPECT_EQ(OrderName(Order::egg_bread_cheese), "egg_bread_cheese");
  EXPECT_EQ(OrderName(Order::steak_sauce_tomato_Asparagus_lemon), "steak_sauce_tomato_Asparagus_lemon");
  // kOrderCount is the first value past the end and -1 the last one before the start. Both give an
  // empty name.
  EXPECT_EQ(OrderName(static_cast<Order>(kOrderCount)), "");
  EXPECT_EQ(OrderName(static_cast<Order>(-1)), "");

  std::set<std::string_view> names;
  for (int value = 0; value < kOrderCount; ++value) {
    const auto order = static_cast<Order>(value);
    ASSERT_FALSE(OrderName(order).empty()) << value;
    names.insert(OrderName(order));
    // Each name must lead back to the value it came from, so no dish is lost between its number
    // and its name.
    EXPECT_EQ(OrderFromName(OrderName(order)), order);
  }
  // A set drops duplicates, so this size means that no two dishes share a name.
  EXPECT_EQ(names.size(), size_t(kOrderCount));
  // The lookup respects upper and lower case: the dish is called egg_bread.
  EXPECT_EQ(OrderFromName("Egg_bread"), std::nullopt);
  EXPECT_EQ(OrderFromName(""), std::nullopt);

  EXPECT_EQ(OrderFoodNames(Order::coffee), std::vector<std::string>{"coffee"});
  EXPECT_EQ(OrderFoodNames(Order::egg_bread_cheese), (std::vector<std::string>{"egg", "bread", "cheese"}));
  EXPECT_EQ(OrderFoodNames(Order::patty_bun_pork_cheese_salad),
            (std::vector<std::string>{"patty", "bun", "pork", "cheese", "salad"}));
}

// The shipped default game data is the canonical form of the tree (every key of every record present,
// nothing else), and each dish a customer orders is made of food items its restaurant sells.
TEST_F(RecordsTest, ShippedDefaultGameDataHoldsEveryFieldAndConsistentOrders) {
  const auto text = engine::Resources::LoadText("GameData");
  ASSERT_TRUE(text);
  GameData data;
  ASSERT_TRUE(engine::json::Parse(*text, data));
  EXPECT_FALSE(runtime.logged("JSON field"));
  // Compared as parsed documents, so spacing and the order of keys do not matter, but a missing or
  // extra key does.
  EXPECT_EQ(nlohmann::json::parse(engine::json::Dump(data)), nlohmann::json::parse(*text));

  ASSERT_FALSE(data.restorent.empty());
  EXPECT_TRUE(data.restorent[0].isUnlocked);
  EXPECT_FALSE(data.playerData.achievements.empty());
  for (const Resturant& restaurant : data.restorent) {
    SCOPED_TRACE(restaurant.name);
    EXPECT_FALSE(restaurant.shop.appliances.empty());
    ASSERT_FALSE(restaurant.eprisode.empty());
    EXPECT_TRUE(restaurant.eprisode[0].isUnlocked);
    // Collected anew for each restaurant, so a dish made from another restaurant's food is
    // reported.
    std::set<std::string> foods;
    for (const FoodItems& food : restaurant.shop.foodItems) foods.insert(food.itemName);
    for (const Eprisode& level : restaurant.eprisode) {
      EXPECT_FALSE(level.custmer.empty());
      for (const Custmer& customer : level.custmer) {
        EXPECT_GE(customer.orders.size(), 1u);
        EXPECT_LE(customer.orders.size(), 3u);
        for (Order order : customer.orders)
          for (const std::string& food : OrderFoodNames(order))
            EXPECT_TRUE(foods.contains(food)) << level.name << " orders " << OrderName(order);
      }
    }
  }
}

}  // namespace
