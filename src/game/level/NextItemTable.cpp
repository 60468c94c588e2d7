/*
 * Picks the announcement in falling order of preference: the nearest later unlock in this
 * restaurant, then the opening food of the next one, then a fixed text.
 */
#include "game/level/NextItemTable.h"

#include "game/data/GameData.h"
#include "game/map/LevelNumbering.h"

namespace {
std::string Announce(int restaurant, int level) {
  return "Next Item Unlock On Level " + std::to_string(GlobalLevelNumber({restaurant, level}));
}
}  // namespace

std::optional<NextItemAnnouncement> NextItemOf(const std::vector<Resturant>& restaurants, int restaurant, int level) {
  if (restaurant < 1 || restaurant > static_cast<int>(restaurants.size())) return std::nullopt;
  const FoodItems* next = nullptr;
  // One pass finds the smallest unlock level above `level`, so the records need no sorting; on a
  // tie the earlier record stays.
  for (const FoodItems& f : restaurants[static_cast<size_t>(restaurant) - 1].shop.foodItems)
    if (f.unlockOnLevel > level && (!next || f.unlockOnLevel < next->unlockOnLevel)) next = &f;
  if (next) return NextItemAnnouncement{Announce(restaurant, next->unlockOnLevel), next->itemName};
  if (restaurant == static_cast<int>(restaurants.size())) return NextItemAnnouncement{"No Item To Unlock", ""};
  // `restaurant` counts from 1, so used unshifted as an index it gives the next restaurant; the
  // return above keeps it in range.
  const auto& foods = restaurants[static_cast<size_t>(restaurant)].shop.foodItems;
  return NextItemAnnouncement{Announce(restaurant + 1, 1), foods.empty() ? "" : foods.front().itemName};
}
