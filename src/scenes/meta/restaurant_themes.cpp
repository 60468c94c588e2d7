/*
 * Holds the table of themes and serves it in two shapes. RestaurantThemes gives out a restaurant's
 * themes whole, with names and prices, while AddCustomizationManager copies only the pictures into
 * a CustomizationManager. Both keep the order of the table, so an index means the same theme on
 * either side, and reordering or inserting themes shifts it for both.
 */
#include "scenes/meta/restaurant_themes.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "game/customization/CustomizationManager.h"

namespace {

// Theme 0 of each restaurant is free and is the look its level scene has without a choice. The wall and
// the dining tables are the restaurant look's own drawings (assets/looks) in the theme's palette, the
// n-th theme here wearing the look's n-th palette.
const std::vector<std::vector<RestaurantTheme>> kThemes = {
    {{"Sunny Classic", {0, 0}, "emoji:🪴", "emoji:☕", "emoji:🪴", "art:dining_table~cafe", "art:wall_windows~cafe"},
     {"Blue Breakfast",
      {300, 0},
      "emoji:💐",
      "emoji:🕯️",
      "emoji:💐",
      "art:dining_table~cafe_mint",
      "art:wall_windows~cafe_mint"},
     {"Rose Garden",
      {800, 5},
      "emoji:🌹",
      "emoji:🏮",
      "emoji:🌷",
      "art:dining_table~cafe_night",
      "art:wall_windows~cafe_night"}},
    {{"Harbour", {0, 0}, "emoji:⚓", "emoji:🐚", "emoji:⚓", "art:dining_table~harbour", "art:wall_tiles~harbour"},
     {"Deep Sea",
      {400, 0},
      "emoji:🐠",
      "emoji:🫧",
      "emoji:🐙",
      "art:dining_table~harbour_sunset",
      "art:wall_tiles~harbour_sunset"},
     {"Neon Diner",
      {900, 8},
      "emoji:🎸",
      "emoji:🎈",
      "emoji:🎷",
      "art:dining_table~steakhouse",
      "art:wall_windows~steakhouse"}},
    {{"Boardwalk", {0, 0}, "emoji:🎡", "emoji:🍭", "emoji:🎠", "art:dining_table~boardwalk", "art:wall_seaside~boardwalk"},
     {"Candy Stripe",
      {500, 0},
      "emoji:🍬",
      "emoji:🧁",
      "emoji:🍬",
      "art:dining_table~boardwalk_candy",
      "art:wall_seaside~boardwalk_candy"},
     {"Beach Hut",
      {1000, 10},
      "emoji:🌴",
      "emoji:🐚",
      "emoji:🏄",
      "art:dining_table~boardwalk_beach",
      "art:wall_seaside~boardwalk_beach"}},
    {{"Farmhouse",
      {0, 0},
      "emoji:🌻",
      "emoji:🥞",
      "emoji:🌻",
      "art:dining_table~pancake_house",
      "art:wall_pancake~pancake_house"},
     {"Maple Lodge",
      {600, 0},
      "emoji:🍁",
      "emoji:🕯️",
      "emoji:🍁",
      "art:dining_table~pancake_maple",
      "art:wall_pancake~pancake_maple"},
     {"Meadow",
      {1100, 12},
      "emoji:🌼",
      "emoji:🐝",
      "emoji:🌷",
      "art:dining_table~pancake_meadow",
      "art:wall_pancake~pancake_meadow"}},
    {{"Lighthouse",
      {0, 0},
      "emoji:🗼",
      "emoji:🕯️",
      "emoji:⚓",
      "art:dining_table~lighthouse",
      "art:wall_panelling~lighthouse"},
     {"Midnight Grill",
      {700, 0},
      "emoji:🌙",
      "emoji:🍷",
      "emoji:⭐",
      "art:dining_table~steak_midnight",
      "art:wall_panelling~steak_midnight"},
     {"Golden Steak",
      {1200, 15},
      "emoji:🏆",
      "emoji:🥂",
      "emoji:👑",
      "art:dining_table~steak_golden",
      "art:wall_panelling~steak_golden"}},
};

}  // namespace

const std::vector<RestaurantTheme>& RestaurantThemes(int restaurant) {
  // The empty list is static because a reference to it is returned, and it has to outlive the
  // call.
  static const std::vector<RestaurantTheme> none;
  // Restaurants count from 1: with five in the table, 1 gives entry 0 and 5 gives entry 4, while 0
  // and 6 give the empty list.
  if (restaurant < 1 || restaurant > static_cast<int>(kThemes.size())) return none;
  return kThemes[static_cast<size_t>(restaurant - 1)];
}

int ThemedRestaurants() {
  return static_cast<int>(kThemes.size());
}

void AddCustomizationManager(engine::Scene& scene) {
  // Both the map's customization and the level decorations call this, so whichever comes first
  // makes the catalogue, and calls made while one is registered return here.
  if (CustomizationManager::HasRegistered()) return;
  auto* manager = scene.CreateNode("CustomizationManager")->AddComponent<CustomizationManager>();
  for (const auto& themes : kThemes) {
    // Turns the table from one record per theme into one list per element. All five lists are
    // filled in the same pass, so position k is theme k in each: for restaurant 2, bg[1] becomes
    // "art:wall_tiles~harbour_sunset", the wall of Deep Sea.
    RestaurantItems items;
    for (const RestaurantTheme& t : themes) {
      items.frontTable.push_back(t.frontTable);
      items.centerTable.push_back(t.centerTable);
      items.backTable.push_back(t.backTable);
      items.dinningTable.push_back(t.dinningTable);
      items.bg.push_back(t.bg);
    }
    manager->restaurants.push_back(std::move(items));
  }
}
