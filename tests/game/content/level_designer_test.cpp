// The level designer: the committed game data is what the committed design generates, the curve rises,
// and a bad design document is refused with a message naming the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "build_info.h"
#include "engine/files.h"
#include "game/content/LevelDesigner.h"
#include "game/customers/OrderId.h"

namespace {

const std::filesystem::path kAssets = emberfold::build::kAssetsDir;

// If the file cannot be read the text is empty, so the trouble shows up in the caller and not
// here.
std::string DesignText() {
  return engine::ReadFile(kAssets / "design" / "levels.json").value_or("");
}

TEST(LevelDesigner, CommittedGameDataIsWhatTheDesignGenerates) {
  const LevelDesignResult result = DesignGameData(DesignText());
  ASSERT_TRUE(result.data) << result.error;
  // A missing file gives an empty optional, which equals no string, so that fails as well.
  // Comparing inside EXPECT_TRUE keeps both whole documents out of the failure message.
  EXPECT_TRUE(GameDataDocument(*result.data) == engine::ReadFile(kAssets / "GameData.json"))
      << "assets/GameData.json is out of date: run `emberfold design-levels` and commit it";
}

TEST(LevelDesigner, LaterLevelsAskForMoreAndEveryNewDishIsOrdered) {
  const LevelDesignResult result = DesignGameData(DesignText());
  ASSERT_TRUE(result.data) << result.error;
  const auto design = nlohmann::json::parse(DesignText());
  for (size_t r = 0; r < result.data->restorent.size(); ++r) {
    const Resturant& restaurant = result.data->restorent[r];
    ASSERT_EQ(restaurant.eprisode.size(), 40u);
    // Adds up the dishes of all customers in a level, so more customers and larger orders both
    // count as growth.
    auto dishes = [](const Eprisode& e) {
      size_t n = 0;
      for (const auto& c : e.custmer) n += c.orders.size();
      return n;
    };
    EXPECT_GT(dishes(restaurant.eprisode.back()), 2 * dishes(restaurant.eprisode.front())) << restaurant.name;
    EXPECT_GT(restaurant.eprisode.back().targetCoins, restaurant.eprisode.front().targetCoins) << restaurant.name;
    EXPECT_EQ(restaurant.isUnlocked, r == 0);
    for (const auto& dish : design["restaurants"][r]["menu"]) {
      // DesignGameData has accepted this document, and it refuses unknown dish names, so the
      // result can be dereferenced.
      const Order order = *OrderFromName(dish["order"].get<std::string>());
      // fromLevel counts from 1 and the vector from 0, so a dish from level 3 is looked up at
      // index 2. With at(), a level outside the range throws instead of reading past the end.
      const Eprisode& intro = restaurant.eprisode.at(dish["fromLevel"].get<size_t>() - 1);
      bool ordered = false;
      for (const auto& c : intro.custmer)
        ordered |= std::find(c.orders.begin(), c.orders.end(), order) != c.orders.end();
      EXPECT_TRUE(ordered) << OrderName(order) << " on its first level";
      EXPECT_TRUE(intro.isNewItemUnlocked);
    }
  }
}

// The hurrying customer (the first, with half the patience) orders no more dishes than the knob allows,
// except on a level that brings a new dish, where the tutorial serves it patient.
TEST(LevelDesigner, TheHurryingCustomerOrdersAtMostHurryOrdersDishes) {
  auto design = nlohmann::json::parse(DesignText());
  // Both values are below the three dishes a customer may order at most, so the cap has something
  // to cut. Setting it here also makes the test independent of the committed value.
  for (int most : {1, 2}) {
    design["curve"]["hurryOrders"] = most;
    const LevelDesignResult result = DesignGameData(design.dump());
    ASSERT_TRUE(result.data) << result.error;
    int hurried = 0, capped = 0;
    for (const Resturant& restaurant : result.data->restorent)
      for (const Eprisode& level : restaurant.eprisode) {
        if (level.HurryCustomerCount == 0 || level.isNewItemUnlocked) continue;
        ++hurried;
        EXPECT_LE(level.custmer.front().orders.size(), static_cast<size_t>(most))
            << restaurant.name << " " << level.name;
        capped += level.custmer.front().orders.size() == static_cast<size_t>(most);
      }
    // Without these two checks the loop could pass with no level examined, or with orders that
    // never come near the cap.
    EXPECT_GT(hurried, 0);
    EXPECT_GT(capped, 0) << "the cap is reached somewhere";
  }
}

TEST(LevelDesigner, RefusesBadDocumentsNamingTheField) {
  // Every case parses the committed design afresh and breaks one field, so the message returned
  // can only stem from that one edit.
  auto spoilt = [](const std::function<void(nlohmann::json&)>& spoil) {
    auto j = nlohmann::json::parse(DesignText());
    spoil(j);
    return DesignGameData(j.dump()).error;
  };
  EXPECT_EQ(DesignGameData("[]").error, "design: not a JSON object");
  EXPECT_EQ(spoilt([](auto& j) { j["restaurants"][0]["menu"][0]["order"] = "pizza"; }),
            "restaurants[0].menu: \"pizza\" is no dish");
  EXPECT_EQ(spoilt([](auto& j) { j["curve"].erase("target"); }), "restaurants[0].curve: \"target\" is missing");
  // 4 here and 0 in the next case lie just outside the two ends of the allowed range of 1 to 3.
  EXPECT_EQ(spoilt([](auto& j) { j["curve"]["maxOrders"][0]["max"] = 4; }),
            "restaurants[0].curve.maxOrders: a customer orders 1 to 3 dishes");
  EXPECT_EQ(spoilt([](auto& j) { j["curve"]["hurryOrders"] = 0; }),
            "restaurants[0].curve.hurryOrders: a customer orders 1 to 3 dishes");
  // Three numbers stand where a pair of coins and gems belongs. The edit is in the second
  // restaurant, so the message must carry index 1.
  EXPECT_EQ(spoilt([](auto& j) {
              j["restaurants"][1]["shop"]["foodItems"][0]["buyPrice"] = {{1, 2, 3}};
            }),
            "restaurants[1].shop.foodItems[0].buyPrice: expected [coins, gems] pairs");
}

}  // namespace
