#pragma once
// Level numbers and the map's button slots.
//
// A level is named on the map by its global number N (1-based): restaurant ceil(N / 40), level N mod 40
// (40 when that is 0). The map's buttons sit in fixed slots; each restaurant owns a row of slots:
//   slots   0..39  restaurant record 0      slots 120..179 record 2
//   slots  40..79  record 1                 slots 180..239 record 3
//   slots  80..119 and 300 on: no restaurant (always locked)
//   slots 240..299 record 4
// Slot s of a row shows the row's level s - first slot; only the first 40 slots of a row are levels.
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kLevelsPerRestaurant = 40;
inline constexpr int kMapSlotCount = 300;

// A level by restaurant and level within it, both 1-based.
struct LevelRef {
  int restaurant = 1;
  int level = 1;
  friend bool operator==(LevelRef, LevelRef) = default;
};

// The global number of a level: level + (restaurant - 1) x 40.
int GlobalLevelNumber(LevelRef level);
// The level a global number names (numbers below 1 name none).
std::optional<LevelRef> LevelOfGlobalNumber(int number);
// The level a level button's name names: the name must be a positive decimal number.
std::optional<LevelRef> LevelOfButtonName(std::string_view name);

// What a map slot shows.
struct MapSlot {
  int record = -1;     // restaurant record (0-based), -1 when the slot belongs to no restaurant
  int firstSlot = -1;  // first slot of that restaurant's row
  int offset = -1;     // slot - firstSlot: the level index (0-based) the slot shows
  bool isLevel() const { return record >= 0 && offset < kLevelsPerRestaurant; }
};
MapSlot MapSlotAt(int slot);
// The slot that shows a level, or -1 when no row holds it.
int SlotOfLevel(LevelRef level);
// First slot of a restaurant record's row, or -1 when the record has no row.
int FirstSlotOfRecord(int record);
// The name of the button at a slot: the global number of the level it shows, so that tapping it opens
// that very level; slots that show no level are named "Locked " + (slot + 1).
std::string LevelButtonName(int slot);
