/*
 * Checks how kitchen layouts are read from JSON, what is refused, and whether the layout of
 * restaurant 1 can serve its own orders. The fault cases parse the small fixture into a JSON tree,
 * spoil it in one place and hand the text back to the parser, so each error has a single cause.
 * The last test joins the layout with the game data: it lists the ids a waiter can carry, looks up
 * the id of each ordered dish, then builds the kitchen in a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/json_record.h"
#include "game/customers/OrderId.h"
#include "kitchen_fixture.h"

namespace {
using nlohmann::json;

json SmallJson() {
  return json::parse(kitchen_fixture::FixtureText("small.json"));
}

TEST(KitchenLayout, ExpandsIdRanges) {
  // Two ranges multiply, and the left one changes slowest. A pattern without braces stands for
  // itself, and a malformed one gives an empty list.
  EXPECT_EQ(ExpandIdPattern("eggL{1-2}+breadL{1-2}"),
            (std::vector<std::string>{"eggL1+breadL1", "eggL1+breadL2", "eggL2+breadL1", "eggL2+breadL2"}));
  EXPECT_EQ(ExpandIdPattern("coffee"), (std::vector<std::string>{"coffee"}));
  for (const char* bad : {"egg{1-}", "egg{3-1}", "egg{1-2", "egg}", "egg{a-b}"})
    EXPECT_TRUE(ExpandIdPattern(bad).empty()) << bad;
}

TEST(KitchenLayout, RejectsFaultsNamingThePlaceAndField) {
  const struct {
    const char* what;
    std::function<void(json&)> spoil;
    const char* message;
  } cases[] = {
      {"unknown storage", [](json& j) { j["appliances"][3]["stations"][0]["storagePlaces"] = {"attic"}; },
       "place \"stove1\" field \"storagePlaces\": no storage spot \"attic\""},
      {"point off the rectangle",
       [](json& j) {
         j["appliances"][0]["sources"][0]["locationPoints"][0]["position"] = {-300, 150};
       },
       "place \"egg\" field \"locationPoints[0]\": (-300, 150) is not on a side of the corner rectangle"},
      {"no location point", [](json& j) { j["bin"]["locationPoints"] = json::array(); },
       "place \"bin\" field \"locationPoints\": every tappable place needs at least one location point"},
      {"unknown direct-send station",
       [](json& j) {
         j["appliances"][0]["sources"][0]["isDirectSend"] = true;
         j["appliances"][0]["sources"][0]["itemProcessingUnit"] = {"oven"};
       },
       "place \"egg\" field \"itemProcessingUnit\": no station \"oven\""},
      {"unknown chef stove",
       [](json& j) {
         // stove1 exists, so the error has to single out wok.
         j["chef"]["stoves"] = {"stove1", "wok"};
       },
       "place \"chef\" field \"stoves\": no station \"wok\""},
      {"duplicate id", [](json& j) { j["seats"][0]["id"] = "egg"; }, "field \"id\": used by another place"},
      {"bad corner",
       [](json& j) {
         j["corners"][2] = {400, -100};
       },
       "field \"corners\""},
      {"bad range", [](json& j) { j["appliances"][3]["stations"][0]["OpprationOnId"] = {"egg{2-1}"}; },
       "place \"stove1\" field \"OpprationOnId\": bad range"},
  };
  for (const auto& c : cases) {
    json j = SmallJson();
    c.spoil(j);
    const auto result = ParseKitchenLayout(j.dump(), "small.json");
    EXPECT_FALSE(result.layout) << c.what;
    // The message is matched as a part of the error, so a row may leave out the place, as the
    // duplicate id row does.
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
  }
  EXPECT_FALSE(ParseKitchenLayout("[1, 2]", "x").layout);
}

TEST(KitchenLayout, LocationPointCornersDefaultToTheirSide) {
  const KitchenLayout layout = kitchen_fixture::SmallLayout();
  // A side runs from its right corner to its left one: 3 to 0 gives left 0 and right 3, and 1 to 2
  // gives left 2 and right 1.
  const auto& egg = layout.appliances[0].sources[0].locationPoints[0];  // top side: corner 3 to 0
  EXPECT_EQ(egg.leftCorner, 0);
  EXPECT_EQ(egg.rightCorner, 3);
  const auto& seat = layout.seats[0].locationPoints[0];  // bottom side: corner 1 to 2
  EXPECT_EQ(seat.leftCorner, 2);
  EXPECT_EQ(seat.rightCorner, 1);
}

// The shipped café: it loads, builds, and its waiter can carry every dish its levels order at every
// level the shop's items can reach.
TEST(KitchenLayout, RestaurantOneProducesEveryOrderOfItsLevels) {
  testing_support::TestRuntime t;
  const auto loaded = LoadKitchenLayout(1);
  ASSERT_TRUE(loaded.layout) << loaded.error;
  GameData data;
  ASSERT_TRUE(engine::json::Parse(engine::Resources::LoadText("GameData").value_or(""), data));
  Restorentshop shop = data.restorent.at(0).shop;
  // Collected once, before the loop changes the item levels, so this list has to cover the ids of
  // all three levels. It must be sorted for the binary search below.
  const auto ids = CarriableIds(*loaded.layout, &shop);
  for (int level = 1; level <= 3; ++level) {
    // Caps the level at what the item can reach but keeps it at 1 or more: with a MaxLevel of 2,
    // level 3 becomes 2, and with a MaxLevel of 0 it becomes 1.
    for (auto& food : shop.foodItems) food.CurrentLevel = std::min(level, std::max(1, food.MaxLevel));
    for (const auto& episode : data.restorent[0].eprisode)
      for (const auto& customer : episode.custmer)
        for (Order order : customer.orders) {
          const std::string id = BuildOrderId(OrderName(order), shop).id;
          EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id)) << id << " at item level " << level;
        }
  }
  engine::SceneManager::RegisterScene(3, "Level", [&](engine::Scene& scene) {
    const KitchenScene kitchen = BuildKitchen(scene, *loaded.layout);
    EXPECT_EQ(kitchen.seats.size(), 4u);
    EXPECT_NE(kitchen.Place("stove2"), nullptr);
    EXPECT_NE(kitchen.bin, nullptr);
  });
  engine::SceneManager::LoadScene(3);
  t.frame();
}
}  // namespace
