// A damaged saved game never costs the player more than the damaged copy: it is kept aside, the store
// goes on from the newest good copy, and a clear line goes to the debug log.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/prefs.h"
#include "store_fixture.h"

namespace {

using namespace store_fixture;
using testing_support::TempDir;
using testing_support::TestRuntime;

class StoreRecoveryTest : public ::testing::Test {
 protected:
  // Two earlier sessions: the first saved xP 5, the second xP 6, so "GameData.json.bak" (refreshed at
  // the second session's first write) holds xP 5.
  void PlaySessionSavingXp() {
    for (int xp : {5, 6}) {
      TestRuntime session(folder.path(), 7);
      GameDataManager* store = StartStore(session, defaults);
      store->Change([&](GameData& d) { d.playerData.stats.xP = xp; });
    }
  }
  // Replaces the saved game of an install that is up to date (no migration due at the next start).
  void Damage(const std::string& bytes) {
    ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / "GameData.json", bytes));
    engine::PlayerPrefs::SetString("ApplicationCurrentVersion", engine::Application::version());
  }

  TempDir folder;
  GameData defaults = SmallDefaults();
};

TEST_F(StoreRecoveryTest, AnUnreadableSavedGameIsKeptAsideAndTheLastGoodCopyTakesOver) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"cut off", R"({"restorent":[{"shop":{"appliances":[)", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"root is an array", "[1,2,3]", "the document is not a JSON object"},
      {"root is a number", "42", "the document is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    PlaySessionSavingXp();

    TestRuntime runtime(folder.path(), 7);
    Damage(c.bytes);
    GameDataManager* store = StartStore(runtime, defaults);
    EXPECT_EQ(store->data.playerData.stats.xP, 5);
    EXPECT_EQ(ReadSavedGame(runtime), store->data);
    const auto aside = FilesStartingWith(runtime, "GameData.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), c.bytes);
    EXPECT_TRUE(runtime.logged(std::string("Saved game GameData.json cannot be read (") + c.reason +
                               "); kept a copy as " + aside[0].filename().string()));
    EXPECT_TRUE(runtime.logged("continuing from the last good copy GameData.json.bak"));
  }
}

TEST_F(StoreRecoveryTest, WithoutABackupTheDefaultGameDataTakesOver) {
  TestRuntime runtime(folder.path(), 7);
  Damage("{not json");
  GameDataManager* store = StartStore(runtime, defaults);
  EXPECT_EQ(store->data, defaults);
  EXPECT_EQ(ReadSavedGame(runtime), defaults);
  EXPECT_EQ(FilesStartingWith(runtime, "GameData.json.corrupt-").size(), 1u);
  EXPECT_TRUE(runtime.logged("continuing from the default game data"));
}

TEST_F(StoreRecoveryTest, DamageDuringASessionFallsBackToWhatTheStoreLastSaved) {
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* store = StartStore(runtime, defaults);
  store->data.playerData.stats.xP = 9;
  store->SaveJson();
  ASSERT_TRUE(store->FinishSaving());
  Damage("\x01garbage");

  store->LoadJson();
  EXPECT_EQ(store->data.playerData.stats.xP, 9);
  EXPECT_EQ(ReadSavedGame(runtime).playerData.stats.xP, 9);
  EXPECT_EQ(FilesStartingWith(runtime, "GameData.json.corrupt-").size(), 1u);
  EXPECT_TRUE(runtime.logged("continuing from the game data this session last saved or loaded"));
}

