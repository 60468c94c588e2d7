#include "game/map/Calculater.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Calculater, AddsTheValuesOfTheDishesItNames) {
  const struct {
    std::string input;
    int total;
  } cases[] = {
      {"0+7+1", 90},       // egg_bread 30, egg_bread_cheese 45, coffee 15
      {"37", 50},          // the last dish with a value
      {"16+16", 130},      // a dish twice counts twice
      {"38+7", 45},        // 38 has no design value
      {"07+7", 45},        // "07" is not written as a dish number
      {" 7+7 ", 0},        // blanks make a part count for nothing
      {"7+cake+-1+", 45},  // words, signs and empty parts add nothing
      {"", 0},
      {"99999999999+7", 45},  // out of range
  };
  for (const auto& c : cases) EXPECT_EQ(Calculater::Sum(c.input), c.total) << '"' << c.input << '"';
}

TEST(Calculater, EveryDishUpToThirtySevenHasAValueAndNoneAfter) {
  for (int n = 0; n < kOrderCount; ++n)
    EXPECT_EQ(Calculater::OrderValue(static_cast<Order>(n)).has_value(), n <= 37) << n;
  EXPECT_EQ(Calculater::OrderValue(Order::sausage_bread_cheese), 65);
  EXPECT_EQ(Calculater::OrderValue(Order::pratzel), 20);
}

}  // namespace
