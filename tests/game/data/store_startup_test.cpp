// Start-up of the data store: create on first start, migrate when the app's version changes, load.
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/prefs.h"
#include "game/data/GameManager.h"
#include "store_fixture.h"

namespace {

using namespace store_fixture;
using testing_support::TempDir;
using testing_support::TestRuntime;

// The tests read this key as the mark of a finished migration: a start that only creates the
// document leaves it unset.
constexpr const char* kVersionKey = "ApplicationCurrentVersion";

class StoreStartupTest : public ::testing::Test {
 protected:
  TempDir folder;  // survives the runtimes below: each runtime is one start of the app
  // The size checks further down rely on this tree having two restaurants, with three levels in
  // the first.
  GameData defaults = SmallDefaults();
};

// Three starts share one folder, each in its own scope so that one runtime is gone before the next
// begins. The app's version is the same throughout: the second start migrates because the first
// left no version key, and the third finds the key in place and does nothing.
TEST_F(StoreStartupTest, FirstStartCreatesTheDocumentAndTheSecondMigratesOnce) {
  {
    TestRuntime first(folder.path(), 7);
    GameDataManager* store = StartStore(first, defaults);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->data, defaults);
    EXPECT_EQ(SavedText(first), engine::json::Dump(defaults));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kVersionKey));
    EXPECT_FALSE(first.logged("migrated"));

    store->LoadJson();
    // The two edits show both outcomes at the next start: xP is progress and gets copied, while
    // the unlock flag is design data and falls back to the default.
    store->data.playerData.stats.xP = 40;
    store->data.restorent[0].eprisode[1].isUnlocked = true;
    store->SaveJson();
  }
  {
    TestRuntime second(folder.path(), 7);
    GameDataManager* store = StartStore(second, defaults);
    EXPECT_EQ(second.countLogged("migrated to version " + engine::Application::version()), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(kVersionKey), engine::Application::version());
    // Copied progress stays; a level's unlock flag comes from the defaults again.
    EXPECT_EQ(store->data.playerData.stats.xP, 40);
    EXPECT_FALSE(store->data.restorent[0].eprisode[1].isUnlocked);
    // Compares file with memory, so a migration that changed only the tree in memory would fail
    // here.
    EXPECT_EQ(ReadSavedGame(second), store->data);
  }
  {
    TestRuntime third(folder.path(), 7);
    GameDataManager* store = StartStore(third, defaults);
    EXPECT_FALSE(third.logged("migrated"));
    EXPECT_EQ(store->data.playerData.stats.xP, 40);
  }
}

