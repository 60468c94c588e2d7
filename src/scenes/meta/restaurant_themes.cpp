#include "scenes/meta/restaurant_themes.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "game/customization/CustomizationManager.h"

namespace {

// Theme 0 of each restaurant is free and is the look its level scene has without a choice.
const std::vector<std::vector<RestaurantTheme>> kThemes = {
    {{"Sunny Classic", {0, 0}, "emoji:🪴", "emoji:☕", "emoji:🪴", "table", "wall"},
     {"Blue Breakfast", {300, 0}, "emoji:💐", "emoji:🕯️", "emoji:💐", "table_white", "wall_blue"},
     {"Rose Garden", {800, 5}, "emoji:🌹", "emoji:🏮", "emoji:🌷", "table_red", "wall_pink"}},
    {{"Harbour", {0, 0}, "emoji:⚓", "emoji:🐚", "emoji:⚓", "table", "wall"},
     {"Deep Sea", {400, 0}, "emoji:🐠", "emoji:🫧", "emoji:🐙", "table_blue", "wall_blue"},
     {"Neon Diner", {900, 8}, "emoji:🎸", "emoji:🎈", "emoji:🎷", "table_pink", "wall_purple"}},
    {{"Boardwalk", {0, 0}, "emoji:🎡", "emoji:🍭", "emoji:🎠", "table", "wall"},
     {"Candy Stripe", {500, 0}, "emoji:🍬", "emoji:🧁", "emoji:🍬", "table_pink", "wall_pink"},
     {"Beach Hut", {1000, 10}, "emoji:🌴", "emoji:🐚", "emoji:🏄", "table_yellow", "wall_yellow"}},
    {{"Farmhouse", {0, 0}, "emoji:🌻", "emoji:🥞", "emoji:🌻", "table", "wall"},
     {"Maple Lodge", {600, 0}, "emoji:🍁", "emoji:🕯️", "emoji:🍁", "table_brown", "wall_orange"},
     {"Meadow", {1100, 12}, "emoji:🌼", "emoji:🐝", "emoji:🌷", "table_green", "wall_green"}},
    {{"Lighthouse", {0, 0}, "emoji:🗼", "emoji:🕯️", "emoji:⚓", "table", "wall"},
     {"Midnight Grill", {700, 0}, "emoji:🌙", "emoji:🍷", "emoji:⭐", "table_dark", "wall_dark"},
     {"Golden Steak", {1200, 15}, "emoji:🏆", "emoji:🥂", "emoji:👑", "table_gold", "wall_gold"}},
};

}  // namespace

const std::vector<RestaurantTheme>& RestaurantThemes(int restaurant) {
  static const std::vector<RestaurantTheme> none;
  if (restaurant < 1 || restaurant > static_cast<int>(kThemes.size())) return none;
  return kThemes[static_cast<size_t>(restaurant - 1)];
}

int ThemedRestaurants() {
  return static_cast<int>(kThemes.size());
}

void AddCustomizationManager(engine::Scene& scene) {
  if (CustomizationManager::HasRegistered()) return;
  auto* manager = scene.CreateNode("CustomizationManager")->AddComponent<CustomizationManager>();
  for (const auto& themes : kThemes) {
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
