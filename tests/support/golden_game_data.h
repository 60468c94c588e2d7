#pragma once
// The saved-game fixture with every record and field given a value of its own, read into a tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files.h"
#include "engine/json_record.h"
#include "game/data/GameData.h"

namespace testing_support {

inline GameData GoldenGameData() {
  const auto text = engine::ReadFile(std::filesystem::path(EMBERFOLD_TEST_FIXTURES) / "data" / "golden_game_data.json");
  EXPECT_TRUE(text);
  GameData tree;
  EXPECT_TRUE(engine::json::Parse(text.value_or(""), tree));
  return tree;
}

}  // namespace testing_support
