#pragma once
// Fitting a saved game onto the default game data of this version: the copy rule of the migration, and
// the check that a saved game has the default data's shape.
#include <string>
#include <vector>

struct GameData;

// Copies the player's progress from `saved` onto `onto` (the default game data), index by index:
// per restaurant the upgrade levels of appliances and food items, each level's stars and tutorial flag,
// and the restaurant's unlockLevels, unlockAt, unlockOnStars and isUnlocked; the boosters and stats
// whole; each achievement whole. Every other field keeps the default data's value (level unlock flags,
// earned coins, targets, customers, prices, names). Entries of `saved` beyond the defaults' arrays are
// ignored and logged. An achievement whose stages are fewer than the default's gets the missing stages
// from the default, so its stage index stays inside its list.
void CopyProgress(const GameData& saved, GameData& onto);

// Every array of `saved` whose length differs from the same array of `defaults`, as readable lines
// ("restorent[0].eprisode has 2 entries, the default game data 4"); an achievement may hold more stages
// than the default (it is copied whole). Empty when the shapes match.
std::vector<std::string> ShapeDifferences(const GameData& saved, const GameData& defaults);

// How far a saved game has come, for choosing between two copies of it: stars, unlocked levels, then
// coins earned, coins held and experience. Compared in that order.
struct Progress {
  long stars = 0;
  long unlockedLevels = 0;  // the restaurants' unlockLevels (kept by the migration)
  long totalCoins = 0;
  long currentCoins = 0;
  long xp = 0;
  // clang-tidy 14 reads the 0 that a defaulted <=> compares with as a null pointer; there is none here.
  auto operator<=>(const Progress&) const = default;  // NOLINT(modernize-use-nullptr)
};
Progress ProgressOf(const GameData& data);
