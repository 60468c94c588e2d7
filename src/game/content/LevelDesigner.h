#pragma once
// The level designer: turns the design document (assets/design/levels.json) into the default game data
// (assets/GameData.json). The document holds what designers write by hand (restaurants, shops and
// prices, menus with the level each dish joins, required upgrades, the player's start, achievements)
// and the knobs of the difficulty curve; the designer generates every level from them: its customers
// and their dishes, time, target coins, hurry customers and extra missions.
//
// The output depends only on the document (its seed included), so the committed GameData.json can be
// regenerated and compared at any time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameData.h"

struct LevelDesignResult {
  std::optional<GameData> data;
  std::string error;  // set when the document cannot be used
};

// Reads the design document and generates the game data.
LevelDesignResult DesignGameData(std::string_view designText);

// The game data as the committed text: the saved-game fields in stored order, indented, ending in a
// newline.
std::string GameDataDocument(const GameData& data);

// One line per level of a restaurant (index from 0): customers, dishes, seconds, target and the coins
// its customers pay at the shipped upgrade levels; for designers tuning the curve.
std::vector<std::string> LevelCurveTable(const GameData& data, int restaurant);
