// A player's first days, scripted: the bot plays the first café levels from a fresh data folder, the game
// then runs headless for a minute, and the bot plays again on the same folder. Each analytics service
// receives its families of events, the level events carry the global level number, and every ad event
// after a level start carries that level's number.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "game/data/GameManager.h"
#include "new_process.h"
#include "scenes/bot/autoplay.h"
#include "scenes/build_list.h"
#include "support/test_runtime.h"

namespace {

using nlohmann::json;

constexpr int kLevels = 5;

std::vector<json> Events(const std::filesystem::path& folder) {
  std::vector<json> events;
  std::ifstream in(folder / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
  return events;
}

// An event's family: its name without a trailing level number ("Level_started_3" -> "Level_started_").
std::string Family(const std::string& name) {
  const size_t end = name.find_last_not_of("0123456789");
  return end == std::string::npos ? name : name.substr(0, end + 1);
}

void BotLaunch(const std::filesystem::path& folder) {
  NewProcess();
  testing_support::TestRuntime t(folder, 7);
  RegisterBuildList();
  const BotReport report = PlayWithBot(t.runtime(), {1, 1, kLevels});
  ASSERT_TRUE(report.stopReason.empty()) << report.stopReason;
}

void HeadlessLaunch(const std::filesystem::path& folder, double seconds) {
  NewProcess();
  testing_support::TestRuntime t(folder, 8);
  RegisterBuildList();
  engine::SceneManager::LoadScene(0);
  t.advance(seconds);
}

TEST(ScriptedSession, EveryServiceReceivesItsEventFamiliesWithTheLevelPlayed) {
  testing_support::TempDir folder;
  std::vector<size_t> launchStarts;  // the first event of each launch
  BotLaunch(folder.path());
  launchStarts.push_back(0);
  launchStarts.push_back(Events(folder.path()).size());
  HeadlessLaunch(folder.path(), 60);
  launchStarts.push_back(Events(folder.path()).size());
  BotLaunch(folder.path());
  const std::vector<json> events = Events(folder.path());
  NewProcess();

  std::map<std::string, std::set<std::string>> received;
  for (const json& e : events) received[e["service"]].insert(Family(e["event"]));
  const std::map<std::string, std::vector<std::string>> expected = {
      {"facebook", {"fb_mobile_activate_app", "Level_started_", "Level_Completed_"}},
      {"firebase", {"SDKInfo", "SDKStartTime", "LevelStart", "LevelComplete", "AdRequest", "AdPaid"}},
      {"bytebrew", {"SDKInfo", "LevelStart", "LevelComplete", "progression", "AdPaid"}},
      {"appsflyer", {"af_ad_revenue"}},
  };
  for (const auto& [service, families] : expected)
    for (const std::string& family : families)
      EXPECT_TRUE(received[service].contains(family)) << service << " never received " << family;

  // Facebook's and Firebase's level events name levels 1 to 5, in both bot launches.
  std::multiset<std::string> facebookStarts;
  std::vector<int> firebaseStarts;
  for (const json& e : events) {
    if (e["service"] == "facebook" && Family(e["event"]) == "Level_started_") facebookStarts.insert(e["event"]);
    if (e["service"] == "firebase" && e["event"] == "LevelStart") firebaseStarts.push_back(e["params"]["LevelNo"]);
  }
  EXPECT_EQ(facebookStarts.count("Level_started_1"), 2u);
  EXPECT_EQ(facebookStarts.count("Level_started_" + std::to_string(kLevels)), 2u);
  EXPECT_EQ(firebaseStarts, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));

  // Within a launch, each Firebase ad event after a level start carries that level's number.
  int adEventsInLevels = 0;
  for (size_t launch = 0; launch < launchStarts.size(); ++launch) {
    const size_t end = launch + 1 < launchStarts.size() ? launchStarts[launch + 1] : events.size();
    std::optional<int> level;
    for (size_t i = launchStarts[launch]; i < end; ++i) {
      const json& e = events[i];
      if (e["service"] != "firebase") continue;
      if (e["event"] == "LevelStart") level = e["params"]["LevelNo"].get<int>();
      if (!e["params"].contains("AdFormat")) continue;
      if (!level) {
        EXPECT_EQ(e["params"]["LevelNo"], -1) << e.dump();
        continue;
      }
      ++adEventsInLevels;
      EXPECT_EQ(e["params"]["LevelNo"], *level) << e.dump();
      EXPECT_EQ(e["params"]["LevelType"], "Classic") << e.dump();
    }
  }
  EXPECT_GT(adEventsInLevels, 0);
}

// Boosters chosen on the map are used when the level starts: Firebase and ByteBrew hear of each one with
// the level's number.
TEST(ScriptedSession, BoostersUsedAtALevelStartAreReportedWithItsNumber) {
  testing_support::TempDir folder;
  NewProcess();
  std::map<int, int> usedAt;  // level number -> boosters the level took at its start
  {
    testing_support::TestRuntime t(folder.path(), 9);
    RegisterBuildList();
    // The bot picks its boosters on the level-info panel's row, as a player does.
    BotOptions options{1, 1, 8};
    options.useBoosters = true;
    const BotReport report = PlayWithBot(t.runtime(), options);
    ASSERT_TRUE(report.stopReason.empty()) << report.stopReason;
    for (const BotLevelResult& level : report.levels)
      if (level.boostersUsed > 0) usedAt[level.level] = level.boostersUsed;
  }
  NewProcess();
  ASSERT_FALSE(usedAt.empty()) << "no level took a booster";
  std::map<std::string, std::map<int, int>> reported;
  for (const json& e : Events(folder.path())) {
    if (e["event"] != "PowerUpUsed") continue;
    const json& level = e["params"]["LevelNo"];
    reported[e["service"]][level.is_string() ? std::stoi(level.get<std::string>()) : level.get<int>()] += 1;
    EXPECT_FALSE(e["params"]["GamePowerUpName"].get<std::string>().empty());
  }
  for (const char* service : {"firebase", "bytebrew"}) EXPECT_EQ(reported[service], usedAt) << service;
}

}  // namespace
