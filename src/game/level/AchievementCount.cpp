/*
 * Counts the achievements whose current stage target is reached but not yet collected, and flags
 * each one in the player data.
 */
#include "game/level/AchievementCount.h"

namespace {

// The achievement's position in the list picks its counter. Cases 4 and 5 use total minus current:
// 500 and 120 give 380.
int CounterOf(int index, const Stats& s) {
  switch (index) {
    case 0:
    case 9:
      return s.custmersServed;
    case 2:
      return s.orderDlivers;
    case 4:
      return s.TotalCoins - s.currentCoins;
    case 5:
      return s.TotalJems - s.currentJems;
    case 6:
      return s.itemsInBin;
    case 7:
      return s.burnItems;
    case 12:
      return s.angryCustmers;
    default:
      return 0;
  }
}

}  // namespace

int CountReadyAchievements(PlayerData& player) {
  int ready = 0;
  for (size_t k = 0; k < player.achievements.size(); ++k) {
    Achievement& a = player.achievements[k];
    // A stage past the last target has nothing left to reach, and the check keeps the index below
    // valid.
    if (a.stage < 0 || a.stage >= static_cast<int>(a.stage_targets.size())) continue;
    if (CounterOf(static_cast<int>(k), player.stats) < a.stage_targets[a.stage].target) continue;
    if (a.collect_achive != 0) continue;
    a.no_collection = 1;
    ++ready;
  }
  return ready;
}
