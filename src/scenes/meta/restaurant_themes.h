#pragma once
// The decoration themes of every restaurant as designed: names, prices and the five pictures of each,
// and the one run-wide catalogue (CustomizationManager) made from them.
#include <string>
#include <vector>

#include "game/data/GameData.h"

namespace engine {
class Scene;
}

struct RestaurantTheme {
  std::string name;
  BuyPrice price;  // coins 0: free
  std::string frontTable, centerTable, backTable, dinningTable, bg;
};

// The themes of restaurant `restaurant` (from 1); empty for one without themes.
const std::vector<RestaurantTheme>& RestaurantThemes(int restaurant);
int ThemedRestaurants();

// Makes the catalogue in `scene` unless one already runs (it then stays for the rest of the run).
void AddCustomizationManager(engine::Scene& scene);
