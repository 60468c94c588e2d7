#pragma once
// Supplies: a level start costs 10 and needs 10; one supply comes back per full 120 s of wall-clock time
// while fewer than 100 are owned, never beyond 100; gems buy packs that may go past 100.
#include <cstdint>

inline constexpr int kLevelStartSupplies = 10;
inline constexpr int kSupplyCap = 100;
inline constexpr int kSupplyPeriodSeconds = 120;
inline constexpr int64_t kSupplyPeriodMs = kSupplyPeriodSeconds * 1000LL;

// A pack of the supplies panel: `gems` taken for `supplies` added.
struct SupplyOffer {
  int gems = 0;
  int supplies = 0;
};
// The pack bought with `jemsUse` gems (3, 5, 10 or 18); any other amount buys nothing.
SupplyOffer SupplyOfferFor(int jemsUse);

// Whole regeneration periods between the stamp and now; a stamp in the future gives 0. Clock readings
// are whole milliseconds cut down, so a check made exactly one period after the stamp may read 1 ms
// short: that much short still completes the period.
int64_t ElapsedSupplyPeriods(int64_t nowMs, int64_t stampMs);
// Supplies after crediting `periods`: capped at 100, and never changed when already at 100 or more.
int CreditSupplies(int current, int64_t periods);
