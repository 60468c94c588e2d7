/*
 * Checks the gem offers and the timed refill, where elapsed time first becomes whole periods and
 * each period then adds one supply up to a cap of 100.
 */
#include <gtest/gtest.h>

#include "game/map/SuppliesRules.h"

namespace {

TEST(SuppliesRules, OffersOfTheSuppliesPanel) {
  const struct {
    int jemsUse, gems, supplies;
  } cases[] = {{3, 3, 10}, {5, 5, 20}, {10, 10, 50}, {18, 18, 100}, {4, 0, 0}, {0, 0, 0}, {-3, 0, 0}};
  for (const auto& c : cases) {
    const SupplyOffer offer = SupplyOfferFor(c.jemsUse);
    EXPECT_EQ(offer.gems, c.gems) << c.jemsUse;
    EXPECT_EQ(offer.supplies, c.supplies) << c.jemsUse;
  }
}

TEST(SuppliesRules, RegenerationCountsWholePeriodsAndStopsAtTheCap) {
  constexpr int64_t minute = 60'000;
  // 50 minutes give 25 periods, so a period is two minutes.
  EXPECT_EQ(ElapsedSupplyPeriods(50 * minute, 0), 25);
  EXPECT_EQ(ElapsedSupplyPeriods(kSupplyPeriodMs - 2, 0), 0);
  EXPECT_EQ(ElapsedSupplyPeriods(kSupplyPeriodMs - 1, 0), 1);  // a reading cut down by the clock
  EXPECT_EQ(ElapsedSupplyPeriods(0, 10 * minute), 0);          // stamp in the future
  // A balance already above the cap, such as 195, is kept, and negative periods take nothing away.
  const struct {
    int current;
    int64_t periods;
    int result;
  } cases[] = {{99, 25, 100}, {90, 5, 95}, {0, 1'000'000'000'000, 100}, {100, 5, 100}, {195, 3, 195},
               {50, 0, 50},   {50, -4, 50}};
  for (const auto& c : cases)
    EXPECT_EQ(CreditSupplies(c.current, c.periods), c.result) << c.current << "+" << c.periods;
}

}  // namespace