// The expected tree starts from the new defaults and takes over just the fields that migration
// copies. Comparing whole trees then catches a field copied by mistake as well as one that was
// forgotten.
TEST_F(StoreStartupTest, AnOlderDocumentKeepsTheProgressAndTakesEverythingElseFromTheNewDefaults) {
  // The older version had one restaurant of two levels and one achievement, with other texts.
  GameData old = SmallDefaults();
  old.restorent.resize(1);
  old.restorent[0].eprisode.resize(2);
  old.playerData.achievements.resize(1);
  // This reference points into the vector, so old.restorent must not grow while it is in use;
  // growing can move the elements and leave it dangling.
  Resturant& was = old.restorent[0];
  was.discription = "Old description";
  was.unlockAt = "Old unlock text";
  was.unlockOnStars = 4;
  was.unlockLevels = 2;
  was.shop.appliances[1].CurrentLevel = 3;
  was.shop.foodItems[0].CurrentLevel = 2;
  was.eprisode[0].eprisodeStars = 3;
  was.eprisode[0].isTutorialCompleted = true;
  // Earned coins, target and the next level's unlock flag are set to values that must not survive;
  // none of them is carried into the expected tree.
  was.eprisode[0].eprisodeEarnedCoins = 180;
  was.eprisode[0].targetCoins = 60;
  was.eprisode[1].isUnlocked = true;
  old.playerData.bosters = {2, 0, 1, 0, 4};
  old.playerData.stats.currentCoins = 999;
  old.playerData.stats.totalStars = 3;
  old.playerData.achievements[0] = Achievement{"Old name", "served", 1, 0, 1, {{10, 2}, {50, 5}, {200, 10}}};

  TestRuntime runtime(folder.path(), 7);
  ASSERT_TRUE(engine::WriteFileAtomically(SavedGamePath(runtime), engine::json::Dump(old)));
  // Has to be written before StartStore and has to differ from the running version, or the start
  // would find nothing to migrate.
  engine::PlayerPrefs::SetString(kVersionKey, "0.0.9");

  GameDataManager* store = StartStore(runtime, defaults);
  // The document as it was read stays available in oldData after the migration.
  EXPECT_EQ(store->oldData, old);
  GameData expected = defaults;
  Resturant& now = expected.restorent[0];
  now.unlockAt = "Old unlock text";
  now.unlockOnStars = 4;
  now.unlockLevels = 2;
  now.shop.appliances[1].CurrentLevel = 3;
  now.shop.foodItems[0].CurrentLevel = 2;
  now.eprisode[0].eprisodeStars = 3;
  now.eprisode[0].isTutorialCompleted = true;
  expected.playerData.bosters = old.playerData.bosters;
  expected.playerData.stats = old.playerData.stats;
  // An achievement is taken over whole, old name included, whereas a restaurant is merged field by
  // field.
  expected.playerData.achievements[0] = old.playerData.achievements[0];
  // Everything else (earned coins, targets, level unlock flags, descriptions, the new restaurant and
  // achievement) is the new default data.
  EXPECT_EQ(store->data, expected);
  EXPECT_EQ(ReadSavedGame(runtime), expected);
  EXPECT_EQ(engine::PlayerPrefs::GetString(kVersionKey), engine::Application::version());
}

TEST_F(StoreStartupTest, AnOlderDocumentWithMoreEntriesThanTheDefaultsHasTheExtrasIgnored) {
  GameData old = SmallDefaults();
  // This copy is made before the extra level is added, so only the first restaurant ends up with
  // four levels. Passing push_back an element of the same vector is allowed, even when it
  // reallocates.
  old.restorent.push_back(old.restorent[0]);
  old.restorent[0].eprisode.push_back(old.restorent[0].eprisode[0]);
  // Index 2 is the last level that the defaults also have, so its stars must still be copied
  // although an extra entry follows it.
  old.restorent[0].eprisode[2].eprisodeStars = 2;
  TestRuntime runtime(folder.path(), 7);
  ASSERT_TRUE(engine::WriteFileAtomically(SavedGamePath(runtime), engine::json::Dump(old)));

  GameDataManager* store = StartStore(runtime, defaults);
  EXPECT_EQ(store->data.restorent.size(), 2u);
  EXPECT_EQ(store->data.restorent[0].eprisode.size(), 3u);
  EXPECT_EQ(store->data.restorent[0].eprisode[2].eprisodeStars, 2);
  EXPECT_TRUE(runtime.logged("restorent has 3 entries, the default game data 2; the extra entries are ignored"));
  EXPECT_TRUE(runtime.logged("restorent[0].eprisode has 4 entries, the default game data 3"));
}

TEST_F(StoreStartupTest, TestingMigratesAtEveryStartOnceThereIsADocument) {
  {
    TestRuntime first(folder.path(), 7);
    StartStore(first, defaults, /*testing=*/true);
    EXPECT_TRUE(first.logged("Testing is set but there is no saved game to migrate yet; creating GameData.json"));
    EXPECT_FALSE(first.logged("migrated"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kVersionKey));
  }
  // The second pass is the telling one: without the testing flag, the start after a migration does
  // not migrate again.
  for (int start = 0; start < 2; ++start) {
    TestRuntime again(folder.path(), 7);
    StartStore(again, defaults, /*testing=*/true);
    // The loop begins with the app's second start, so start 0 is reported as "start 2".
    EXPECT_EQ(again.countLogged("migrated to version"), 1) << "start " << start + 2;
  }
}

