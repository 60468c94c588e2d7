// Bad saved games and preference files the other tests do not cover: huge files, and values of the wrong
// type or beyond their range. The game goes on and loses nothing that was sound.
#include <gtest/gtest.h>

#include <string>

#include "../game/data/store_fixture.h"
#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/prefs.h"
#include "engine/runtime_state.h"
#include "game/data/GameData.h"
#include "game/data/GameDataManager.h"

namespace {

using namespace store_fixture;
using testing_support::TempDir;
using testing_support::TestRuntime;

constexpr size_t kHuge = 8u << 20;  // 8 MiB, far beyond any saved game

// Starts the store on `bytes` as the saved game of an up-to-date install.
GameDataManager* StartOn(TestRuntime& runtime, const std::string& bytes, const GameData& defaults) {
  EXPECT_TRUE(engine::WriteFileAtomically(SavedGamePath(runtime), bytes, nullptr, false));
  engine::PlayerPrefs::SetString("ApplicationCurrentVersion", engine::Application::version());
  return StartStore(runtime, defaults);
}

TEST(BadSavedGame, HugeFilesAreReadOrKeptAsideLikeAnyOther) {
  const GameData defaults = SmallDefaults();
  GameData progress = defaults;
  progress.playerData.stats.xP = 42;
  std::string padded = engine::json::Dump(progress);
  padded.insert(padded.size() - 1, ",\"padding\":\"" + std::string(kHuge, 'x') + "\"");

  struct Case {
    const char* name;
    std::string bytes;
    int xP;          // what the game goes on with
    bool keptAside;  // the file was copied aside as unreadable
  };
  const Case cases[] = {
      {"huge but sound, an unknown key", padded, 42, false},
      {"huge garbage, nested deep", std::string(kHuge, '{'), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime runtime;
    GameDataManager* store = StartOn(runtime, c.bytes, defaults);
    EXPECT_EQ(store->data.playerData.stats.xP, c.xP);
    EXPECT_EQ(FilesStartingWith(runtime, "GameData.json.corrupt-").size(), c.keptAside ? 1u : 0u);
    EXPECT_EQ(runtime.logged("cannot be read (nested more than 64 levels deep)"), c.keptAside);
  }
}

TEST(BadSavedGame, WrongTypesAndNumbersBeyondTheirFieldKeepTheDefaultAndNameTheField) {
  const GameData defaults = SmallDefaults();
  struct Case {
    const char* field;    // as the warning names it
    const char* pointer;  // where the bad value goes in the saved game
    const char* value;
  };
  const Case cases[] = {
      {"playerData.stats.xP", "/playerData/stats/xP", "1e30"},
      {"playerData.stats.currentCoins", "/playerData/stats/currentCoins", "2147483648"},
      {"playerData.stats.currentJems", "/playerData/stats/currentJems", "\"many\""},
      {"restorent[0].eprisode[0].eprisodeTime", "/restorent/0/eprisode/0/eprisodeTime", "1e39"},
      {"restorent[0].eprisode[0].levelExtraMission", "/restorent/0/eprisode/0/levelExtraMission", "9"},
      {"restorent[0].isUnlocked", "/restorent/0/isUnlocked", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const nlohmann::json::json_pointer pointer(c.pointer);
    nlohmann::json document = nlohmann::json::parse(engine::json::Dump(defaults));
    document[pointer] = nlohmann::json::parse(c.value);
    // The field reads as if the key were missing: the record's own default.
    nlohmann::json withoutKey = document;
    withoutKey[pointer.parent_pointer()].erase(pointer.back());
    GameData expected;
    ASSERT_TRUE(engine::json::Parse(withoutKey.dump(), expected));
    TestRuntime runtime;
    GameDataManager* store = StartOn(runtime, document.dump(), defaults);
    EXPECT_EQ(store->data, expected);
    EXPECT_TRUE(runtime.logged(std::string("JSON field ") + c.field + ": ")) << c.field;
    EXPECT_EQ(ReadSavedGame(runtime), store->data) << "the saved game is not what the game goes on with";
  }
}

// A customer with more dishes than fit (a hand-edited file) is level design the saved game cannot change:
// the file is kept aside and repaired onto the default game data, and the warning names the list.
TEST(BadSavedGame, ACustomerWithMoreDishesThanFitTakesTheDefaultGameData) {
  const GameData defaults = SmallDefaults();
  GameData progress = defaults;
  progress.playerData.stats.xP = 42;
  nlohmann::json document = nlohmann::json::parse(engine::json::Dump(progress));
  document["restorent"][0]["eprisode"][1]["custmer"][1]["orders"] = {1, 0, 1, 0};
  TestRuntime runtime;
  GameDataManager* store = StartOn(runtime, document.dump(), defaults);
  EXPECT_EQ(store->data, progress);
  EXPECT_TRUE(runtime.logged(
      "JSON field restorent[0].eprisode[1].custmer[1].orders: an array of 4 entries where at most 3 fit"));
  EXPECT_EQ(FilesStartingWith(runtime, "GameData.json.before-repair-").size(), 1u);
  EXPECT_EQ(ReadSavedGame(runtime), store->data);
}

// A newer version may ship an achievement with fewer stages; the player's longer list is kept whole and
// is no reason to repair the saved game again at every launch.
TEST(BadSavedGame, AnAchievementWithMoreStagesThanTheDefaultsIsKeptAsItIs) {
  const GameData defaults = SmallDefaults();
  GameData saved = defaults;
  saved.playerData.achievements[0].stage_targets.push_back(Stage_targets{500, 20});
  saved.playerData.achievements[0].stage = 3;
  TempDir folder;
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    TestRuntime runtime(folder.path(), 7);
    GameDataManager* store =
        launch == 0 ? StartOn(runtime, engine::json::Dump(saved), defaults) : StartStore(runtime, defaults);
    EXPECT_EQ(store->data, saved);
    EXPECT_TRUE(FilesStartingWith(runtime, "GameData.json.before-repair-").empty());
  }
}

TEST(BadPreferences, EntriesOfTheWrongShapeAreIgnoredAndTheRestKept) {
  TempDir folder;
  const std::string huge(kHuge, 'v');
  ASSERT_TRUE(engine::WriteFileAtomically(
      folder.path() / "prefs.json",
      R"({"SoundVolume":{"type":"float","value":0.5},"RateUsCount":{"type":"int","value":"three"},)"
      R"("Big":{"type":"int","value":4294967296},"Huge":{"type":"float","value":1e39},"Odd":{"type":"bool","value":true},"Bare":7,)"
      R"("Long":{"type":"string","value":")" +
          huge + R"("}})"));
  TestRuntime runtime(folder.path(), 7);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundVolume"), 0.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Long").size(), huge.size());
  for (const char* key : {"RateUsCount", "Big", "Huge", "Odd", "Bare"}) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(runtime.logged(std::string("Preference ") + key)) << key;
  }
}

}  // namespace
