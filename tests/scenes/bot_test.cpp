// The autoplay bot from a fresh game: it reaches the map, plays the first levels of the café through
// the real scenes with taps only (the fourth opens with a booster announcement), buys its upgrades in
// the map's shop, wins them, and reports each one.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "build_info.h"
#include "engine/files.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/ads/PlaceholderReader.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "scenes/bot/autoplay.h"
#include "scenes/build_list.h"
#include "scenes/map_scene.h"
#include "support/test_runtime.h"

namespace {

TEST(AutoplayBot, WinsTheFirstCafeLevelsFromAFreshGame) {
  GameManager::ResetSession();
  testing_support::TestRuntime t;
  RegisterBuildList();
  const BotReport report = PlayWithBot(t.runtime(), {1, 1, 4});
  ASSERT_TRUE(report.stopReason.empty()) << report.stopReason;
  ASSERT_EQ(report.levels.size(), 4u);
  for (const BotLevelResult& level : report.levels) {
    EXPECT_TRUE(level.won) << "level " << level.level;
    EXPECT_GE(level.stars, 1) << "level " << level.level;
    EXPECT_GE(level.coins, level.target) << "level " << level.level;
    EXPECT_GE(level.served + level.angry, level.customers) << "level " << level.level;
    EXPECT_GT(level.taps, level.customers) << "a tap per dish at least";
  }
  // The game itself kept the results: stars saved and the fourth level open.
  GameDataManager* store = GameDataManager::Instance();
  ASSERT_NE(store, nullptr);
  store->LoadJson();
  const Resturant& cafe = store->data.restorent.at(0);
  EXPECT_EQ(cafe.unlockLevels, 5);
  int stars = 0;
  for (const BotLevelResult& level : report.levels) stars += level.stars;
  EXPECT_EQ(store->data.playerData.stats.totalStars, stars);
  // Every upgrade came through the shop, and the report says what it cost.
  int upgrades = 0, spent = 0;
  for (const BotLevelResult& level : report.levels) upgrades += level.upgradesBought, spent += level.coinsSpent;
  EXPECT_GT(upgrades, 0);
  EXPECT_EQ(store->data.playerData.stats.UpdateCount, upgrades);
  EXPECT_GT(spent, 0);
  EXPECT_EQ(cafe.shop.appliances.at(0).CurrentLevel, 2) << "the stove the fourth level asks for";

  const auto json = nlohmann::json::parse(BotReportJson(report));
  EXPECT_TRUE(json["allWon"].get<bool>());
  EXPECT_EQ(json["levels"].size(), 4u);
  EXPECT_EQ(json["levels"][3]["upgradeLevels"]["stove"].get<int>(), 2);
  EXPECT_EQ(json["totals"]["stars"].get<int>(), stars);
  EXPECT_NE(BotReportTable(report).find("won 4 of 4 levels"), std::string::npos);
  GameManager::ResetSession();
}

// A player who buys only what a level requires: the stove the fourth level asks for, nothing else.
TEST(AutoplayBot, WithoutSpeedUpsItBuysOnlyTheRequiredItem) {
  GameManager::ResetSession();
  testing_support::TestRuntime t;
  RegisterBuildList();
  BotOptions options{1, 1, 4};
  options.speedUps = false;
  const BotReport report = PlayWithBot(t.runtime(), options);
  ASSERT_TRUE(report.stopReason.empty()) << report.stopReason;
  int upgrades = 0;
  for (const BotLevelResult& level : report.levels) upgrades += level.upgradesBought;
  EXPECT_EQ(upgrades, 1);
  GameDataManager* store = GameDataManager::Instance();
  store->LoadJson();
  const Restorentshop& shop = store->data.restorent.at(0).shop;
  for (const Appliances& appliance : shop.appliances)
    EXPECT_EQ(appliance.CurrentLevel, appliance.itemName == "stove" ? 2 : 1) << appliance.itemName;
  GameManager::ResetSession();
}

// Every time-up offer adds time. On a level whose clock is far too short the bot watches two videos in
// a play, then lets the level end, and tries again, as a player would, instead of watching for ever.
TEST(AutoplayBot, WatchesAtMostTwoSecondChanceVideosInAPlay) {
  GameManager::ResetSession();
  testing_support::TempDir dir;
  std::filesystem::copy(emberfold::build::kAssetsDir, dir.path() / "assets", std::filesystem::copy_options::recursive);
  const auto data = dir.path() / "assets" / "GameData.json";
  auto game = nlohmann::ordered_json::parse(engine::ReadFile(data).value());
  game["restorent"][0]["eprisode"][0]["eprisodeTime"] = 4;
  ASSERT_TRUE(engine::WriteFileAtomically(data, game.dump(1)));
  engine::RuntimeOptions options = testing_support::TestOptions(dir.path() / "data");
  options.assetsDir = dir.path() / "assets";
  engine::Runtime runtime(options);
  RegisterBuildList();
  const BotReport report = PlayWithBot(runtime, {1, 1, 1});
  ASSERT_EQ(report.levels.size(), 1u);
  const BotLevelResult& level = report.levels[0];
  EXPECT_FALSE(level.won);
  EXPECT_EQ(report.stopReason, "gave up on level 1 after 3 attempts");
  EXPECT_EQ(level.videosWatched, 2 * level.attempts);
  GameManager::ResetSession();
}

TEST(AutoplayBot, FollowsTheTutorialsByTheHandAndTheLocksRefuseEveryOtherTap) {
  GameManager::ResetSession();
  testing_support::TestRuntime t;
  RegisterBuildList();
  BotOptions options{1, 1, 3};
  options.followTutorial = true;
  const BotReport report = PlayWithBot(t.runtime(), options);
  ASSERT_TRUE(report.stopReason.empty()) << report.stopReason;
  ASSERT_EQ(report.levels.size(), 3u);
  for (const BotLevelResult& level : report.levels) {  // each of them brings a new item
    EXPECT_TRUE(level.won) << "level " << level.level;
    EXPECT_TRUE(level.tutorialShown) << "level " << level.level;
    EXPECT_TRUE(level.tutorialCompleted) << "level " << level.level;
    EXPECT_GE(level.tutorialSteps, 3) << "level " << level.level;
    EXPECT_GT(level.strayTapsRefused, 0) << "level " << level.level;
    EXPECT_EQ(level.strayTapsAccepted, 0) << "level " << level.level;
  }
  const auto json = nlohmann::json::parse(BotReportJson(report));
  EXPECT_EQ(json["totals"]["tutorialsCompleted"].get<int>(), 3);
  EXPECT_EQ(json["totals"]["strayTapsAccepted"].get<int>(), 0);
  EXPECT_TRUE(json["levels"][0]["tutorial"]["completed"].get<bool>());
  GameManager::ResetSession();
}

TEST(AutoplayBot, WithMetaItSpinsTheFreeWheelAndCollectsReadyAchievementsBetweenLevels) {
  GameManager::ResetSession();
  testing_support::TestRuntime t;
  RegisterBuildList();
  BotOptions options{1, 1, 6};
  options.meta = true;
  const BotReport report = PlayWithBot(t.runtime(), options);
  ASSERT_TRUE(report.stopReason.empty()) << report.stopReason;
  // Six levels take well under a day of the wall clock: one free spin.
  EXPECT_EQ(report.wheelSpins, 1);
  GameDataManager* store = GameDataManager::Instance();
  store->LoadJson();
  EXPECT_EQ(store->data.playerData.stats.spinWheelCount, 1);
  int stagesCollected = 0;
  for (const Achievement& a : store->data.playerData.achievements) stagesCollected += a.stage;
  EXPECT_GT(report.achievementsCollected, 0);
  EXPECT_EQ(report.achievementsCollected, stagesCollected) << "each counted collection is a stage in the saved game";

  const auto json = nlohmann::json::parse(BotReportJson(report));
  EXPECT_EQ(json["totals"]["wheelSpins"].get<int>(), 1);
  EXPECT_EQ(json["totals"]["achievementsCollected"].get<int>(), report.achievementsCollected);
  GameManager::ResetSession();
}

// With the last level of each restaurant before it starred and the stars they ask for, restaurants 2 to 5
// open at one map start, and the bot plays the first levels of each of the later three from the map.
TEST(AutoplayBot, OpensAndWinsTheFirstLevelsOfTheLaterRestaurants) {
  GameManager::ResetSession();
  testing_support::TestRuntime t;
  RegisterBuildList();
  ASSERT_TRUE(PlayWithBot(t.runtime(), {1, 1, 1}).stopReason.empty());
  GameDataManager* store = GameDataManager::Instance();
  ASSERT_NE(store, nullptr);
  store->LoadJson();
  for (int r = 0; r < 4; ++r) store->data.restorent.at(static_cast<size_t>(r)).eprisode.back().eprisodeStars = 3;
  store->data.playerData.stats.totalStars = 480;
  store->SaveJson();
  engine::SceneManager::LoadScene(kMapSceneIndex);  // the next map start opens what the saved game earned
  t.advance(2);
  for (int r = 3; r <= 5; ++r) {
    const BotReport report = PlayWithBot(t.runtime(), {r, 1, 2});
    ASSERT_TRUE(report.stopReason.empty()) << "restaurant " << r << ": " << report.stopReason;
    for (const BotLevelResult& level : report.levels) {
      EXPECT_TRUE(level.won) << "restaurant " << r << " level " << level.level;
      EXPECT_GE(level.coins, level.target) << "restaurant " << r << " level " << level.level;
    }
    store->LoadJson();
    EXPECT_TRUE(store->data.restorent.at(static_cast<size_t>(r) - 1).isUnlocked) << r;
    EXPECT_EQ(store->data.restorent.at(static_cast<size_t>(r) - 1).unlockLevels, 3) << r;
  }
  GameManager::ResetSession();
}

// The session objects a new process starts without, so that several launches share this process.
void ResetSessions() {
  GameManager::ResetSession();
  FirebaseManager::ResetSession();
  Quillora_AppsFlyer::ResetSession();
  PlaceholderReader::ResetSession();
}

// The clock jump of the map's supply waits changes nothing the bot reports: the same seed and saved
// game (supplies run out after the next level) give the same report with the jump and with frames.
TEST(AutoplayBot, SupplyWaitsGiveTheSameReportWithTheClockJumpAndWithFrames) {
  testing_support::TempDir saved;
  {
    ResetSessions();
    testing_support::TestRuntime t(saved.path(), 7);
    RegisterBuildList();
    const BotReport first = PlayWithBot(t.runtime(), {1, 1, 1});
    ASSERT_TRUE(first.stopReason.empty()) << first.stopReason;
    GameDataManager* store = GameDataManager::Instance();
    ASSERT_NE(store, nullptr);
    store->data.playerData.stats.currentSupplies = 10;  // one more level, then the map waits
    store->SaveJson();
  }
  const auto play = [&](bool skipClock, double& clockSeconds) {
    testing_support::TempDir copy;
    std::filesystem::copy(saved.path(), copy.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ResetSessions();
    testing_support::TestRuntime t(copy.path(), 7);
    RegisterBuildList();
    BotOptions options{1, 2, 4};
    options.skipClockOnMapWaits = skipClock;
    const BotReport report = PlayWithBot(t.runtime(), options);
    EXPECT_TRUE(report.stopReason.empty()) << report.stopReason;
    clockSeconds = engine::Time::realtimeSinceStartup();
    auto json = nlohmann::json::parse(BotReportJson(report));
    json["totals"].erase("wallSeconds");
    json.erase("saving");  // measured on the system clock, as the wall time is
    ResetSessions();
    return json;
  };
  double jumpedClock = 0, framedClock = 0;
  const nlohmann::json jumped = play(true, jumpedClock);
  const nlohmann::json framed = play(false, framedClock);
  EXPECT_EQ(jumped, framed);
  EXPECT_EQ(jumped["levels"].size(), 3u);
  // Both waited for supplies on the map: several minutes of clock beyond the levels' own time.
  double played = 0;
  for (const auto& level : jumped["levels"]) played += level["gameSeconds"].get<double>();
  EXPECT_GT(jumpedClock, played + 2 * 120);
  EXPECT_GT(framedClock, played + 2 * 120);
}

}  // namespace
