// The bot's two ways to play and the balance page drawn from them: the casual player is slower and
// taps no faster than a person, and the page is one self-contained file with the perfect bot's charts
// and the casual player's, with the shop and with only the required upgrades.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/files.h"
#include "support/test_runtime.h"

namespace {

const std::string kGame = EMBERFOLD_GAME_BINARY;

int RunGame(const std::string& arguments) {
  const int raw = std::system(("'" + kGame + "' " + arguments + " > /dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

nlohmann::json Report(const testing_support::TempDir& dir, const std::string& player) {
  const auto file = dir.path() / (player + ".json");
  RunGame("play --bot --restaurant 1 --levels 1-4 --player " + player + " --report '" + file.string() + "'");
  return nlohmann::json::parse(engine::ReadFile(file).value_or("{}"));
}

TEST(BotProfiles, TheCasualPlayerTakesLongerAndTapsAtMostTwiceASecond) {
  testing_support::TempDir dir;
  const nlohmann::json perfect = Report(dir, "perfect"), casual = Report(dir, "casual");
  ASSERT_EQ(perfect["levels"].size(), 4u);
  ASSERT_EQ(casual["levels"].size(), 4u);
  EXPECT_GT(casual["totals"]["gameSeconds"].get<double>(), 1.2 * perfect["totals"]["gameSeconds"].get<double>());
  for (const auto& level : casual["levels"]) {
    const double seconds = level["gameSeconds"].get<double>();
    ASSERT_GT(seconds, 0);
    EXPECT_LE(level["taps"].get<int>() / seconds, 2.0) << "level " << level["level"];
  }
}

TEST(BalancePage, DrawsBothProfilesInOneSelfContainedPage) {
  testing_support::TempDir dir;
  const auto page = dir.path() / "balance.html";
  ASSERT_EQ(RunGame("play --bot --restaurant 1 --levels 1-3 --html '" + page.string() + "'"), 0);
  const std::string html = engine::ReadFile(page).value_or("");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos);  // nothing loaded from outside
  for (const char* expected :
       {"Restaurant 1", "perfect", "casual", "casual, required upgrades only", "won 1-10", "Stars",
        "Coins against the target", "Level time used", "Customers angry", "Upgrades owned"})
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  size_t charts = 0;
  for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
  EXPECT_EQ(charts, 5u);
  EXPECT_NE(RunGame("play --bot --html '" + page.string() + "' --player casual"), 0);  // one or the other
}

}  // namespace
