/*
 * Checks what FirebaseManager and the ad layer send to Firebase, and how paid ads add up to the
 * revenue total in userLevelLTV. An ad event goes out at once, but its revenue waits for the next
 * frame, which adds it to the total, and each threshold the total reaches is reported as an event
 * of its own. Level progression is remembered and stamped on later ad and power-up events. Nothing
 * is sent while _FirebaseOkToUse is false or custom logs are off, so the fixture opens the first
 * gate for its tests. Event order matters, as many checks pick events by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/Quillora.h"
#include "game/ads/ad_layer_testbed.h"
#include "game/analytics/FirebaseManager.h"

namespace {

using ad_testbed::AdLayerBed;
using ad_testbed::NumberParam;
using ad_testbed::ParamNames;
using ad_testbed::TextParam;
using Status = FirebaseManager::AdStatus;
using Format = FirebaseManager::AdFormats;

// Compared as an ordered list, so LevelNo must appear at both of its positions; a lookup by name
// could not check that.
const std::vector<std::string> kAdParams = {"Placeholder", "LevelNo", "AdSource", "AdPlatform", "AdUnitName",
                                            "Currency",    "value",   "LevelNo",  "LevelType",  "AdFormat"};

// Revenue is in whole currency units, so 0.003 means 0.003 dollars, unlike the AdMob values in
// these tests, which are micros.
services::max::AdInfo MaxAd(double revenue) {
  services::max::AdInfo info;
  info.adUnitIdentifier = "max-inter-1";
  info.adFormat = "INTER";
  info.networkName = "AppLovin Exchange";
  info.revenue = revenue;
  return info;
}

class FirebaseManagerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the flag is set on top of a finished bed and its
  // start cannot overwrite it.
  FirebaseManagerTest() { firebase()._FirebaseOkToUse = true; }
  static FirebaseManager& firebase() { return FirebaseManager::Instance(); }
  // Without a name it returns the Firebase events of every name, in the order they were sent.
  std::vector<services::AnalyticsEvent> sent(std::string_view name = {}) { return bed.events("firebase", name); }
  // Pays `revenue` through MAX and lets the next frame add it to the total.
  void Pay(double revenue) {
    const auto info = MaxAd(revenue);
    firebase().logMaxAdData(Status::AdPaid, Format::Interestitial, Placeholders::LevelComplete, &info);
    bed.frame();
  }
  std::vector<std::string> thresholdEvents() {
    std::vector<std::string> names;
    // rfind limited to position 0 matches only at the start of the name, so it works as a prefix
    // test.
    for (const auto& e : sent())
      if (e.event.rfind("AdLTV_OneDay_", 0) == 0) names.push_back(e.event);
    return names;
  }

  AdLayerBed bed;
};

TEST_F(FirebaseManagerTest, DefaultThresholdsAreTheShippedSinglePrecisionValues) {
  // The limits are floats widened to double. A double literal such as 0.035132 differs in its
  // lower digits and would fail this exact comparison.
  EXPECT_EQ(firebase().LtvDay1Top10, static_cast<double>(0.035131999931763858f));
  EXPECT_EQ(firebase().LtvDay1Top50, static_cast<double>(0.0024639999028295279f));
  firebase().LTVjson = "{broken";
  EXPECT_FALSE(firebase().readLTVThresholds());
  EXPECT_EQ(firebase().LtvDay1Top50, static_cast<double>(0.0024639999028295279f))
      << "an unreadable document changes nothing";
}

TEST_F(FirebaseManagerTest, OnePaymentCrossingSeveralThresholdsReportsThemLowestFirst) {
  // 0.003 is above the Top50 limit of about 0.002464 and below the others. The next 0.017 brings
  // the total to 0.02, which passes Top40, Top30 and Top20 in a single frame but stays under Top10
  // at about 0.035132. Top50 must not be repeated.
  Pay(0.003);
  EXPECT_EQ(thresholdEvents(), (std::vector<std::string>{"AdLTV_OneDay_Top50Percent"}));
  Pay(0.017);
  EXPECT_EQ(thresholdEvents(), (std::vector<std::string>{"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent",
                                                         "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top20Percent"}));
  const auto top20 = sent("AdLTV_OneDay_Top20Percent");
  // The event carries the running total of 0.02, not the 0.017 of the payment that crossed the
  // limit.
  EXPECT_NEAR(NumberParam(top20[0], "value"), 0.02, 1e-9);
  EXPECT_EQ(TextParam(top20[0], "Format"), "Interestitial");
  // The total is kept in the preferences as a float, so it is compared with 0.02f and a wider
  // tolerance.
  EXPECT_NEAR(engine::PlayerPrefs::GetFloat("userLevelLTV"), 0.02f, 1e-7);
  // When one frame crosses several limits, the field ends up with the last name sent, which is the
  // highest limit reached.
  EXPECT_EQ(bed.layer().thresholdEventName, "AdLTV_OneDay_Top20Percent");
}

TEST_F(FirebaseManagerTest, AThresholdReachedExactlyIsReportedOnce) {
  // These limits are powers of two and therefore exact in binary, so a payment can equal one
  // without rounding.
  firebase().LTVjson =
      R"({"ltvjson": {"AdLTV_OneDay_Top10Percent": 0.5, "AdLTV_OneDay_Top20Percent": 0.25, )"
      R"("AdLTV_OneDay_Top30Percent": 0.125, "AdLTV_OneDay_Top40Percent": 0.0625, "AdLTV_OneDay_Top50Percent": 0.03125}})";
  ASSERT_TRUE(firebase().readLTVThresholds());
  // The total equals the Top50 limit here, and that counts as reached. The two small payments
  // raise it to 0.03325, still short of Top40 at 0.0625, so no further event may appear.
  Pay(0.03125);
  Pay(0.001);
  Pay(0.001);
  EXPECT_EQ(thresholdEvents(), (std::vector<std::string>{"AdLTV_OneDay_Top50Percent"}));
}

TEST_F(FirebaseManagerTest, TwoPaymentsInOneFrameAddOnlyTheLast) {
  // Both calls fall before the same frame. The second amount replaces the first instead of joining
  // it, so the total becomes 0.002 and not 0.003.
  bed.layer().updateUserLevelLTV(0.001, "Banner");
  bed.layer().updateUserLevelLTV(0.002, "Banner");
  bed.frame();
  EXPECT_DOUBLE_EQ(bed.layer().userLevelLTV, 0.002);
}

TEST_F(FirebaseManagerTest, LevelProgressionSetsTheLevelOfLaterAdEvents) {
  // No level has been logged yet, so the event carries the starting values, level -1 and type
  // Default.
  firebase().logAdmobData(Status::AdClick, Format::Banner, Placeholders::Default, std::nullopt);
  ASSERT_EQ(sent("AdClick").size(), 1u);
  EXPECT_EQ(NumberParam(sent("AdClick")[0], "LevelNo"), -1);
  EXPECT_EQ(TextParam(sent("AdClick")[0], "LevelType"), "Default");

  bed.layer().logLevelProgression(FirebaseManager::LevelStatus::LevelStart, FirebaseManager::LevelType::Classic, 4,
                                  FirebaseManager::LevelFailReason::NotApplicable);
  const auto start = sent("LevelStart");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(ParamNames(start[0]), (std::vector<std::string>{"LevelType", "LevelNo", "LevelFailReason"}));
  EXPECT_EQ(TextParam(start[0], "LevelType"), "Classic");
  EXPECT_EQ(NumberParam(start[0], "LevelNo"), 4);
  EXPECT_EQ(TextParam(start[0], "LevelFailReason"), "NotApplicable");
  EXPECT_TRUE(bed.logged("Quillora: ProgressionEvent::LevelStart:Classic:4: NotApplicable"));

  // The same call as the first one. Only the level start in between differs, so the new LevelNo
  // and LevelType come from what the manager remembered.
  firebase().logAdmobData(Status::AdClick, Format::Banner, Placeholders::Default, std::nullopt);
  EXPECT_EQ(NumberParam(sent("AdClick")[1], "LevelNo"), 4);
  EXPECT_EQ(TextParam(sent("AdClick")[1], "LevelType"), "Classic");

  // The call names no level; LevelType and LevelNo in the event come from the remembered
  // progression.
  bed.layer().logPowerUpUsage(FirebaseManager::PowerUpNames::PowerUp3, "InstantCook");
  const auto powerUp = sent("PowerUpUsed");
  ASSERT_EQ(powerUp.size(), 1u);
  EXPECT_EQ(ParamNames(powerUp[0]),
            (std::vector<std::string>{"LevelType", "LevelNo", "StandardPowerUpName", "GamePowerUpName"}));
  EXPECT_EQ(TextParam(powerUp[0], "StandardPowerUpName"), "PowerUp3");
  EXPECT_EQ(TextParam(powerUp[0], "GamePowerUpName"), "InstantCook");
}

TEST_F(FirebaseManagerTest, AdEventsCarryTenParametersPerNetworkAndStatus) {
  const auto paidMax = MaxAd(0.0125);
  firebase().logAdmobData(Status::AdRequest, Format::Interestitial, Placeholders::GamePlay, std::nullopt);
  firebase().logAdmobData(Status::AdPaid, Format::RewardedVideo, Placeholders::Reward,
                          services::admob::AdValue{2500, "EUR", services::admob::AdValue::Precision::Precise});
  // A failed show is accepted without ad data. Its row below expects N.A even for the placement,
  // although LevelComplete was passed, while the currency is still USD.
  firebase().logMaxAdData(Status::AdFailedToShow, Format::Interestitial, Placeholders::LevelComplete, nullptr);
  firebase().logMaxAdData(Status::AdPaid, Format::Interestitial, Placeholders::LevelComplete, &paidMax);

  struct Expected {
    const char* event;
    const char* placement;
    const char* source;
    const char* platform;
    const char* unit;
    const char* currency;
    std::optional<double> value;  // none: the text "N.A"
    const char* format;
  };
  // One row per call above, in the same order. AdMob's 2500 micros become 0.0025 by a float
  // division, so the expected number is computed the same way; the MAX revenue of 0.0125 passes
  // through as a double.
  const Expected expected[] = {
      {"AdRequest", "GamePlay", "N.A", "Admob", "N.A", "N.A", std::nullopt, "Interestitial"},
      {"AdPaid", "Reward", "N.A", "Admob", "N.A", "EUR", static_cast<double>(2500.0f / 1000000.0f), "RewardedVideo"},
      {"AdFailedToShow", "N.A", "N.A", "Max", "N.A", "USD", std::nullopt, "Interestitial"},
      {"AdPaid", "LevelComplete", "AppLovin Exchange", "Max", "max-inter-1", "USD", 0.0125, "Interestitial"},
  };
  const auto events = sent();
  // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    const Expected& x = expected[i];
    // AdPaid occurs twice, so the index is needed to tell which row a failure belongs to.
    SCOPED_TRACE(std::to_string(i) + " " + x.event);
    EXPECT_EQ(e.event, x.event);
    EXPECT_EQ(ParamNames(e), kAdParams);
    EXPECT_EQ(TextParam(e, "Placeholder"), x.placement);
    EXPECT_EQ(TextParam(e, "AdSource"), x.source);
    EXPECT_EQ(TextParam(e, "AdPlatform"), x.platform);
    EXPECT_EQ(TextParam(e, "AdUnitName"), x.unit);
    EXPECT_EQ(TextParam(e, "Currency"), x.currency);
    // A paid event carries a number and the others a text under the same name, so each kind needs
    // its own accessor.
    if (x.value)
      EXPECT_DOUBLE_EQ(NumberParam(e, "value"), *x.value);
    else
      EXPECT_EQ(TextParam(e, "value"), "N.A");
    EXPECT_EQ(TextParam(e, "AdFormat"), x.format);
  }
  bed.frame();
  // Two payments came before this frame, 0.0025 from AdMob and then 0.0125 from MAX, and the later
  // one counts. It reaches the total through a float, unlike the value parameter checked above.
  EXPECT_DOUBLE_EQ(bed.layer().userLevelLTV, static_cast<double>(0.0125f)) << "the last payment of the frame";
}

TEST_F(FirebaseManagerTest, MaxRequestsAndBannersNeedTheirSwitches) {
  firebase().logAdRequests = false;
  firebase().logBannerAdData = false;
  const auto banner = MaxAd(0.001);
  // The three MAX calls stop at three different checks: the request switch, the banner switch, and
  // the rule that a click needs ad data. The AdMob request after them still goes out with
  // logAdRequests off, so it is the one event left.
  firebase().logMaxAdData(Status::AdRequest, Format::Interestitial, Placeholders::Default, nullptr);
  firebase().logMaxAdData(Status::AdClick, Format::Banner, Placeholders::Default, &banner);
  firebase().logMaxAdData(Status::AdClick, Format::Interestitial, Placeholders::Default, nullptr);
  firebase().logAdmobData(Status::AdRequest, Format::Interestitial, Placeholders::Default, std::nullopt);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(TextParam(sent()[0], "AdPlatform"), "Admob");
  EXPECT_TRUE(bed.logged("Quillora: Not logging ADREQUESTS to FB"));
  EXPECT_TRUE(bed.logged("Quillora: Not logging BannerAd Data to FB"));
  EXPECT_TRUE(bed.logged("Quillora: Critical Issue Found, Max Data is Null and AdStatus is no Requesting."));
}

// Does without the fixture, whose constructor opens the very gate that the first case needs
// closed.
TEST(FirebaseManagerGates, ClosedGatesSendNothingAndAddNoRevenue) {
  struct Case {
    const char* label;
    bool firebaseUsable;
    bool customLogs;
    const char* line;
  };
  const Case cases[] = {
      {"Firebase unusable", false, true, "Quillora: Firebase has issues cannot log Event."},
      {"custom logs off", true, false, "Quillora: Firebase Custom Logs are Disabled. No Custom event will be logged."}};
  for (const Case& c : cases) {
    // A new bed for each case keeps the events, log lines and total of one gate out of the other's
    // checks.
    AdLayerBed local;
    FirebaseManager::Instance()._FirebaseOkToUse = c.firebaseUsable;
    local.layer().setenableFirebaseLogs(c.customLogs);
    const auto paid = MaxAd(0.05);
    FirebaseManager::Instance().logMaxAdData(Status::AdPaid, Format::Interestitial, Placeholders::Default, &paid);
    // 50000 micros are 0.05 USD, so both networks offer the same real revenue to the closed gate.
    FirebaseManager::Instance().logAdmobData(
        Status::AdPaid, Format::Banner, Placeholders::Default,
        services::admob::AdValue{50000, "USD", services::admob::AdValue::Precision::Precise});
    local.layer().logLevelProgression(FirebaseManager::LevelStatus::LevelComplete, FirebaseManager::LevelType::Boss, 2,
                                      FirebaseManager::LevelFailReason::NotApplicable);
    // Revenue is added on a frame, so without this one the zero total below would prove nothing.
    local.frame();
    EXPECT_TRUE(local.events("firebase").empty()) << c.label;
    EXPECT_EQ(local.layer().userLevelLTV, 0) << c.label;
    EXPECT_TRUE(local.logged(c.line)) << c.label;
  }
}

TEST_F(FirebaseManagerTest, PlainEventsAndTheirParameters) {
  // An empty value or a missing parameter name removes the parameter but not the event, so all
  // four calls arrive and two of them are bare.
  bed.layer().logEventWithStringValueParameter("Shop", std::string("Item"), "");
  bed.layer().logEventWithStringValueParameter("Shop", std::string("Item"), "Oven");
  bed.layer().logEventWithIntValueParameter("Coins", std::string("Amount"), 25);
  bed.layer().logEventWithIntValueParameter("Coins", std::nullopt, 25);
  const auto events = sent();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_TRUE(events[0].params.empty()) << "an empty value sends the bare event";
  EXPECT_EQ(TextParam(events[1], "Item"), "Oven");
  EXPECT_EQ(NumberParam(events[2], "Amount"), 25);
  EXPECT_TRUE(events[3].params.empty());

  firebase()._FirebaseOkToUse = false;
  bed.layer().logEvent("Quiet");
  // The count is unchanged from before, so the event sent with Firebase unusable was dropped.
  EXPECT_EQ(sent().size(), 4u);
  EXPECT_TRUE(bed.logged("Quillora: Firebase is not Ready to use for Analytics."));
}

TEST_F(FirebaseManagerTest, AdImpressionOfAMaxPayment) {
  firebase().logMaxAdImpression(MaxAd(0.004));
  const auto impression = sent("ad_impression");
  ASSERT_EQ(impression.size(), 1u);
  EXPECT_EQ(ParamNames(impression[0]),
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  // This event uses the wording of the MAX side, AppLovin and INTER, where the custom ad events
  // say Max and Interestitial.
  EXPECT_EQ(TextParam(impression[0], "ad_platform"), "AppLovin");
  EXPECT_EQ(TextParam(impression[0], "ad_format"), "INTER");
  EXPECT_DOUBLE_EQ(NumberParam(impression[0], "value"), 0.004);
}

}  // namespace
