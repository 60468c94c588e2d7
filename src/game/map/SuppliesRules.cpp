/*
 * Stateless supply arithmetic: a pack table, a count of whole periods and a capped credit.
 */
#include "game/map/SuppliesRules.h"

#include <algorithm>

SupplyOffer SupplyOfferFor(int jemsUse) {
  switch (jemsUse) {
    case 3:
      return {3, 10};
    case 5:
      return {5, 20};
    case 10:
      return {10, 50};
    case 18:
      return {18, 100};
    default:
      return {};
  }
}

int64_t ElapsedSupplyPeriods(int64_t nowMs, int64_t stampMs) {
  constexpr int64_t kReadingSlackMs = 1;
  if (nowMs <= stampMs) return 0;
  // 239,999 ms plus the slack is 240,000, so two periods.
  return (nowMs - stampMs + kReadingSlackMs) / kSupplyPeriodMs;
}

int CreditSupplies(int current, int64_t periods) {
  // A stock of 130 from packs stays 130 instead of dropping to the cap.
  if (current >= kSupplyCap || periods <= 0) return current;
  return static_cast<int>(std::min<int64_t>(kSupplyCap, current + periods));
}
