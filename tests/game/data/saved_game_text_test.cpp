// The saved game's text made from the texts of shops and levels that have not changed since the last dump.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "game/data/GameData.h"
#include "game/data/SavedGameText.h"
#include "support/golden_game_data.h"

namespace {

// One text keeper through a run of saves, each changing the tree the last one left: every text is the
// plain dump of its tree, so a text kept past its part's change fails here.
TEST(SavedGameText, EachSaveIsThePlainDumpOfItsTree) {
  GameData tree = testing_support::GoldenGameData();
  ASSERT_GE(tree.restorent.size(), 1u);
  tree.restorent.push_back(tree.restorent.front());  // two restaurants alike: each keeps its own text
  const std::vector<std::pair<const char*, std::function<void(GameData&)>>> saves = {
      {"first save", [](GameData&) {}},
      {"nothing changed", [](GameData&) {}},
      {"a counter", [](GameData& t) { t.playerData.stats.currentCoins += 7; }},
      {"a level's stars", [](GameData& t) { t.restorent[0].eprisode[0].eprisodeStars += 1; }},
      {"the last restaurant's level",
       [](GameData& t) { t.restorent.back().eprisode.back().custmer.front().time += 3; }},
      {"a shop item", [](GameData& t) { t.restorent[0].shop.foodItems[0].CurrentLevel += 1; }},
      {"a restaurant's own field", [](GameData& t) { t.restorent[0].unlockLevels += 1; }},
      {"a level more", [](GameData& t) { t.restorent[0].eprisode.push_back(t.restorent[0].eprisode.back()); }},
      {"two levels fewer", [](GameData& t) { t.restorent[0].eprisode.resize(t.restorent[0].eprisode.size() - 2); }},
      {"a name with an escape", [](GameData& t) { t.restorent[0].name = "Caf\"e\n"; }},
      {"a restaurant more", [](GameData& t) { t.restorent.push_back(t.restorent[0]); }},
      {"two restaurants fewer", [](GameData& t) { t.restorent.resize(t.restorent.size() - 2); }},
      {"the first one changed back",
       [](GameData& t) { t.restorent[0] = testing_support::GoldenGameData().restorent[0]; }},
      {"no restaurants", [](GameData& t) { t.restorent.clear(); }},
      {"the whole tree again", [](GameData& t) { t = testing_support::GoldenGameData(); }},
  };
  SavedGameText texts;
  for (const auto& [what, change] : saves) {
    change(tree);
    std::string out;
    texts.DumpTo(out, tree);
    EXPECT_EQ(out, engine::json::Dump(tree)) << what;
  }
}

}  // namespace
