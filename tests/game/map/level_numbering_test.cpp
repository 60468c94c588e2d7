/*
 * Checks the conversions between a level button's name, its restaurant and level, and its slot on
 * the map. Names count on through the restaurants, 40 levels each, so "41" is level 1 of
 * restaurant 2. Slots also include locked places without a number, which is why slot 120 carries
 * the name "81". Tables fix the edges, then a walk over the slots checks that the conversions
 * agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/map/LevelNumbering.h"

namespace {

TEST(LevelNumbering, ButtonNamesOpenTheirRestaurantAndLevel) {
  const struct {
    std::string name;
    LevelRef level;
  } cases[] = {{"1", {1, 1}}, {"40", {1, 40}}, {"41", {2, 1}}, {"80", {2, 40}}, {"81", {3, 1}}, {"200", {5, 40}}};
  for (const auto& c : cases) {
    const auto level = LevelOfButtonName(c.name);
    ASSERT_TRUE(level) << c.name;
    EXPECT_EQ(*level, c.level) << c.name;
    EXPECT_EQ(GlobalLevelNumber(*level), std::stoi(c.name));
  }
}

TEST(LevelNumbering, NamesThatAreNoLevelNumberOpenNothing) {
  for (const char* name : {"", "0", "-3", "4a", "Locked 81", "99999999999"})
    EXPECT_FALSE(LevelOfButtonName(name)) << name;
}

TEST(LevelNumbering, SlotTableRowsAndTheAlwaysLockedSlots) {
  const struct {
    int slot;
    int record;
    int offset;
    bool isLevel;
  } cases[] = {{0, 0, 0, true},      {39, 0, 39, true}, {40, 1, 0, true},    {79, 1, 39, true},   {80, -1, -1, false},
               {119, -1, -1, false}, {120, 2, 0, true}, {159, 2, 39, true},  {160, 2, 40, false}, {180, 3, 0, true},
               {239, 3, 59, false},  {240, 4, 0, true}, {299, 4, 59, false}, {300, -1, -1, false}};
  // Slots 80 to 119 belong to no record. From slot 120 a record spans 60 slots, of which the first
  // 40 are levels: slot 160 has record 2 but offset 40.
  for (const auto& c : cases) {
    const MapSlot s = MapSlotAt(c.slot);
    EXPECT_EQ(s.record, c.record) << c.slot;
    EXPECT_EQ(s.offset, c.offset) << c.slot;
    EXPECT_EQ(s.isLevel(), c.isLevel) << c.slot;
  }
}

// The three views of a slot agree: the button's name opens the level the slot table shows there, and
// the restart path finds that slot again from the level.
TEST(LevelNumbering, ButtonNameSlotTableAndRestartSlotAgreeForEverySlot) {
  int levels = 0;
  for (int slot = 0; slot < kMapSlotCount; ++slot) {
    const MapSlot s = MapSlotAt(slot);
    const std::string name = LevelButtonName(slot);
    const auto level = LevelOfButtonName(name);
    if (!s.isLevel()) {
      EXPECT_FALSE(level) << slot << " " << name;
      continue;
    }
    ++levels;
    ASSERT_TRUE(level) << slot;
    EXPECT_EQ(*level, (LevelRef{s.record + 1, s.offset + 1})) << slot;
    EXPECT_EQ(SlotOfLevel(*level), slot) << name;
  }
  // Without this count, a slot table that locked everything would pass the loop.
  EXPECT_EQ(levels, 5 * kLevelsPerRestaurant);
  EXPECT_EQ(LevelButtonName(120), "81");
  EXPECT_EQ(SlotOfLevel({6, 1}), -1);
  EXPECT_EQ(SlotOfLevel({1, 41}), -1);
}

}  // namespace
