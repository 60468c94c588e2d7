/*
 * Checks how level and ad events reach ByteBrew, AppsFlyer and Facebook, the analytics services
 * beside Firebase. A component that a test needs is added to the bed's node in the build step, and
 * events then enter through FirebaseManager, CustomAnalytics or the component's own instance. The
 * services start asynchronously, so the tests advance time before they read the recorded events
 * back by service name. What is sent to AppsFlyer or Facebook before its start is dropped, not
 * kept for later, and the tests look at both sides of that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "game/ads/Quillora.h"
#include "game/ads/ad_layer_testbed.h"
#include "game/analytics/ByteBrewHelper.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"

namespace {

using ad_testbed::AdLayerBed;
using ad_testbed::BedOptions;
using ad_testbed::TextParam;
using Status = FirebaseManager::LevelStatus;
using Type = FirebaseManager::LevelType;
using Reason = FirebaseManager::LevelFailReason;

// Only the revenue varies, so all calls describe the same ad unit and network.
services::max::AdInfo MaxInterstitial(double revenue) {
  services::max::AdInfo info;
  info.adUnitIdentifier = "max-inter-1";
  info.adFormat = "INTER";
  info.networkName = "AppLovin Exchange";
  info.revenue = revenue;
  return info;
}

TEST(ByteBrewHelper, TakesTheWaitingRemoteFunctionAndCopiesTheEvents) {
  int remoteUpdates = 0;
  BedOptions options;
  options.build = [&](engine::Scene&, engine::Node& node, Quillora& layer) {
    layer.EnableByteBrew = true;
    engine::Node* helperNode = node.CreateChild("ByteBrew");
    helperNode->AddComponent<ByteBrewHelper>();
    // An inactive node is what makes the function handed over below wait: there is no helper
    // instance to take it yet, as the first logged line confirms.
    helperNode->SetActive(false);
    layer.ByteBrewHelperObj = helperNode;
    layer.setByteFuntionsForGameLogic([&] { ++remoteUpdates; });  // before ByteBrew's node is awake
  };
  AdLayerBed bed(options);
  EXPECT_TRUE(bed.logged("Quillora: ByteBerewHelper Instance Was Null. Will Initialize it Later."));
  EXPECT_TRUE(bed.logged("Quillora: ByteBrew Remote is Set."));
  bed.advance(5);
  EXPECT_TRUE(bed.logged("Quillora BB:: Remote Failed. Trying Again."));
  EXPECT_TRUE(bed.logged("Quillora BB:: Fetching Byte Brew Remote Values"));
  // One remote attempt fails and is repeated, yet the function must run once in total and not once
  // per attempt.
  EXPECT_EQ(remoteUpdates, 1);
  EXPECT_TRUE(bed.logged("Quillora BB:: Byte Brew Update End"));

  FirebaseManager& firebase = FirebaseManager::Instance();
  firebase.logLevelProgression(Status::LevelStart, Type::Classic, 7, Reason::NotApplicable);
  const auto paid = MaxInterstitial(0.01);
  firebase.logMaxAdData(FirebaseManager::AdStatus::AdPaid, FirebaseManager::AdFormats::Interestitial,
                        Placeholders::LevelComplete, &paid);
  // A request carries no ad data, hence the null pointer. It is sent to show that ByteBrew gets a
  // copy of the payment but none of the request.
  firebase.logMaxAdData(FirebaseManager::AdStatus::AdRequest, FirebaseManager::AdFormats::Interestitial,
                        Placeholders::LevelComplete, nullptr);
  // This span is the TimeTaken expected of the failed level. The interstitial paid since the level
  // started accounts for InterWatched 1, and RVWatched stays 0 because no rewarded ad was paid.
  bed.advance(2.5);
  firebase.logLevelProgression(Status::LevelFailed, Type::Classic, 7, Reason::OutOfTime);

  const auto start = bed.events("bytebrew", "LevelStart");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(TextParam(start[0], "LevelNo"), "7");
  EXPECT_EQ(TextParam(start[0], "LevelType"), "Classic");
  const auto adPaid = bed.events("bytebrew", "AdPaid");
  ASSERT_EQ(adPaid.size(), 1u) << "requests have no ByteBrew copy";
  EXPECT_EQ(TextParam(adPaid[0], "Revenue"), "0.01");
  EXPECT_EQ(TextParam(adPaid[0], "AdPlatform"), "Max");
  const auto failed = bed.events("bytebrew", "LevelFailed");
  ASSERT_EQ(failed.size(), 1u);
  // The vectors are compared element by element, so the order of the parameters counts as well as
  // their names.
  EXPECT_EQ(ad_testbed::ParamNames(failed[0]),
            (std::vector<std::string>{"LevelNo", "LevelType", "TimeTaken", "InterWatched", "RVWatched", "FailReason"}));
  EXPECT_EQ(TextParam(failed[0], "InterWatched"), "1");
  EXPECT_EQ(TextParam(failed[0], "RVWatched"), "0");
  EXPECT_EQ(TextParam(failed[0], "FailReason"), "OutOfTime");
  EXPECT_NEAR(std::stod(TextParam(failed[0], "TimeTaken")), 2.5, 0.05);
  // Besides its named event, each of the two level calls leaves a progression entry, and the
  // single payment leaves an ad entry.
  EXPECT_EQ(bed.events("bytebrew", "progression").size(), 2u);
  EXPECT_EQ(bed.events("bytebrew", "ad").size(), 1u);
}

TEST(ByteBrewHelper, DisabledByteBrewReceivesNothing) {
  BedOptions options;
  // The component is present but EnableByteBrew is not set, so the layer's switch alone has to
  // stop both the copied level event and the direct one.
  options.build = [](engine::Scene&, engine::Node& node, Quillora&) { node.AddComponent<ByteBrewHelper>(); };
  AdLayerBed bed(options);
  FirebaseManager::Instance().logLevelProgression(Status::LevelStart, Type::Boss, 1, Reason::NotApplicable);
  ByteBrewHelper::Instance()->logEvent("Direct");
  bed.advance(4);
  EXPECT_TRUE(bed.events("bytebrew").empty());
  EXPECT_TRUE(bed.logged("Quillora: ByteBrew is Disabled from Quillora Settings."));
}

TEST(Quillora_AppsFlyer, StartsOnceAndReportsRevenueWithoutWritingItsKey) {
  // A distinctive text, so that the search through the log at the end cannot match by chance.
  const std::string devKey = "dev-key-do-not-log-4711";
  BedOptions options;
  options.build = [&](engine::Scene&, engine::Node& node, Quillora& layer) {
    layer.isChildDirected = true;
    auto* appsflyer = node.AddComponent<Quillora_AppsFlyer>();
    appsflyer->AppsFlyerDevKey = devKey;
    appsflyer->ItunesID = "com.emberfold.game";
  };
  AdLayerBed bed(options);
  Quillora_AppsFlyer& appsflyer = *Quillora_AppsFlyer::Instance();
  // Revenue before the start is refused with a log line. The count of two further down shows that
  // it is not queued either, or there would be three.
  appsflyer.trackMaxRevenue(MaxInterstitial(0.02), FirebaseManager::AdFormats::Interestitial);
  EXPECT_TRUE(
      bed.logged("Quillora: Either AppsFlyer SDK is not Inited or AppsFlyer Quillora Obj is Not Placed in Scene"));

  appsflyer.initAppsFlyer(true);
  appsflyer.initAppsFlyer(true);
  // The start response, the consent data and the messaging token are checked after this, since the
  // start does not finish within the call.
  bed.advance(3);
  EXPECT_TRUE(bed.services().appsflyer.started());
  EXPECT_EQ(bed.services().appsflyer.appId(), "com.emberfold.game");
  ASSERT_TRUE(bed.services().appsflyer.consentData());
  // The layer is child directed, so personalization consent must come out false although
  // initAppsFlyer was called with true.
  EXPECT_FALSE(bed.services().appsflyer.consentData()->hasConsentForAdsPersonalization);
  EXPECT_FALSE(bed.services().appsflyer.uninstallToken().empty()) << "the messaging token reached AppsFlyer";
  EXPECT_TRUE(bed.logged("Quillora: AppsFlyerOnRequestResponse status code 200"));

  appsflyer.trackMaxRevenue(MaxInterstitial(0.02), FirebaseManager::AdFormats::Interestitial);
  // AdMob gives its amounts in micros, so 1500 stands for 0.0015 USD, whereas the MAX revenue
  // above is already in dollars.
  appsflyer.trackAdmobRevenue({1500, "USD", services::admob::AdValue::Precision::Precise},
                              FirebaseManager::AdFormats::Banner);
  EXPECT_EQ(bed.events("appsflyer", "af_ad_revenue").size(), 2u);
  const auto views = bed.events("appsflyer", "af_ad_view");
  ASSERT_EQ(views.size(), 1u) << "banners send no extra view event";
  EXPECT_EQ(TextParam(views[0], "ad_type"), "Interestitial");
  for (const std::string& line : bed.lines()) EXPECT_EQ(line.find(devKey), std::string::npos) << line;
}

TEST(Quillora_AppsFlyer, WithoutCredentialsFromTheSceneItStartsWithTheServicesSettings) {
  BedOptions options;
  options.build = [](engine::Scene&, engine::Node& node, Quillora&) { node.AddComponent<Quillora_AppsFlyer>(); };
  AdLayerBed bed(options);
  Quillora_AppsFlyer& appsflyer = *Quillora_AppsFlyer::Instance();
  const auto& configured = bed.services().hub.settings().appsflyer;
  // The fallback has filled the field before initAppsFlyer is called, because the scene left it
  // empty.
  EXPECT_EQ(appsflyer.AppsFlyerDevKey, configured.devKey);
  appsflyer.initAppsFlyer(false);
  bed.advance(3);
  EXPECT_TRUE(bed.services().appsflyer.started()) << "a start without a developer key is refused";
  EXPECT_EQ(bed.services().appsflyer.appId(), configured.appId);
  for (const std::string& line : bed.lines()) EXPECT_EQ(line.find(configured.devKey), std::string::npos) << line;
}

TEST(Quillora_AppsFlyer, ADetachedInstanceCannotStart) {
  AdLayerBed bed;
  // Nothing added the component to this bed, yet Instance() still returns an object that can be
  // called. Such an object logs the problem and leaves AppsFlyer alone.
  Quillora_AppsFlyer::Instance()->initAppsFlyer(false);
  EXPECT_TRUE(bed.logged("Quillora: AppsFlyer Obj is Not Added to Scene."));
  // Time passes before the check so that a start still under way would be noticed.
  bed.advance(2);
  EXPECT_FALSE(bed.services().appsflyer.started());
}

TEST(FacebookManager, AppEventsFlowOnceTheSdkIsInitialised) {
  BedOptions options;
  options.build = [](engine::Scene&, engine::Node& node, Quillora&) { node.AddComponent<FacebookManager>(); };
  AdLayerBed bed(options);
  CustomAnalytics::LogEvent("Level_started_1");
  EXPECT_TRUE(bed.events("facebook").empty()) << "dropped before the SDK is initialised";
  bed.advance(2);
  ASSERT_TRUE(bed.services().facebook.isInitialized());
  CustomAnalytics::LogEvent("Level_started_2");
  const auto events = bed.events("facebook");
  ASSERT_FALSE(events.empty());
  // Comparing the last event leaves room for others that were recorded before it.
  EXPECT_EQ(events.back().event, "Level_started_2");
}

}  // namespace
