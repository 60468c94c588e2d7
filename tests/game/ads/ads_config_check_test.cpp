/*
 * Tests the checker of the ads document by feeding it the shipped file, a deliberately broken
 * fixture and edited copies of the shipped file. Problems make a document unusable, while warnings
 * leave it usable, and the tests keep the two apart. Both the text report and the JSON report are
 * compared with the check they were made from. The edited copies rely on the shipped document
 * having neither problems nor warnings, so a fault there can make several tests fail at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/files.h"
#include "game/ads/AdsConfigCheck.h"
#include "game/ads/ad_layer_testbed.h"

namespace {

std::string ShippedDocument() {
  const auto path = std::filesystem::path(EMBERFOLD_TEST_FIXTURES) / ".." / ".." / "assets" / "AdsConfig.json";
  // A missing file reads as an empty text. The tests that parse it then fail with the JSON
  // library's exception.
  return engine::ReadFile(path).value_or("");
}

// Guards the file the game ships, so an edit there that brings in a problem fails here. The
// expected number of formats is 28 + 2 + 1 + 1 = 32 and has to change along with the placements.
TEST(AdsConfigCheck, TheShippedDocumentIsUsable) {
  const AdsConfigCheck check = CheckAdsConfig(ShippedDocument());
  EXPECT_TRUE(check.usable());
  EXPECT_TRUE(check.problems.empty()) << FormatAdsConfigCheck(check);
  EXPECT_TRUE(check.flags.isMaxEnabled);
  EXPECT_TRUE(check.flags.isAdmobEnabled);
  // Two formats per placement, two banner formats, the open ad and the rewarded interstitial.
  EXPECT_EQ(check.formats.size(), 14u * 2 + 2 + 1 + 1);
}

TEST(AdsConfigCheck, ABrokenCopyListsEveryProblem) {
  const AdsConfigCheck check = CheckAdsConfig(ad_testbed::FixtureDocument("AdsConfig_broken.json"));
  EXPECT_FALSE(check.usable());
  // The whole list is compared, so an extra problem, a missing one or a different order fails.
  EXPECT_EQ(check.problems,
            (std::vector<std::string>{
                "LevelComplete.Inter.Enabled: expected true or false, found \"yes\"",
                "Reward: the game uses this placement but the entry is missing; it falls back to Default",
                "OpenAds: the entry is missing",
                "GamePlay.Inter.Network: network code 5 is outside 1 to 3",
            }));
  // The text report has to repeat each problem word for word.
  const std::string report = FormatAdsConfigCheck(check);
  for (const std::string& problem : check.problems) EXPECT_NE(report.find(problem), std::string::npos) << problem;
}

TEST(AdsConfigCheck, FindsEachKindOfProblem) {
  // The ordered type keeps the entries as the file lists them, where the plain one would sort them
  // by name and put BannerAds ahead of Default. Order counts for the double ads case, whose
  // message speaks of the entries after the faulty one.
  const nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(ShippedDocument());
  struct Case {
    const char* label;
    // A function that returns text and not an edit, because the first two rows are no objects that
    // could be edited: one is cut-off JSON, the other an array.
    std::function<std::string()> document;
    const char* problem;
  };
  auto edited = [&](const std::function<void(nlohmann::ordered_json&)>& edit) {
    // The edit is captured by copy, since the parameter may refer to a temporary that is gone when
    // the row finally runs. The shipped document can stay a reference because it outlives the
    // table. Each run edits its own fresh copy, so no row sees the change of another.
    return [&shipped, edit] {
      nlohmann::ordered_json copy = shipped;
      edit(copy);
      return copy.dump();
    };
  };
  const Case cases[] = {
      {"not JSON", [] { return std::string("{\"Default\": "); }, "not valid JSON"},
      {"not an object", [] { return std::string("[]"); }, "the document is not a JSON object"},
      {"a text where a number belongs", edited([](auto& d) { d["Configs"]["Config"]["SDK_adTimerInter"] = "30"; }),
       "Configs.Config.SDK_adTimerInter: expected a whole number, found \"30\""},
      {"an entry that is no object", edited([](auto& d) { d["GamePlay"] = 7; }),
       "GamePlay: expected an object, found 7"},
      {"Default missing", edited([](auto& d) { d.erase("Default"); }),
       "Default: the game uses this placement but the entry is missing"},
      {"the banner entry without its medium rectangle", edited([](auto& d) { d["BannerAds"].erase("MedRect"); }),
       "BannerAds: record MedRect is missing"},
      {"Configs missing", edited([](auto& d) { d.erase("Configs"); }), "Configs: the entry is missing"},
      {"network code 0", edited([](auto& d) { d["Reward"]["RV"]["Network"] = 0; }),
       "Reward.RV.Network: network code 0 is outside 1 to 3"},
      {"the second MAX unit for a rewarded video", edited([](auto& d) { d["Reward"]["RV"]["Network"] = 3; }),
       "Reward.RV.Network: network code 3 (the second MAX interstitial unit) serves interstitials only"},
      {"an enabled format without a network", edited([](auto& d) {
         // The nested braces make an object with the single key "Enabled". It replaces the whole
         // Inter record, so any Network set there is gone, which is the fault this row needs.
         d["Shop"]["Inter"] = {{"Enabled", true}};
       }),
       "Shop.Inter.Network: the format is on but names no network (1 MAX, 2 AdMob)"},
      {"double ads in Default", edited([](auto& d) { d["Default"]["Inter"]["DoubleAds"] = true; }),
       "Default.Inter.DoubleAds: the layer takes no network from an entry with double ads or from any after it, so "
       "these never load: Default.Inter, Default.RV, LevelComplete.Inter, GamePlay.Inter, Reward.RV, "
       "BannerAds.SimpleBanner, BannerAds.MedRect"},
      {"a negative timer", edited([](auto& d) { d["Configs"]["Config"]["SDK_adTimerInter"] = -30; }),
       "Configs.Config.SDK_adTimerInter: a time in seconds cannot be negative, found -30"},
  };
  for (const Case& c : cases) {
    const AdsConfigCheck check = CheckAdsConfig(c.document());
    EXPECT_FALSE(check.usable()) << c.label;
    bool found = false;
    // A match at position 0 means the problem must begin with the expected text but may go on. The
    // row without Default uses this, as it leaves out the end of its message. Other problems may
    // appear too, since one edit can cause several.
    for (const std::string& problem : check.problems) found = found || problem.find(c.problem) == 0;
    EXPECT_TRUE(found) << c.label << "\n" << FormatAdsConfigCheck(check);
  }
}

// Usable documents that probably do not do what was meant.
TEST(AdsConfigCheck, WarnsOfPlacementsThatFallBackOrRewardsThatAreOff) {
  // Each row changes one thing in a document that gives no warnings by itself, which is why
  // exactly one warning can be expected below.
  const nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(ShippedDocument());
  struct Case {
    const char* label;
    std::function<void(nlohmann::ordered_json&)> edit;
    const char* warning;
  } cases[] = {
      {"a record missing", [](auto& d) { d["LevelComplete"].erase("Config"); },
       "LevelComplete: record Config is missing, so lookups of this placement fall back to Default"},
      {"the rewarded placement off", [](auto& d) { d["Reward"]["RV"]["Enabled"] = false; },
       "Reward.RV: rewarded videos are off, so every reward the game offers (second chances, double coins, free "
       "gems) is refused"},
  };
  for (const Case& c : cases) {
    nlohmann::ordered_json copy = shipped;
    c.edit(copy);
    const AdsConfigCheck check = CheckAdsConfig(copy.dump());
    // A warning alone must not make the document unusable.
    EXPECT_TRUE(check.usable()) << c.label << "\n" << FormatAdsConfigCheck(check);
    EXPECT_EQ(check.warnings, std::vector<std::string>{c.warning}) << c.label;
    EXPECT_NE(FormatAdsConfigCheck(check).find(c.warning), std::string::npos) << c.label;
  }
}

TEST(AdsConfigCheck, ShowsTheOpenAdByItsLaunchAndResumeSettings) {
  // The expected line includes its column spacing, so a change to the report's layout fails here
  // even when the values are right.
  const AdsConfigCheck check = CheckAdsConfig(ShippedDocument());
  EXPECT_NE(
      FormatAdsConfigCheck(check).find("OpenAd        launch  yes network 2 (AdMob)             launch session 2    "
                                       "resume yes from session 2"),
      std::string::npos)
      << FormatAdsConfigCheck(check);
  EXPECT_TRUE(check.warnings.empty()) << FormatAdsConfigCheck(check);
}

TEST(AdsConfigCheck, TheJsonReportCarriesTheSameFacts) {
  // The broken fixture is used because its list of problems is not empty, so the count compared
  // below is not zero on both sides.
  const AdsConfigCheck check = CheckAdsConfig(ad_testbed::FixtureDocument("AdsConfig_broken.json"));
  const nlohmann::json report = nlohmann::json::parse(AdsConfigCheckJson(check));
  EXPECT_FALSE(report["usable"].get<bool>());
  EXPECT_EQ(report["problems"].size(), check.problems.size());
  EXPECT_EQ(report["formats"].size(), check.formats.size());
  EXPECT_EQ(report["networkFlags"]["areInterMax"].get<bool>(), check.flags.areInterMax);
  // Fixes the order as well as the content: the first format listed is the interstitial of
  // Default.
  EXPECT_EQ(report["formats"][0]["entry"], "Default");
  EXPECT_EQ(report["formats"][0]["format"], "Inter");
}

}  // namespace
