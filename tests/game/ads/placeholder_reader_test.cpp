/*
 * Checks how placements documents are read: which network flags they raise, how entries are looked
 * up by value and by name, and when a remote document replaces the shipped one. Flags are tested
 * directly on parsed documents, the rest through the shared reader, which a new bed fills with its
 * shipped document. The last tests follow the configuration block into the layer, once as start-up
 * leaves it and once after the step that ends the remote fetch.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ad_layer_testbed.h"
#include "game/ads/PlaceholderReader.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"

namespace {

using ad_testbed::AdLayerBed;
using ad_testbed::BedOptions;
using ad_testbed::Shipping;

// A document with every entry and all seven records, each record `{}`, then `edit` applied.
std::string Document(const std::function<void(nlohmann::ordered_json&)>& edit = {}) {
  // The ordered type keeps the entries in the sequence of kRootEntryNames when dumped, whereas the
  // plain one would sort them by name.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (auto name : kRootEntryNames) {
    auto& entry = doc[std::string(name)];
    entry["Name"] = name;
    for (auto record : kAdRecordNames) entry[std::string(record)] = nlohmann::ordered_json::object();
  }
  if (edit) edit(doc);
  return doc.dump();
}

// A plain copy of the nine flags, so a case can state its expectation as one row of values in this
// order. An empty initialiser means all false.
struct Flags {
  bool doubleAds, max, admob, interMax, interAdmob, rewardedMax, rewardedAdmob, bannerMax, bannerAdmob;
};

Flags Read(const AdNetworkFlags& f) {
  return {f.DoubleAdsEnabled, f.isMaxEnabled,     f.isAdmobEnabled, f.areInterMax,   f.areInterAdmob,
          f.areRewardedMax,   f.areRewardedAdmob, f.areBannerMax,   f.areBannerAdmob};
}

// Compares flag by flag, so a failure names the flag as well as the case.
void ExpectFlags(const AdNetworkFlags& actual, const Flags& expected, const std::string& label) {
  const Flags a = Read(actual);
  EXPECT_EQ(a.doubleAds, expected.doubleAds) << label;
  EXPECT_EQ(a.max, expected.max) << label;
  EXPECT_EQ(a.admob, expected.admob) << label;
  EXPECT_EQ(a.interMax, expected.interMax) << label;
  EXPECT_EQ(a.interAdmob, expected.interAdmob) << label;
  EXPECT_EQ(a.rewardedMax, expected.rewardedMax) << label;
  EXPECT_EQ(a.rewardedAdmob, expected.rewardedAdmob) << label;
  EXPECT_EQ(a.bannerMax, expected.bannerMax) << label;
  EXPECT_EQ(a.bannerAdmob, expected.bannerAdmob) << label;
}

// The scan walks the entries in order, raises flags for the networks it meets, and ends early at
// the first sign of double ads. Flags that only later entries would raise then stay false.
TEST(NetworkFlags, FollowTheDocumentInDeclarationOrder) {
  struct Case {
    const char* label;
    std::function<void(nlohmann::ordered_json&)> edit;
    Flags expected;
  };
  const Case cases[] = {
      {"Default asks for double ads: the scan stops at once",
       [](auto& d) {
         // Default also names AdMob, yet the AdMob flags stay false: double ads end the scan
         // before that entry's network is counted.
         d["Default"]["Inter"] = {{"DoubleAds", true}, {"Network", 2}};
         d["Reward"]["RV"]["Network"] = 1;
       },
       {true, false, false, false, false, false, false, false, false}},
      {"network code 3 later on stops the scan there",
       [](auto& d) {
         // Menu raises the two AdMob flags, LevelComplete's code 3 raises the double ads flag and
         // stops the scan, and Reward's MAX video is never reached.
         d["Menu"]["Inter"]["Network"] = 2;
         d["LevelComplete"]["Inter"]["Network"] = 3;
         d["Reward"]["RV"]["Network"] = 1;
       },
       {true, false, true, false, true, false, false, false, false}},
      {"only Reward's rewarded video on AdMob",
       [](auto& d) { d["Reward"]["RV"]["Network"] = 2; },
       {false, false, true, false, false, false, true, false, false}},
      {"a MAX simple banner wins over an AdMob medium rectangle",
       [](auto& d) {
         // Both networks count as enabled, but only one banner flag is raised, and the simple
         // banner decides which.
         d["BannerAds"]["SimpleBanner"]["Network"] = 1;
         d["BannerAds"]["MedRect"]["Network"] = 2;
       },
       {false, true, true, false, false, false, false, true, false}},
      {"an AdMob medium rectangle alone",
       [](auto& d) { d["BannerAds"]["MedRect"]["Network"] = 2; },
       {false, false, true, false, false, false, false, false, true}},
      {"a missing entry is skipped",
       [](auto& d) {
         // Default is the first entry, so the scan has to pass over the gap and still reach Shop.
         d.erase("Default");
         d["Shop"]["Inter"]["Network"] = 1;
       },
       {false, true, false, true, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, because AddFrom never lowers a flag and results would
    // otherwise pile up.
    AdNetworkFlags flags;
    flags.AddFrom(*ParseAdsConfig(Document(c.edit)));
    ExpectFlags(flags, c.expected, c.label);
  }
}

class PlaceholderReaderTest : public ::testing::Test {
 protected:
  PlaceholderReader& reader() { return PlaceholderReader::Instance(); }
};

TEST_F(PlaceholderReaderTest, FlagsAreOnlyEverAddedByLaterDocuments) {
  AdLayerBed bed(Shipping(Document([](auto& d) {
    for (auto name : kRootEntryNames) d[std::string(name)]["Inter"]["Network"] = 2;
  })));
  ASSERT_TRUE(reader()._root);
  EXPECT_TRUE(reader().areInterAdmob);
  EXPECT_FALSE(reader().areInterMax);

  // The whole document moves from AdMob to MAX. The new values take effect, but the AdMob flag
  // stays up, so both networks count as used from then on.
  reader().setRemoteJson(Document([](auto& d) {
    for (auto name : kRootEntryNames) d[std::string(name)]["Inter"]["Network"] = 1;
  }));
  EXPECT_EQ(reader()._root->entry(Placeholders::Default)->Inter.Network, 1) << "the remote document is in force";
  EXPECT_TRUE(reader().areInterMax);
  EXPECT_TRUE(reader().areInterAdmob) << "flags of the earlier document stay";
}

TEST_F(PlaceholderReaderTest, LookupsFallBackToDefault) {
  AdLayerBed bed(Shipping(Document([](auto& d) {
    d["Default"]["Name"] = "the default";
    d["Reward"]["Name"] = "the reward";
    d.erase("GamePlay");
    d["LevelComplete"].erase("RV");
  })));
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Reward)->Name, "the reward");
  // Numbers without a placement of their own get the default entry, whether above or below the
  // valid range.
  EXPECT_EQ(reader().getPlceHolderObj(static_cast<Placeholders>(14))->Name, "the default");
  EXPECT_EQ(reader().getPlceHolderObj(static_cast<Placeholders>(-1))->Name, "the default");

  // GamePlay is missing altogether, while LevelComplete lacks a single record. One missing record
  // is enough for the whole entry to be passed over, including its intact parts. The log is
  // cleared each time so that each case has to produce its own message.
  for (Placeholders broken : {Placeholders::GamePlay, Placeholders::LevelComplete}) {
    bed.clearLog();
    EXPECT_EQ(reader().getPlceHolderObj(broken)->Name, "the default") << PlaceholderName(broken);
    EXPECT_TRUE(
        bed.logged("Quillora: There is an issue with yout Ads JSON please verify it if it contains all the "
                   "placeholders. Meanwhile returning Default Placeholder: Exception is "));
  }
}

// Only the special entries can be found by name. "Mrect" leads to the very same object as
// "BannerAds", which the pointer comparison proves. Unlike a lookup by value, an ordinary
// placement name gives null and not the default, so callers have to check the result.
TEST_F(PlaceholderReaderTest, LookupsByName) {
  AdLayerBed bed(Shipping(Document()));
  const Placeholder* banners = reader().getPlceHolderObj("BannerAds");
  ASSERT_NE(banners, nullptr);
  EXPECT_EQ(banners->Name, "BannerAds");
  EXPECT_EQ(reader().getPlceHolderObj("Mrect"), banners);
  EXPECT_EQ(reader().getPlceHolderObj("Configs")->Name, "Configs");
  EXPECT_EQ(reader().getPlceHolderObj("OpenAds")->Name, "OpenAds");
  EXPECT_EQ(reader().getPlceHolderObj("RVInters")->Name, "RVInters");
  EXPECT_EQ(reader().getPlceHolderObj("Shop"), nullptr);
  EXPECT_EQ(reader().getPlceHolderObj("Default"), nullptr);
}

TEST_F(PlaceholderReaderTest, WithoutADocumentEveryLookupIsEmptyAndNoFlagIsSet) {
  // Three ways to end up without a document: none shipped, text that does not parse, and valid
  // JSON that is an array instead of an object.
  for (const char* shipped : {"", "{not json", "[1, 2]"}) {
    AdLayerBed bed(Shipping(*shipped ? std::optional<std::string>(shipped) : std::nullopt));
    EXPECT_FALSE(reader()._root) << shipped;
    EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Default), nullptr);
    EXPECT_EQ(reader().getPlceHolderObj("BannerAds"), nullptr);
    ExpectFlags(reader(), {}, shipped);
    // The layer has to get through initialisation and a banner request without any document,
    // reporting the gap in the log.
    bed.layer().initQuillora(services::admob::AdPosition::Top, services::max::AdViewPosition::TopCenter, false);
    bed.layer().ShowBanner(Placeholders::Default, services::admob::AdSize::banner(), services::admob::AdPosition::Top,
                           services::max::AdViewPosition::TopCenter);
    EXPECT_TRUE(bed.logged("Quillora: Banners Json Object is Null. Check JSON"));
  }
}

TEST_F(PlaceholderReaderTest, RemoteDocumentsNeedFiftyCharactersAndValidJson) {
  AdLayerBed bed(Shipping(Document([](auto& d) { d["Default"]["Name"] = "local"; })));
  // The same valid document, padded with spaces to 49 and to 51 characters.
  const std::string remote = R"({"Default":{"Name":"remote"}})";
  // The base text is 29 characters long, so 20 spaces are added here and 22 further down. The
  // subtraction is unsigned, so the base must stay shorter than 49 or the count would wrap to a
  // huge number.
  const std::string short49 = remote + std::string(49 - remote.size(), ' ');
  reader().setRemoteJson(short49);
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Default)->Name, "local");

  // Sixty characters pass the length check, so this one can only be turned down by the parser.
  const std::string notJson = std::string(60, 'x');
  reader().setRemoteJson(notJson);
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Default)->Name, "local") << "an unusable document changes nothing";

  reader().setRemoteJson(remote + std::string(51 - remote.size(), ' '));
  // Read straight from the root, because this remote entry has none of the seven records and a
  // normal lookup treats an incomplete entry as broken.
  EXPECT_EQ(reader()._root->entry(Placeholders::Default)->Name, "remote");
}

TEST_F(PlaceholderReaderTest, TheShippedConfigurationBlockReachesTheLayer) {
  AdLayerBed bed;  // the fixture document
  Quillora& layer = bed.layer();
  // The start-up resets part of the block; apply it in full, as the end of the remote fetch does.
  reader().applyConfigBlockAfterFetch();
  EXPECT_TRUE(layer.getEnableLogs());
  EXPECT_FALSE(layer.getDoubleBannerAds());
  EXPECT_TRUE(layer.getEnableQualityControl());
  EXPECT_EQ(layer.getadTimerInter(), 30);
  // Compared with a tolerance because the value is a float; the log line below prints it as plain
  // 8.
  EXPECT_FLOAT_EQ(layer.getmaxWaitToShowOpenAd(), 8.0f);
  EXPECT_EQ(layer.getUserReviewLevelNo(), 5);
  EXPECT_TRUE(layer.getisTestModeEnabled());
  EXPECT_TRUE(layer.getEnableNoInternetCheck());
  EXPECT_TRUE(layer.getEnableAdBreak());
  EXPECT_EQ(layer.getAdBreakTimer(), 120);
  EXPECT_FALSE(layer.getbyPassCutomRateUsDialog());
  EXPECT_FALSE(layer.getEnableForceUpdate());
  EXPECT_TRUE(layer.getLogAFExtraEvents());
  EXPECT_TRUE(FirebaseManager::Instance().logAdRequests);
  EXPECT_FALSE(FirebaseManager::Instance().logBannerAdData);
  // Matched as text, so the order and format of the fields are fixed too: booleans appear as True
  // or False, and the ad spacing as 30S.
  EXPECT_TRUE(bed.logged(
      "Quillora: FirebaseFetchData:Complete: EnableLogs:True TestMode:True MoreBanner: False QC: True AdTimer: 30S "
      "enableFirebaseLogs:True maxWaitToShowOpenAd:8 EnableReview:False UserReviewLevelNo:5 ForceUpdate:False "
      "EnableNoInternetCheck:True logAdRequests:True logBannerAdData:False EnableAdBreak:True AdBreakTimer:120 "
      "ByPassDialog:False LogExEventstraAf:True"));
}

// Uses the same document as the test before, but without applying the block. The ad spacing is 0
// instead of 30, the internet check is off instead of on and the review level is 3 instead of 5,
// while the ad break values already match the document.
TEST_F(PlaceholderReaderTest, StartUpResetsWhatTheFetchAppliesLater) {
  AdLayerBed bed;
  Quillora& layer = bed.layer();
  EXPECT_EQ(layer.getadTimerInter(), 0);
  EXPECT_FALSE(layer.getEnableNoInternetCheck());
  EXPECT_EQ(layer.getUserReviewLevelNo(), 3);
  EXPECT_TRUE(layer.getEnableAdBreak()) << "kept from the shipped block";
  EXPECT_EQ(layer.getAdBreakTimer(), 120);
  // A new bed counts as the first session, which is also the 1 in the interstitial refusal that
  // reads 5/1.
  EXPECT_EQ(layer.getSessionNumber(), 1);
}

}  // namespace