TEST_F(StoreRecoveryTest, ASavedGameWithShorterArraysIsRepairedOntoTheDefaults) {
  TestRuntime runtime(folder.path(), 7);
  GameData truncated = defaults;
  truncated.restorent.resize(1);
  truncated.restorent[0].eprisode.resize(1);
  truncated.restorent[0].eprisode[0].eprisodeStars = 3;
  truncated.restorent[0].eprisode[0].custmer.clear();
  truncated.restorent[0].shop.appliances[0].cookingSpeed = {6};
  truncated.restorent[0].shop.appliances[0].CurrentLevel = 2;
  truncated.restorent[0].unlockLevels = 2;
  truncated.playerData.stats.currentCoins = 77;
  truncated.playerData.achievements.resize(1);
  truncated.playerData.achievements[0].stage = 1;
  truncated.playerData.achievements[0].stage_targets.resize(1);
  const std::string original = engine::json::Dump(truncated);
  Damage(original);

  GameDataManager* store = StartStore(runtime, defaults);
  const GameData& data = store->data;
  // The shape is the default data's again, so no later index goes out of range ...
  ASSERT_EQ(data.restorent.size(), 2u);
  ASSERT_EQ(data.restorent[0].eprisode.size(), 3u);
  EXPECT_EQ(data.restorent[0].eprisode[0].custmer, defaults.restorent[0].eprisode[0].custmer);
  EXPECT_EQ(data.restorent[0].shop.appliances[0].cookingSpeed, (std::vector<int>{6, 5, 4}));
  ASSERT_EQ(data.playerData.achievements.size(), 2u);
  EXPECT_EQ(data.playerData.achievements[0].stage_targets, defaults.playerData.achievements[0].stage_targets);
  // ... and the progress the file held is kept.
  EXPECT_EQ(data.restorent[0].eprisode[0].eprisodeStars, 3);
  EXPECT_EQ(data.restorent[0].shop.appliances[0].CurrentLevel, 2);
  EXPECT_EQ(data.restorent[0].unlockLevels, 2);
  EXPECT_EQ(data.playerData.stats.currentCoins, 77);
  EXPECT_EQ(data.playerData.achievements[0].stage, 1);

  EXPECT_EQ(ReadSavedGame(runtime), data);
  const auto aside = FilesStartingWith(runtime, "GameData.json.before-repair-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadText(aside[0]), original);
  EXPECT_TRUE(runtime.logged("Saved game: restorent has 1 entries, the default game data 2"));
  EXPECT_TRUE(runtime.logged("restorent[0].shop.appliances[0].cookingSpeed has 1 entries, the default game data 3"));
  EXPECT_TRUE(runtime.logged("does not match the default game data"));

  // Repaired once: the next reload finds a sound document.
  store->LoadJson();
  EXPECT_EQ(FilesStartingWith(runtime, "GameData.json.before-repair-").size(), 1u);
}

TEST_F(StoreRecoveryTest, ASavedGameWithLongerArraysHasTheExtrasIgnored) {
  TestRuntime runtime(folder.path(), 7);
  GameData longer = defaults;
  longer.restorent[1].eprisode.push_back(longer.restorent[1].eprisode[0]);
  longer.restorent[1].eprisode[0].eprisodeStars = 1;
  Damage(engine::json::Dump(longer));

  GameDataManager* store = StartStore(runtime, defaults);
  EXPECT_EQ(store->data.restorent[1].eprisode.size(), 3u);
  EXPECT_EQ(store->data.restorent[1].eprisode[0].eprisodeStars, 1);
  EXPECT_TRUE(
      runtime.logged("restorent[1].eprisode has 4 entries, the default game data 3; the extra entries are ignored"));
  EXPECT_EQ(FilesStartingWith(runtime, "GameData.json.before-repair-").size(), 1u);
}

TEST_F(StoreRecoveryTest, AFailedSaveLeavesThePreviousDocumentIntact) {
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* store = StartStore(runtime, defaults);
  const std::string before = SavedText(runtime);
  // A directory where the save's temporary file goes makes the write fail, as a full disk would.
  std::filesystem::create_directory(folder.path() / "GameData.json.tmp");

  store->Change([](GameData& d) { d.playerData.stats.xP = 3; });
  EXPECT_FALSE(store->FinishSaving());
  EXPECT_EQ(ReadText(SavedGamePath(runtime)), before);
  EXPECT_TRUE(runtime.logged("Could not save GameData.json"));
  // The session keeps what the player did; the next save that lands writes it.
  store->LoadJson();
  EXPECT_EQ(store->data.playerData.stats.xP, 3);
  std::filesystem::remove(folder.path() / "GameData.json.tmp");
  store->Change([](GameData& d) { d.playerData.stats.xP += 1; });
  EXPECT_TRUE(store->FinishSaving());
  EXPECT_EQ(ReadSavedGame(runtime).playerData.stats.xP, 4);
}

// The reload parses the file only when someone else changed it: fields changed in memory without a
// save never survive a reload, and a change made elsewhere is read.
TEST_F(StoreRecoveryTest, AReloadReturnsTheLastSaveOrWhatSomeoneElseWrote) {
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* store = StartStore(runtime, defaults);
  store->data.playerData.stats.xP = 10;
  store->SaveJson();
  store->data.playerData.stats.xP = 11;  // not saved
  store->data.restorent[1].eprisode[2].custmer[1].orders = {Order::coffee, Order::cake};
  store->LoadJson();
  EXPECT_EQ(store->data.playerData.stats.xP, 10);
  EXPECT_EQ(store->data.restorent[1].eprisode[2].custmer, defaults.restorent[1].eprisode[2].custmer);
  ASSERT_TRUE(store->FinishSaving());

  GameData elsewhere = store->data;
  elsewhere.playerData.stats.xP = 20;  // same length of text, other content
  ASSERT_TRUE(engine::WriteFileAtomically(SavedGamePath(runtime), engine::json::Dump(elsewhere)));
  store->LoadJson();
  EXPECT_EQ(store->data.playerData.stats.xP, 20);
}

// A change of the counters alone saves like any change: what was changed behind the store's back is
// thrown away first, a reload and the file return the change, also one made while the worker writes.
TEST_F(StoreRecoveryTest, ACounterChangeIsSavedLikeAnyChange) {
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* store = StartStore(runtime, defaults);
  for (int round = 1; round <= 3; ++round) {
    store->data.playerData.stats.xP += 100;  // neither is saved
    store->data.restorent[0].name = "Renamed";
    store->ChangeStats([](Stats& stats) { stats.xP += 1; });
    EXPECT_EQ(store->data.restorent[0].name, "Restaurant 1") << round;
    store->LoadJson();
    EXPECT_EQ(store->data.playerData.stats.xP, round);
    if (round == 2) store->Flush();  // the next change is made while the worker holds this document
  }
  ASSERT_TRUE(store->FinishSaving());
  EXPECT_TRUE(ReadSavedGame(runtime) == store->data);
  EXPECT_EQ(ReadSavedGame(runtime).playerData.stats.xP, 3);
}

// Saves are coalesced: many changes make one write, landing after the coalescing wait (or at once on a
// flush), and the backup keeps the document the session started with.
TEST_F(StoreRecoveryTest, ChangesAreCoalescedAndTheBackupIsRefreshedOncePerSession) {
  {
    TestRuntime first(folder.path(), 7);
    StartStore(first, defaults)->Change([](GameData& d) { d.playerData.stats.xP = 1; });
  }
  const std::string sessionStart = ReadText(folder.path() / "GameData.json");
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* store = StartStore(runtime, defaults);
  const long writesBefore = store->saveStats().writes;
  for (int step = 0; step < 50; ++step) {
    store->Change([](GameData& d) { d.playerData.stats.xP += 1; });
    runtime.frame();
  }
  EXPECT_EQ(store->saveStats().writes, writesBefore) << "a write started before the coalescing wait";
  EXPECT_EQ(ReadText(SavedGamePath(runtime)), sessionStart);
  store->Flush();
  ASSERT_TRUE(store->FinishSaving());
  EXPECT_EQ(store->saveStats().writes, writesBefore + 1);
  EXPECT_EQ(ReadSavedGame(runtime).playerData.stats.xP, 51);
  EXPECT_EQ(ReadText(folder.path() / "GameData.json.bak"), sessionStart);

  // Without a flush the write starts once the change has waited kCoalesceSeconds of wall-clock time.
  store->Change([](GameData& d) { d.playerData.stats.xP += 1; });
  const auto start = std::chrono::steady_clock::now();
  while (store->saveStats().writes == writesBefore + 1 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
    runtime.frame();
  EXPECT_EQ(store->saveStats().writes, writesBefore + 2) << "no write within a second of the change";
  ASSERT_TRUE(store->FinishSaving());
  EXPECT_EQ(ReadSavedGame(runtime).playerData.stats.xP, 52);
  EXPECT_EQ(ReadText(folder.path() / "GameData.json.bak"), sessionStart) << "the backup was refreshed again";
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "GameData.json.tmp"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "GameData.json.bak.tmp"));
}