TEST_F(StoreStartupTest, AStoreInALaterSceneRemovesItselfAndTheFirstKeepsItsTree) {
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* first = StartStore(runtime, defaults);
  // Since this value is never saved, reading the file again would lose it.
  first->data.playerData.stats.xP = 12;  // in memory only

  // One restaurant against the first store's two: the size check below fails if this tree replaces
  // the live one.
  GameData other = SmallDefaults();
  other.restorent.resize(1);
  GameDataManager* live = StartStore(runtime, other, false, /*buildIndex=*/2);
  // A frame passes before the scenes are searched, which leaves time for the second store's node
  // to go.
  runtime.frame();
  EXPECT_EQ(live, first);
  EXPECT_EQ(live->data.playerData.stats.xP, 12);
  EXPECT_EQ(live->data.restorent.size(), 2u);
  EXPECT_EQ(runtime.runtime().activeScene()->Find("GameDataManager"), nullptr);
  EXPECT_EQ(runtime.runtime().persistentScene()->Find("GameDataManager"), first->node());
}

// A store whose scene data is empty falls back to the "GameData" text resource, which the test
// parses itself for the comparison.
TEST_F(StoreStartupTest, EmptySceneDataStartsFromTheShippedDefaultGameData) {
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* store = StartStore(runtime, GameData{});
  GameData shipped;
  ASSERT_TRUE(engine::json::Parse(*engine::Resources::LoadText("GameData"), shipped));
  EXPECT_EQ(store->data, shipped);
  EXPECT_EQ(store->defaultData(), shipped);
}

// Without the design data (a broken install) the saved game is neither migrated nor repaired onto an
// empty tree, and no empty document is created.
TEST_F(StoreStartupTest, MissingDefaultGameDataNeverShrinksTheSavedGame) {
  // An empty folder stands in for the assets, so the default game data cannot be loaded.
  TempDir noAssets;
  engine::RuntimeOptions options = testing_support::TestOptions(folder.path());
  options.assetsDir = noAssets.path();
  {
    engine::Runtime runtime(options);
    engine::SceneManager::RegisterScene(1, "Loading", [](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
    });
    engine::SceneManager::LoadScene(1);
    runtime.Tick(1.0 / 60);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "GameData.json"));
  }
  GameData saved = defaults;
  saved.playerData.stats.xP = 33;
  const std::string text = engine::json::Dump(saved);
  ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / "GameData.json", text));
  {
    engine::Runtime runtime(options);
    engine::SceneManager::RegisterScene(1, "Loading", [](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
    });
    engine::SceneManager::LoadScene(1);
    runtime.Tick(1.0 / 60);
    EXPECT_EQ(GameDataManager::Instance()->data, saved);
    // Compares the raw text, so a dropped field or another layout counts as a change too.
    EXPECT_EQ(ReadText(folder.path() / "GameData.json"), text);
    // With the key still unset, a later start that does have the design data can migrate.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kVersionKey));
  }
}

TEST(GameManagerSession, StartsAtTheFirstRestaurantAndLevelWithEveryFlagOff) {
  // GameManager outlives a single test, so the values are made wrong first; otherwise a reset that
  // did nothing could pass.
  GameManager::Instance().CurrentRestorent = 3;
  GameManager::Instance().restartData.isRestart = true;
  GameManager::ResetSession();
  const GameManager& session = GameManager::Instance();
  EXPECT_EQ(session.CurrentRestorent, 1);
  EXPECT_EQ(session.CurrentLevel, 1);
  EXPECT_FALSE(session.isInTutorial || session.isGameComplete || session.isNoBurnBoostActive ||
               session.isNoAngeryBoostActive || session.isInstantCookBoostActive || session.is2XCoinsBoostActive ||
               session.isWaiterBoostActive || session.iSLevelBtnClicked || session.restartData.isRestart);
  EXPECT_EQ(&GameManager::Instance(), &session);
}

}  // namespace
