/*
 * Plays the start of the ad layer on the bed's own clock, from counting the session to the menu
 * scene, and checks which log lines, events and scene changes a configuration leads to.
 * StartUpDocument builds the configuration, StartUp boots a bed with it, and the tests advance
 * time and read the log, the active scene and the layer's fields. One hook receives the layer
 * while the bed is being built, the other changes network settings once the bed exists.
 * AdvanceUntil waits for a condition within a limit, while bed.advance moves by an exact span
 * where the timing itself is being tested.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "format_bed.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "services/admob/admob.h"
#include "services/firebase/app.h"

namespace {

using format_bed::AdvanceUntil;
using format_bed::Document;
using nlohmann::json;

// A Firebase that keeps its dependency answer until the test gives it.
class SilentFirebaseApp : public services::firebase::App {
 public:
  void checkAndFixDependenciesAsync(std::function<void(services::firebase::DependencyStatus)> onChecked) override {
    // Storing the callback without calling it leaves the caller waiting. A non-empty pending also
    // tells a test that the check has been requested.
    pending = std::move(onChecked);
  }
  std::function<void(services::firebase::DependencyStatus)> pending;
};

// Both other formats stay enabled on network 2, so the tests vary only the open ad section and the
// Config values.
std::string StartUpDocument(json openAd, json config = json::object()) {
  return Document([&](json& doc) {
    doc["Default"]["Inter"] = {{"Enabled", true}, {"Network", 2}};
    doc["Reward"]["RV"] = {{"Enabled", true}, {"Network", 2}};
    doc["OpenAds"]["OpenAd"] = openAd;
    doc["Configs"]["Config"] = config;
  });
}

struct StartUp {
  explicit StartUp(std::string document, std::function<void(Quillora&)> before = {},
                   std::function<void(services::Settings&)> settings = {}) {
    format_bed::FormatOptions options;
    options.document = std::move(document);
    options.withStartUp = true;
    // The hook is copied into the build function. Calling an empty std::function throws, so a test
    // that passes no hook is caught by the check.
    options.build = [before](engine::Node&, Quillora& layer) {
      if (before) before(layer);
    };
    bed = std::make_unique<ad_testbed::AdLayerBed>(format_bed::WithFormats(options));
    format_bed::ReliableNetworks(bed->services().hub.settings());
    // Comes after ReliableNetworks so that a test's own values, such as a very long latency, have
    // the last word.
    if (settings) settings(bed->services().hub.settings());
  }
  bool OnMenu() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "MapScene";
  }
  std::unique_ptr<ad_testbed::AdLayerBed> bed;
};

TEST(StartUpSequence, CountsTheSessionFromThePreferenceStore) {
  struct Case {
    int stored;  // 0: never stored
    int session;
  } cases[] = {{0, 1}, {1, 2}, {4, 5}};
  for (const auto& c : cases) {
    // The old count is written during the build, so the start sequence finds it. For a stored 4
    // the session must be 5, both in the layer and back in the store; a case of 0 writes nothing,
    // so the key stays as absent as on a first start.
    StartUp run(StartUpDocument({{"Network", 2}}), [&](Quillora&) {
      if (c.stored) engine::PlayerPrefs::SetInt("SDKsessionNumber", c.stored);
    });
    EXPECT_EQ(run.bed->layer().getSDKsessionNumber(), c.session);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SDKsessionNumber"), c.session);
    EXPECT_TRUE(run.bed->logged("User Session No is " + std::to_string(c.session)));
  }
}

TEST(StartUpSequence, WithoutALaunchOpenAdTheMenuFollowsFiveSecondsAfterTheNetworksStart) {
  StartUp run(StartUpDocument({{"Network", 2}, {"ShowOnLaunch", false}}));
  auto& bed = *run.bed;
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return bed.logged("Not waiting for OpenAds, Directly Loading Menu."); }, 10));
  EXPECT_TRUE(bed.logged("OpenAds are Disabled because of Session Numbers."));
  EXPECT_TRUE(bed.logged("Call sent to load MainMenu"));
  // Together with the limit of 2 below, this brackets the five seconds: no menu after 4.5, but the
  // menu by 6.5.
  bed.advance(4.5);
  EXPECT_FALSE(run.OnMenu());
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return run.OnMenu(); }, 2));
  EXPECT_TRUE(bed.logged("Call sent to Show MainMenu "));
  EXPECT_EQ(bed.layer().getcurrentActiveSceneName(), "MapScene");
  // The fetch applied the configuration and moved the last-ad time back for a first interstitial.
  EXPECT_EQ(bed.layer().getadTimerInter(), 30);
  EXPECT_TRUE(bed.logged("Setting LAST at Fetch Complete."));
}

TEST(StartUpSequence, FirebaseNeverAnsweringStartsTheNetworksByTheBackUpTimer) {
  // Declared before run so that it is destroyed after the bed, because the services hold a plain
  // pointer to it.
  SilentFirebaseApp silent;
  StartUp run(StartUpDocument({{"Network", 2}}, {{"SDK_adTimerInter", 45}}),
              [&](Quillora&) { AdLayerServices::Current().firebaseApp = &silent; });
  auto& bed = *run.bed;
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return bool(silent.pending); }, 5));
  // 4.9 and then 0.2 straddle five seconds, counted from the moment the dependency check was
  // requested.
  bed.advance(4.9);
  EXPECT_FALSE(bed.logged("Firebase Not initialized timely, overriding Firebase."));
  bed.advance(0.2);
  EXPECT_TRUE(bed.logged("Firebase Not initialized timely, overriding Firebase."));
  EXPECT_TRUE(bed.logged("StartOpenAdLogic: Call from Timer Logic"));
  EXPECT_EQ(bed.layer().getadTimerInter(), 0);  // the reset value until a fetch completes
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return run.OnMenu(); }, 10));

  // A late answer still fetches and applies the configuration, but starts nothing again.
  silent.pending(services::firebase::DependencyStatus::Available);
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return bed.logged("Cannot Call StartOpenAdLogic because of the check.: Call from Default"); }, 10));
  EXPECT_EQ(bed.layer().getadTimerInter(), 45);
  // The refusal line has no colon directly after StartOpenAdLogic, so it does not match, and the
  // one hit is the timer's call.
  EXPECT_EQ(bed.countLogged("StartOpenAdLogic: "), 1);
}

TEST(StartUpSequence, LaunchOpenAdShowsWhileTheMenuActivatesBehindIt) {
  StartUp run(StartUpDocument({{"Network", 2}, {"ShowOnLaunch", true}, {"LaunchOpenAdSessionNumber", 1}}));
  auto& bed = *run.bed;
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return run.OnMenu(); }, 15));
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return bed.services().hub.adScreen().busy(); }, 1));
  EXPECT_EQ(bed.services().hub.adScreen().current()->format, services::AdFormat::AppOpen);
  // This line belongs to the wait running out, so its absence shows that the menu did not come
  // from the timeout.
  EXPECT_FALSE(bed.logged("Scene Switched after Waiting for Ad."));
  EXPECT_EQ(bed.events("firebase", "SDKStartTime").size(), 1u);
}

TEST(StartUpSequence, LaunchOpenAdThatNeverLoadsEndsInTheWaitAndReportsTheSeconds) {
  StartUp run(StartUpDocument({{"Network", 2}, {"ShowOnLaunch", true}}, {{"SDKmaxWaitToShowOpenAd", 6}}), {},
              [](services::Settings& s) {
                // A latency far above the 20 this test waits keeps the open ad from loading, so
                // the configured wait of 6 decides when the menu comes.
                s.admob.latency = {1000, 1000};
              });
  auto& bed = *run.bed;
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return run.OnMenu(); }, 20));
  EXPECT_TRUE(bed.logged("Scene Switched after Waiting for Ad. 6S"));
  const auto events = bed.events("firebase", "SDKStartTime");
  ASSERT_EQ(events.size(), 1u);
  // The menu has just become active, so the reported seconds must be close to the clock's present
  // value; 1.0 covers the gap between the report and this check.
  EXPECT_NEAR(ad_testbed::NumberParam(events[0], "Seconds"), engine::Time::unscaledTime(), 1.0);
}

TEST(StartUpSequence, TestModeLoadsTheNetworksPublishedTestUnits) {
  StartUp run(StartUpDocument({{"Network", 2}}, {{"SDKTestMode", true}}));
  auto& bed = *run.bed;
  // SDKTestMode arrives with the fetched configuration, so the unit ids are read only after the
  // fetch has completed.
  ASSERT_TRUE(AdvanceUntil(
      bed, [&] { return bed.logged("Setting LAST at Fetch Complete."); }, 10));
  const Quillora& layer = bed.layer();
  EXPECT_EQ(layer.AdmobOpenAdID, services::admob::kTestAppOpenUnit);
  EXPECT_EQ(layer.AdmobBannerID, services::admob::kTestBannerUnit);
  EXPECT_EQ(layer.AdmobBigBannerID, services::admob::kTestBannerUnit);
  EXPECT_EQ(layer.AdmobInterID, services::admob::kTestInterstitialUnit);
  EXPECT_EQ(layer.AdmobRVideoID, services::admob::kTestRewardedUnit);
  EXPECT_EQ(layer.AdmobRVInterID, services::admob::kTestRewardedInterstitialUnit);
}

}  // namespace