// Saves made while the worker writes go into the store's other tree and are written next; the tree the
// worker holds is not touched (the thread sanitizer build runs this too).
TEST_F(StoreRecoveryTest, ChangesDuringAWriteAreWrittenNext) {
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* store = StartStore(runtime, defaults);
  for (int round = 0; round < 3; ++round) {
    store->Change([](GameData& d) { d.playerData.stats.xP += 10; });
    store->Flush();  // the worker now holds this document
    for (int step = 0; step < 3; ++step) store->Change([](GameData& d) { d.playerData.stats.xP += 1; });
  }
  EXPECT_EQ(store->data.playerData.stats.xP, 39);
  ASSERT_TRUE(store->FinishSaving());
  EXPECT_EQ(ReadSavedGame(runtime).playerData.stats.xP, 39);
}

// Pausing or losing focus starts the write at once.
TEST_F(StoreRecoveryTest, PauseAndFocusLossWriteAtOnce) {
  for (const bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "pause" : "focus loss");
    TestRuntime runtime(folder.path(), 7);
    GameDataManager* store = StartStore(runtime, defaults);
    store->FinishSaving();
    const long writes = store->saveStats().writes;
    store->Change([](GameData& d) { d.playerData.stats.xP += 1; });
    if (pause)
      runtime.runtime().SetApplicationPause(true);
    else
      runtime.runtime().SetApplicationFocus(false);
    EXPECT_EQ(store->saveStats().writes, writes + 1);
  }
}

}  // namespace
