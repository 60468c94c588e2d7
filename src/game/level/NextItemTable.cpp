#include "game/level/NextItemTable.h"

#include <span>

namespace {

// Rows by restaurant: levels up to `lastLevel` announce `unlockLevel` with `picture`.
struct Row {
  int lastLevel;
  int unlockLevel;
};

constexpr Row kRestaurant1[] = {{2, 3}, {4, 5}, {7, 8}, {12, 13}, {17, 18}, {23, 24}, {30, 31}, {40, 41}};
constexpr Row kRestaurant2[] = {{2, 43}, {5, 46}, {9, 50}, {15, 56}, {20, 61}};
constexpr Row kRestaurant3[] = {{10, 131}, {15, 136}, {20, 141}, {25, 146}, {30, 151}};

std::span<const Row> RowsOf(int restaurant) {
  switch (restaurant) {
    case 1:
      return kRestaurant1;
    case 2:
      return kRestaurant2;
    case 3:
      return kRestaurant3;
    default:
      return {};
  }
}

}  // namespace

std::optional<NextItemAnnouncement> NextItemOf(int restaurant, int level) {
  const auto rows = RowsOf(restaurant);
  if (rows.empty()) return std::nullopt;
  for (size_t i = 0; i < rows.size(); ++i)
    if (level <= rows[i].lastLevel)
      return NextItemAnnouncement{"Next Item Unlock On Level " + std::to_string(rows[i].unlockLevel),
                                  static_cast<int>(i)};
  return NextItemAnnouncement{"No Item To Unlock", -1};
}
