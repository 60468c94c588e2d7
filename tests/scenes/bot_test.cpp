// The autoplay bot from a fresh game: it reaches the map, plays the first levels of the café through
// the real scenes with taps only, wins them, and reports each one.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/time.h"
#include "game/ads/PlaceholderReader.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "scenes/bot/autoplay.h"
#include "scenes/build_list.h"
#include "support/test_runtime.h"

namespace {

TEST(AutoplayBot, WinsTheFirstCafeLevelsFromAFreshGame) {
  GameManager::ResetSession();
  testing_support::TestRuntime t;
  RegisterBuildList();
  const BotReport report = PlayWithBot(t.runtime(), {1, 1, 3});
  ASSERT_TRUE(report.stopReason.empty()) << report.stopReason;
  ASSERT_EQ(report.levels.size(), 3u);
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
  EXPECT_EQ(cafe.unlockLevels, 4);
  int stars = 0;
  for (const BotLevelResult& level : report.levels) stars += level.stars;
  EXPECT_EQ(store->data.playerData.stats.totalStars, stars);

  const auto json = nlohmann::json::parse(BotReportJson(report));
  EXPECT_TRUE(json["allWon"].get<bool>());
  EXPECT_EQ(json["levels"].size(), 3u);
  EXPECT_EQ(json["totals"]["stars"].get<int>(), stars);
  EXPECT_NE(BotReportTable(report).find("won 3 of 3 levels"), std::string::npos);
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
