/*
 * Converts between a level's restaurant and number, its global number and its map slot. Slot work
 * goes through one table of rows, while global numbers are pure arithmetic on 40 levels per
 * restaurant. Naming a button and reading the name back must stay inverses, or a tap opens another
 * level.
 */
#include "game/map/LevelNumbering.h"

#include <array>
#include <charconv>

namespace {
struct Row {
  int firstSlot;
  int length;
};
// Rows by restaurant record.
constexpr std::array<Row, 5> kRows = {{{0, 40}, {40, 40}, {120, 60}, {180, 60}, {240, 60}}};
}  // namespace

int GlobalLevelNumber(LevelRef level) {
  return level.level + (level.restaurant - 1) * kLevelsPerRestaurant;
}

std::optional<LevelRef> LevelOfGlobalNumber(int number) {
  if (number < 1) return std::nullopt;
  // Number 80 leaves 0, so it is level 40 of restaurant 80 / 40 = 2; 81 leaves 1 and rounds up to
  // restaurant 3.
  const int withinRestaurant = number % kLevelsPerRestaurant;
  return LevelRef{number / kLevelsPerRestaurant + (withinRestaurant != 0 ? 1 : 0),
                  withinRestaurant != 0 ? withinRestaurant : kLevelsPerRestaurant};
}

std::optional<LevelRef> LevelOfButtonName(std::string_view name) {
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // Trailing characters, as in "12a", leave end short of the name's end and are refused, as is
  // overflow.
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return LevelOfGlobalNumber(number);
}

MapSlot MapSlotAt(int slot) {
  for (int record = 0; record < static_cast<int>(kRows.size()); ++record) {
    const Row& row = kRows[static_cast<size_t>(record)];
    if (slot >= row.firstSlot && slot < row.firstSlot + row.length)
      return {record, row.firstSlot, slot - row.firstSlot};
  }
  return {};
}

int FirstSlotOfRecord(int record) {
  if (record < 0 || record >= static_cast<int>(kRows.size())) return -1;
  return kRows[static_cast<size_t>(record)].firstSlot;
}

int SlotOfLevel(LevelRef level) {
  const int first = FirstSlotOfRecord(level.restaurant - 1);
  if (first < 0 || level.level < 1 || level.level > kLevelsPerRestaurant) return -1;
  return first + level.level - 1;
}

std::string LevelButtonName(int slot) {
  const MapSlot s = MapSlotAt(slot);
  if (!s.isLevel()) return "Locked " + std::to_string(slot + 1);
  return std::to_string(GlobalLevelNumber({s.record + 1, s.offset + 1}));
}
