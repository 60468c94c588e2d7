/*
 * Checks the time texts: parts are padded to two characters, sign included, and longer ones stay
 * whole; -125 s splits into -2 and -5 and reads "-2:-5".
 */
#include <gtest/gtest.h>

#include "game/level/TimeText.h"

namespace {

TEST(TimeText, MinutesAndSecondsHaveAtLeastTwoDigitsEach) {
  const struct {
    int totalSeconds;
    const char* text;
  } cases[] = {{0, "00:00"},   {5, "00:05"},     {59, "00:59"}, {60, "01:00"},
               {125, "02:05"}, {6000, "100:00"}, {-5, "00:-5"}, {-125, "-2:-5"}};
  for (const auto& c : cases) EXPECT_EQ(TimeTextOfSeconds(c.totalSeconds), c.text) << c.totalSeconds;
  EXPECT_EQ(TimeText(0, 7), "00:07");
  EXPECT_EQ(TimeText(-12, 30), "-12:30");
  EXPECT_EQ(TimeText(1, 150), "01:150");
}

}  // namespace
