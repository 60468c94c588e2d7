/*
 * Drives the Quillora facade on a simulated engine and checks what it logs, records, shows and
 * returns. Each test builds an AdLayerBed, optionally uses BedOptions::build to attach fake
 * formats or dialog nodes, then calls the layer and moves time, frames or focus forward. Results
 * are read back from the bed's log, its recorded events and toasts, the fakes' counters and the
 * engine's static state. Tests of shows call Init first, except the one that checks the refusal
 * before initialisation. Anything start-up reads, such as a stored preference or the update
 * settings, has to be in place before Init.
 */
#include "game/ads/Quillora.h"

#include <gtest/gtest.h>

#include <string>

#include "ad_layer_testbed.h"
#include "engine/application.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/ads/NoInternetDialog.h"
#include "game/analytics/FirebaseManager.h"

namespace {

using ad_testbed::AdLayerBed;
using ad_testbed::BedOptions;
using services::admob::AdPosition;
using services::admob::AdSize;
using services::max::AdViewPosition;

// The text is looked up in the log, so its spelling has to stay as the layer writes it; correcting
// it here alone would fail the test.
constexpr const char* kNotInitialized =
    "Quillora: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!";

// initQuillora takes one banner position for each network's own type, and both are set to the top
// so the tests behave alike on either.
void Init(Quillora& layer) {
  layer.initQuillora(AdPosition::Top, AdViewPosition::TopCenter, false);
}

// Reachability is set through a static call, not on the bed, so it holds until something sets it
// again.
void GoOffline() {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
}
void GoOnline() {
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

// Stand-ins for the components of the next formats, counting what the facade asks of them.
struct FakeReview : engine::Component, StoreReviewPrompt {
  int prompts = 0;
  void loadData() override {}
  // The increment comes before the comparison, so even the first call sees 1 > 0 and reports
  // success, while the count stays behind for the test to read.
  bool ShowRateUsDialog() override { return ++prompts > 0; }
};

// Reports AdMob as its network because the fixture's OpenAds entry shows on resume from AdMob;
// another network here would leave resumeChecks at 0.
struct FakeOpenAds : engine::Component, OpenAdFormat {
  int resumeChecks = 0;
  AdNetwork network() const override { return AdNetwork::Admob; }
  // Counts calls whatever the argument says, so the tests see only that the facade let a check
  // through.
  void checkForOpenAdsOnStateChanged(bool) override { ++resumeChecks; }
};

struct FakeAdmobBanners : engine::Component, AdmobBannerFormat {
  int shown = 0;
  bool collapsible = false, adaptive = false;
  // Keeps the flags of the latest call, so a test can tell what the facade added to a request that
  // did not carry them.
  void ShowBanner(AdSize, AdPosition, bool c, bool a) override {
    ++shown;
    collapsible = c;
    adaptive = a;
  }
  void showBigBanner(AdPosition) override {}
  void hideBanner() override {}
  void hideBigBanner() override {}
};

// The log is cleared after the switch is turned off, so the single expected line has to come from
// the calls below it. Four calls on three routes (the layer's log, a Firebase event and an
// exception) must share one notice between them, not write one each.
TEST(Quillora, DisabledLogsWriteExactlyOneLine) {
  AdLayerBed bed;
  Quillora& layer = bed.layer();
  layer.setEnableLogs(false);
  bed.clearLog();
  layer.log("first");
  layer.log("second");
  FirebaseManager::Instance().logEvent("AnyEvent");  // logs through the same switch
  layer.LogException(nullptr, std::string("helper"));
  EXPECT_EQ(bed.lines(), (std::vector<std::string>{"Quillora: All Logs are Disabled"}));
}

TEST(Quillora, LogsExceptionsWithTheirMessage) {
  AdLayerBed bed;
  const std::runtime_error error("boom");
  bed.layer().LogException(&error, std::string("while loading"));
  // With neither an exception nor a helper text there is nothing to report. The count of 2 below
  // therefore comes entirely from the first call: one line for the helper and one for the message.
  bed.layer().LogException(nullptr, std::nullopt);
  EXPECT_TRUE(bed.logged("Quillora: Exception Helper Message: while loading"));
  EXPECT_TRUE(bed.logged("Quillora: Exception: boom"));
  EXPECT_EQ(bed.countLogged("Quillora: Exception"), 2);
}

// Runs the same offline situation with the check off and on. Off, the layer answers that the
// internet is available even though it is not, and leaves the dialog and the time scale alone. On,
// it answers false, opens the dialog and slows the game to 0.1. The analytics event is recorded in
// both cases.
TEST(Quillora, OfflineShowsTheDialogOnlyWhenTheCheckIsOn) {
  for (const bool checkOn : {false, true}) {
    NoInternetDialog* dialog = nullptr;
    BedOptions options;
    // The landscape and portrait children start inactive, so finding one of them active later
    // proves that opening the dialog chose it.
    options.build = [&](engine::Scene&, engine::Node& node, Quillora& layer) {
      engine::Node* dialogNode = node.CreateChild("NoInternet");
      dialog = dialogNode->AddComponent<NoInternetDialog>();
      dialog->landscape = dialogNode->CreateChild("Landscape");
      dialog->portrait = dialogNode->CreateChild("Portrait");
      dialog->landscape->SetActive(false);
      dialog->portrait->SetActive(false);
      dialogNode->SetActive(false);
      layer.NoInternetDialog = dialogNode;
    };
    AdLayerBed bed(options);
    Quillora& layer = bed.layer();
    FirebaseManager::Instance()._FirebaseOkToUse = true;
    layer.setEnableNoInternetCheck(checkOn);
    GoOffline();

    EXPECT_EQ(layer.isInternetAvailable(), !checkOn) << checkOn;
    // The query is repeated on purpose: the second answer must match the first without recording a
    // second event.
    EXPECT_EQ(layer.isInternetAvailable(), !checkOn) << checkOn;
    EXPECT_EQ(bed.events("firebase", "NoInternetConnection").size(), 1u) << "once per process";
    EXPECT_EQ(layer.NoInternetDialog->activeSelf(), checkOn);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), checkOn ? 0.1f : 1.0f);
    // With the check off the dialog never opened, so there is nothing to retry or close.
    if (!checkOn) continue;
    EXPECT_TRUE(dialog->landscape->activeSelf()) << "the design canvas is landscape";

    dialog->retry();  // still offline
    EXPECT_EQ(bed.events("firebase", "RetryInternetCheck").size(), 1u);
    ASSERT_FALSE(bed.services().platform.toasts().empty());
    EXPECT_EQ(bed.services().platform.toasts().back().text, "Please Check Your Internet Connection Before Retrying.");
    EXPECT_TRUE(layer.NoInternetDialog->activeSelf());

    GoOnline();
    // Only a retry that finds a connection closes the dialog, and it must also bring the time
    // scale back from 0.1 to 1, or the game would go on in slow motion.
    dialog->retry();
    EXPECT_FALSE(layer.NoInternetDialog->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // Called directly on the component, so it works although the dialog was closed just above.
    dialog->quite();
    EXPECT_EQ(bed.events("firebase", "AppQuitNoInternet").size(), 1u);
    EXPECT_TRUE(engine::Application::quitRequested());
  }
}

// Walks through the gates in front of the review prompt: a review component that is switched on,
// no earlier review, and a matching level. Only when all three pass does the bypass flag choose
// between the game's own dialog and the store prompt.
TEST(Quillora, ReviewPromptDecision) {
  struct Case {
    const char* label;
    bool reviewComponent;
    bool enabled;
    int alreadyReviewed;
    int level;
    bool byPass;
    bool opened;
    bool ownDialog;
    bool storePrompt;
    const char* line;
  };
  // The configured level is 5 for every case, so asking at level 4 gives "4/5": the level asked
  // for, then the one required. The last two cases write the same line and differ only in the
  // bypass flag, so the active dialog and the prompt count tell them apart.
  const Case cases[] = {
      {"no review component", false, false, 0, 5, false, false, false, false, "Review System is Disabled."},
      {"review switched off", true, false, 0, 5, false, false, false, false, "Review System is Disabled."},
      {"already reviewed", true, true, 1, 5, false, false, false, false, "Cannot Show Review, Already done by User."},
      {"another level", true, true, 0, 4, false, false, false, false,
       "Level Not Matched.Rating Dialog will not be shown.4/5"},
      {"own dialog", true, true, 0, 5, false, true, true, false, "Level Matched.Trying to Show Rating Dialog"},
      {"store prompt", true, true, 0, 5, true, true, false, true, "Level Matched.Trying to Show Rating Dialog"},
  };
  for (const Case& c : cases) {
    FakeReview* review = nullptr;
    BedOptions options;
    // Runs while the bed is being constructed and fills review by reference, so the pointer can be
    // used right after. It stays null in the case without a component, which is why later uses
    // test it first.
    options.build = [&](engine::Scene&, engine::Node& node, Quillora& layer) {
      if (c.reviewComponent) review = node.AddComponent<FakeReview>();
      layer.RateUsDialog = node.CreateChild("RateUs");
      layer.RateUsDialog->SetActive(false);
    };
    AdLayerBed bed(options);
    Quillora& layer = bed.layer();
    if (review) review->EnableInAppReview = c.enabled;
    layer.setUserReviewLevelNo(5);
    layer.setbyPassCutomRateUsDialog(c.byPass);
    layer.setUserReviewValue(c.alreadyReviewed);

    EXPECT_EQ(layer.ShowRateUsDialog(c.level), c.opened) << c.label;
    EXPECT_EQ(layer.RateUsDialog->activeSelf(), c.ownDialog) << c.label;
    EXPECT_EQ(review && review->prompts == 1, c.storePrompt) << c.label;
    EXPECT_TRUE(bed.logged(std::string("Quillora: ") + c.line)) << c.label;
  }
}

TEST(Quillora, OpenAdPauseReleasesFifteenSecondsAfterTheLastRelease) {
  AdLayerBed bed;
  Quillora& layer = bed.layer();
  layer.pauseOpenAdsTemporarily();
  layer.enableOpenAdsWhichWereTemporarilyPaused();
  bed.advance(10);
  EXPECT_TRUE(layer.isOpenAdsPaused());
  layer.enableOpenAdsWhichWereTemporarilyPaused();  // restarts the 15 seconds
  bed.advance(10);
  EXPECT_TRUE(layer.isOpenAdsPaused()) << "20 s after the first release, 10 s after the second";
  bed.advance(5.1);
  EXPECT_FALSE(layer.isOpenAdsPaused());
  EXPECT_EQ(bed.countLogged("Quillora: Temporary OpenAds Paused Disabled"), 1);
}

// Leaving the app after a banner click starts the 15 seconds afresh. The click releases the pause
// at 0 s and focus is lost at 10 s, so the pause now lasts until 25 s. The return at 20 s is
// refused, although the first release alone would have ended at 15 s.
TEST(Quillora, AClickedBannerKeepsResumeOpenAdsOffForFifteenSeconds) {
  FakeOpenAds* openAds = nullptr;
  BedOptions options;
  options.build = [&](engine::Scene&, engine::Node& node, Quillora&) { openAds = node.AddComponent<FakeOpenAds>(); };
  AdLayerBed bed(options);
  Quillora& layer = bed.layer();
  Init(layer);

  // The banner's click sets the pause and releases it at once; then the player leaves the app.
  layer.pauseOpenAdsTemporarily();
  layer.enableOpenAdsWhichWereTemporarilyPaused();
  layer.setisBannerClicked(true);
  bed.advance(10);
  bed.runtime().SetApplicationFocus(false);
  EXPECT_FALSE(layer.getisBannerClicked());
  bed.advance(10);
  bed.runtime().SetApplicationFocus(true);
  EXPECT_EQ(openAds->resumeChecks, 0);
  EXPECT_TRUE(bed.logged("Quillora: Cannot Show Open Ads because they are Temporarily Disabled."));

  // This reaches 26 s, past the end of the pause. The click flag was already cleared by the first
  // focus loss, so losing focus again does not extend the pause and the return triggers one check.
  bed.advance(6);
  bed.runtime().SetApplicationFocus(false);
  bed.runtime().SetApplicationFocus(true);
  EXPECT_EQ(openAds->resumeChecks, 1) << "the fixture's OpenAds entry shows on resume from AdMob";
}

// Asking for an ad before initialisation is treated as a programming error: the layer logs it and
// asks the application to quit.
TEST(Quillora, ShowsBeforeInitialisationQuitCleanly) {
  struct Case {
    const char* label;
    std::function<void(Quillora&)> show;
  };
  const Case cases[] = {
      {"interstitial", [](Quillora& q) { EXPECT_FALSE(q.ShowInterestitial(Placeholders::LevelComplete, nullptr)); }},
      {"rewarded video",
       [](Quillora& q) {
         // Both functions fail the test if run, because a refused request must report neither a
         // reward nor a failure. FAIL leaves only the lambda, so the checks in the loop still run
         // afterwards.
         q.showRewardedVideoAds(
             Placeholders::Reward, [] { FAIL(); }, [] { FAIL(); });
       }},
      {"rewarded interstitial",
       [](Quillora& q) {
         q.showRVInter(
             Placeholders::Reward, [] { FAIL(); }, [] { FAIL(); });
       }},
      {"medium rectangle",
       [](Quillora& q) {
         q.showBigBanner(Placeholders::Default, AdPosition::BottomRight, AdViewPosition::BottomRight);
       }},
  };
  for (const Case& c : cases) {
    // A new bed for each case keeps the log line of one refusal from satisfying the check of the
    // next.
    AdLayerBed bed;
    c.show(bed.layer());
    EXPECT_TRUE(bed.logged(kNotInitialized)) << c.label;
    EXPECT_TRUE(engine::Application::quitRequested()) << c.label;
    bed.frame();  // the app ends after the frame, without aborting
  }
}

// Here the layer is initialised but no format components are attached. Unlike a call before
// initialisation, this is an ordinary failure: the caller hears about it and the application keeps
// running.
TEST(Quillora, FormatsWithoutTheirComponentReportFailure) {
  AdLayerBed bed;
  Quillora& layer = bed.layer();
  Init(layer);
  EXPECT_FALSE(layer.ShowInterestitial(Placeholders::LevelComplete, nullptr));
  EXPECT_TRUE(bed.logged("Quillora: Interstitials are not available."));
  EXPECT_FALSE(layer.isInterestitialAvailable(Placeholders::LevelComplete));

  // Counts over both requests, 1 after the video and 2 after the rewarded interstitial. No frame
  // runs in between, so each failure has to be reported inside the call itself.
  int failed = 0;
  layer.showRewardedVideoAds(
      Placeholders::Reward, [] { FAIL() << "no reward without an ad"; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(bed.logged("Quillora: RV MANAGER IS NULL."));
  ASSERT_FALSE(bed.services().platform.toasts().empty());
  EXPECT_EQ(bed.services().platform.toasts().back().text,
            "Rewarded Videos are Not Available. Check your internet connection.");

  layer.showRVInter(
      Placeholders::Reward, [] { FAIL(); }, [&] { ++failed; });  // the fixture asks AdMob for it
  EXPECT_EQ(failed, 2);
  EXPECT_FALSE(layer.isRewardedInterestitialAvailble());
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST(Quillora, OfflineShowsReturnWithoutShowing) {
  AdLayerBed bed;
  Quillora& layer = bed.layer();
  Init(layer);
  GoOffline();
  // The check has to be on: with it off the layer reports the internet as available and the
  // requests would get past this point.
  layer.setEnableNoInternetCheck(true);
  EXPECT_FALSE(layer.ShowInterestitial(Placeholders::LevelComplete, nullptr));
  EXPECT_TRUE(bed.logged("Quillora: No Internet to Show Inter Ads"));
  layer.ShowBanner(Placeholders::Default, AdSize::banner(), AdPosition::Top, AdViewPosition::TopCenter);
  EXPECT_TRUE(bed.logged("Quillora: No Internet to Show Banner Ads"));
  layer.showRewardedVideoAds(
      Placeholders::Reward, [] { FAIL(); }, [] { FAIL() << "offline runs neither function"; });
  ASSERT_FALSE(bed.services().platform.toasts().empty());
  EXPECT_EQ(bed.services().platform.toasts().back().text,
            "Rewarded Videos are Not Available. Check your Internet Connection.");
  // Puts the static reachability back so that the offline state does not outlive this test.
  GoOnline();
}

TEST(Quillora, BannerChecksThenTheNetworkOfTheDocument) {
  FakeAdmobBanners* admob = nullptr;
  BedOptions options;
  options.build = [&](engine::Scene&, engine::Node& node, Quillora&) { admob = node.AddComponent<FakeAdmobBanners>(); };
  AdLayerBed bed(options);
  Quillora& layer = bed.layer();
  Init(layer);

  // The log ends in "1/0": session 1 is required and the current one is 0. The refusal has to come
  // before the component is called, so the fake's count stays 0.
  layer.setSDKsessionNumber(0);
  layer.ShowBanner(Placeholders::LevelComplete, AdSize::banner(), AdPosition::Top, AdViewPosition::TopCenter);
  EXPECT_TRUE(bed.logged("Quillora: Banners Cannot be Shown Due to Session Number.1/0"));
  EXPECT_EQ(admob->shown, 0);

  layer.setSDKsessionNumber(1);
  layer.ShowBanner(Placeholders::LevelComplete, AdSize::banner(), AdPosition::Top, AdViewPosition::TopCenter);
  EXPECT_EQ(admob->shown, 1);
  // ShowBanner is given neither flag, so true in both means that the layer supplied them itself.
  EXPECT_TRUE(admob->collapsible);
  EXPECT_TRUE(admob->adaptive);
  EXPECT_EQ(layer.getPlaceholder_Banner(), Placeholders::LevelComplete);

  // Only the AdMob fake is attached, so a medium rectangle set to MAX finds no component and is
  // logged as unavailable.
  layer.setSDKsessionNumber(5);
  layer.showBigBanner(Placeholders::Default, AdPosition::BottomRight, AdViewPosition::BottomRight);
  EXPECT_TRUE(bed.logged("Quillora: MAX medium rectangles are not available.")) << "the fixture's MedRect is on MAX";
}

// Everything that start-up consumes is prepared first: the stored preference, the early banner
// request and the callback. The second Init must then change nothing, so the version line, the
// event, the banner and the callback are each counted once.
TEST(Quillora, InitialisationRunsOnceAndShowsABannerAskedForBefore) {
  FakeAdmobBanners* admob = nullptr;
  BedOptions options;
  options.build = [&](engine::Scene&, engine::Node& node, Quillora&) { admob = node.AddComponent<FakeAdmobBanners>(); };
  AdLayerBed bed(options);
  Quillora& layer = bed.layer();
  FirebaseManager::Instance()._FirebaseOkToUse = true;
  engine::PlayerPrefs::SetInt("EnableNoInternetCheck", 1);
  // Stands for a banner requested too early. Init shows it and clears the flag, so it is not shown
  // again later.
  layer.setbannerCalledBeforeInit(true);
  int callbacks = 0;
  layer.setSDKInitCallback([&] { ++callbacks; });

  Init(layer);
  Init(layer);
  EXPECT_TRUE(layer.isSDKInitialized());
  EXPECT_TRUE(layer.getSDKInitCallSent());
  EXPECT_EQ(bed.countLogged("SDK VERSION: Quilloras_4.3"), 1);
  const auto info = bed.events("firebase", "SDKInfo");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(ad_testbed::TextParam(info[0], "Version"), "Quilloras_4.3");
  EXPECT_EQ(admob->shown, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(layer.getbannerCalledBeforeInit());
  EXPECT_TRUE(layer.getEnableNoInternetCheck());
  EXPECT_TRUE(bed.services().platform.qualityControlStarted()) << "the start-up switches quality control on";
}

// The update pauses open ads while it downloads, then releases them through the usual 15-second
// wait. That is why the pause is expected after 1.5 s, and why 16 s pass after the finish before
// it must be gone.
TEST(Quillora, TheFlexibleUpdatePausesOpenAdsUntilItIsDownloaded) {
  AdLayerBed bed;
  // Set before Init, because the update check started there reads these values; the 4 days
  // reappear in the log line.
  bed.services().hub.settings().playstore.updateAvailable = true;
  bed.services().hub.settings().playstore.stalenessDays = 4;
  Quillora& layer = bed.layer();
  Init(layer);
  bed.advance(1.5);
  EXPECT_TRUE(bed.logged("Quillora: App Update Check is Successful.Starting Update Logic with Staneless Days: 4"));
  EXPECT_TRUE(bed.logged("Quillora: App Update Started."));
  EXPECT_TRUE(layer.isOpenAdsPaused());
  bed.advance(5);
  EXPECT_TRUE(bed.logged("Quillora: App Update Finished."));
  bed.advance(16);
  EXPECT_FALSE(layer.isOpenAdsPaused());
  EXPECT_TRUE(bed.services().appUpdate.updateInstalled());
}

TEST(Quillora, RemoteGettersFallBackWhileFirebaseIsUnusable) {
  AdLayerBed bed;
  Quillora& layer = bed.layer();
  EXPECT_EQ(layer.getRemoteLong("AnyKey", 7), 7);
  EXPECT_EQ(layer.getValueString("AnyKey", "fallback"), "fallback");
  FirebaseManager::Instance()._FirebaseOkToUse = true;
  bool done = false;
  // The defaults are stored asynchronously, so a frame has to run before done is set and the
  // values can be read.
  bed.services().firebase.remoteConfig.setDefaultsAsync({{"AnyKey", std::int64_t{42}}}, [&] { done = true; });
  bed.frame();
  ASSERT_TRUE(done);
  EXPECT_EQ(layer.getRemoteLong("AnyKey", 7), 42);
  // The stored value is the integer 42. Reading it as a double must convert it to 42.0 rather than
  // give the fallback of 0.5.
  EXPECT_DOUBLE_EQ(layer.getValueDouble("AnyKey", 0.5), 42.0);
}

}  // namespace
