/*
 * Runs the sandboxes together on one hub. The first test plays two simulated hours of ads twice
 * from one seed and compares the timestamped stories line by line, then checks that another seed
 * tells a different one. The second destroys the sandboxes while an ad is on screen and a banner
 * is loading, and uses weak pointers to see that both are released.
 */
#include "services/sandboxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace services;

// Two hours of a game that keeps a MAX interstitial and an AdMob rewarded video loaded and shows them
// in turn, the way the ad layer does: network callbacks only set flags, the frame acts on them.
std::vector<std::string> playTwoHours(std::uint64_t seed) {
  Sandboxes sandboxes(HubOptions{{}, seed, {}});
  auto& hub = sandboxes.hub;
  hub.settings().max.closeEarlyRate = 0.2;
  hub.settings().max.clickRate = 0.3;
  hub.settings().admob.fillRate = 0.6;
  std::vector<std::string> story;
  // Every line starts with the hub's time, so two stories are equal only if the events also
  // happened at the same moments.
  auto note = [&](const std::string& what) { story.push_back(std::to_string(hub.now()) + " " + what); };

  auto& max = sandboxes.max;
  // Keeps the frame loop from asking again while a load is pending. Both the loaded and the failed
  // callback must clear it, or no further interstitial would be requested.
  bool interLoading = false;
  max.setSdkKey("sandbox-key");
  max.initializeSdk();
  max.interstitial.onAdLoadedEvent.subscribe([&](const std::string&, const max::AdInfo& info) {
    note("inter loaded from " + info.networkName);
    interLoading = false;
  });
  max.interstitial.onAdLoadFailedEvent.subscribe([&](const std::string&, const max::ErrorInfo&) {
    note("inter failed");
    interLoading = false;
  });
  max.interstitial.onAdRevenuePaidEvent.subscribe([&](const std::string&, const max::AdInfo& info) {
    sandboxes.firebase.analytics.logEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                            {"ad_source", info.networkName},
                                                            {"value", info.revenue},
                                                            {"currency", std::string("USD")}});
  });
  max.interstitial.onAdClickedEvent.subscribe([&](const std::string&, const max::AdInfo&) { note("inter clicked"); });
  max.interstitial.onAdHiddenEvent.subscribe([&](const std::string&, const max::AdInfo&) { note("inter hidden"); });

  auto& admob = sandboxes.admob;
  admob.setRaiseAdEventsOnMainThread(true);
  std::shared_ptr<admob::RewardedAd> rewarded;
  bool rewardedLoading = false;

  constexpr double kStep = 1.0 / 30.0;
  int frame = 0;
  // The time is computed from the frame number instead of summed up, so rounding errors do not
  // pile up over some 216,000 frames.
  for (double t = 0.0; t < 7200.0; t = ++frame * kStep) {
    hub.pump(t);
    if (max.isInitialized() && !interLoading && !max.isInterstitialReady("inter")) {
      // Set before the call, so that a callback arriving during it would not have its reset
      // overwritten.
      interLoading = true;
      max.loadInterstitial("inter");
    }
    if (!rewarded && !rewardedLoading) {
      rewardedLoading = true;
      admob.loadRewarded("rewarded", {},
                         [&](std::shared_ptr<admob::RewardedAd> ad, const std::optional<admob::AdError>&) {
                           rewardedLoading = false;
                           rewarded = ad;
                           note(ad ? "rewarded loaded" : "rewarded failed");
                         });
    }
    // At 30 frames per second, 1800 frames are one minute and 3600 are two. Even minutes show the
    // rewarded video if one is loaded; odd minutes, and even ones without it, fall to the
    // interstitial.
    if (frame % (30 * 60) == 0 && !hub.adScreen().busy()) {
      if (frame % (30 * 120) == 0 && rewarded) {
        rewarded->onAdFullScreenContentClosed.subscribe([&] { note("rewarded closed"); });
        rewarded->show([&](const admob::Reward& reward) { note("reward " + reward.type); });
        // Letting go of the shown ad makes the next frame request a new one.
        rewarded.reset();
      } else if (max.isInterstitialReady("inter")) {
        max.showInterstitial("inter");
      }
    }
  }
  // The impressions are not noted one by one, so this total brings the analytics record into the
  // comparison.
  note(std::to_string(hub.analytics().events("firebase", "ad_impression").size()) + " impressions");
  return story;
}

TEST(SandboxesTest, HoursOfAdsReplayExactlyUnderTheSameSeed) {
  const auto first = playTwoHours(21);
  const auto again = playTwoHours(21);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, playTwoHours(22));

  const auto count = [&](const std::string& what) {
    return std::count_if(first.begin(), first.end(), [&](const std::string& line) { return line.ends_with(what); });
  };
  // The 119 full minutes inside the run give 60 odd ones for interstitials and 59 even ones for
  // rewarded videos, so these bounds leave room for failed loads.
  EXPECT_GT(count("inter hidden"), 40);
  EXPECT_GT(count("reward Reward"), 20);
  EXPECT_GT(count("inter clicked"), 0);
  EXPECT_GT(count("rewarded failed"), 0);
}

TEST(SandboxesTest, ClosingDownWithAdsStillLoadingReleasesThem) {
  // Declared outside the block so that they can be asked after the sandboxes are gone.
  std::weak_ptr<admob::BannerView> banner;
  std::weak_ptr<admob::InterstitialAd> shown;
  {
    Sandboxes sandboxes(HubOptions{{}, 3, {}});
    sandboxes.hub.settings().admob.fillRate = 1.0;
    sandboxes.admob.setRaiseAdEventsOnMainThread(true);
    std::shared_ptr<admob::InterstitialAd> interstitial;
    sandboxes.admob.loadInterstitial(
        "inter", {},
        [&](std::shared_ptr<admob::InterstitialAd> ad, const std::optional<admob::AdError>&) { interstitial = ad; });
    sandboxes.hub.pump(3.0);
    ASSERT_TRUE(interstitial);
    interstitial->show();  // its close is still to come
    shown = interstitial;
    // With the local pointer dropped, only the sandboxes can be keeping the ad alive.
    interstitial.reset();

    auto view = sandboxes.admob.createBannerView("banner", admob::AdSize::banner(), admob::AdPosition::Bottom);
    view->loadAd({});  // its answer is still to come
    banner = view;
    EXPECT_FALSE(shown.expired());  // the screen keeps the shown ad until it closes
  }
  EXPECT_TRUE(banner.expired());
  EXPECT_TRUE(shown.expired());
}

}  // namespace
