/*
 * Plays interstitial, rewarded, banner and MRec ads through a MaxSandbox and checks which events
 * come, when and on which thread. The fixture removes chance by fixing the fill and click rates,
 * and its handlers note the rewarded unit's events while advance() pumps simulated time. The tests
 * then compare the recorded names, times and threads. A full-screen ad has to be loaded again
 * after every show, while a banner stays until it is hidden or destroyed.
 */
#include "services/max/max_sandbox.h"

#include <gtest/gtest.h>

#include <thread>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::max;

constexpr const char* kRewardedUnit = "max-rewarded-unit";
constexpr const char* kInterUnit = "max-inter-unit";

class MaxTest : public services_test::HubFixture {
 protected:
  // Sets the key but does not initialise. The first test calls initializeSdk() itself, and the
  // other tests with max_ load their ads without it.
  void SetUp() override {
    auto& settings = hub().settings().max;
    // With a fill rate of 1 a load finds an ad whenever the network is on, and with a click rate
    // of 0 no clicks mix into the events.
    settings.fillRate = 1.0;
    settings.clickRate = 0.0;
    settings.rewardedSeconds = 8.0;
    max_.setSdkKey("sandbox-sdk-key");
  }

  // Each event of the rewarded unit with the time it came and whether it came on the host's thread.
  void watchRewarded() {
    // The handlers copy this lambda, so they can still use it after watchRewarded() has returned.
    auto note = [this](const std::string& event) {
      events_.push_back(event);
      times_.push_back(hub().now());
      onHostThread_.push_back(std::this_thread::get_id() == hostThread_);
    };
    auto& r = max_.rewarded;
    r.onAdLoadedEvent.subscribe([this, note](const std::string&, const AdInfo& info) {
      info_ = info;
      note("loaded");
    });
    r.onAdLoadFailedEvent.subscribe([this, note](const std::string&, const ErrorInfo& error) {
      error_ = error;
      note("load failed");
    });
    r.onAdDisplayedEvent.subscribe([note](const std::string&, const AdInfo&) { note("displayed"); });
    r.onAdDisplayFailedEvent.subscribe([this, note](const std::string&, const ErrorInfo& error, const AdInfo&) {
      error_ = error;
      note("display failed");
    });
    r.onAdRevenuePaidEvent.subscribe([note](const std::string&, const AdInfo&) { note("paid"); });
    r.onAdReceivedRewardEvent.subscribe([note](const std::string&, const Reward&, const AdInfo&) { note("reward"); });
    r.onAdHiddenEvent.subscribe([note](const std::string&, const AdInfo&) { note("hidden"); });
  }

  MaxSandbox max_{hub()};
  // Taken while the fixture is built, on the thread that also runs the test and pumps the hub.
  const std::thread::id hostThread_ = std::this_thread::get_id();
  // These three lists grow together: index i holds the name, time and thread of the same event.
  // Handlers fill them during a pump, and the tests read them between pumps.
  std::vector<std::string> events_;
  std::vector<double> times_;
  std::vector<bool> onHostThread_;
  std::optional<AdInfo> info_;
  std::optional<ErrorInfo> error_;
};

TEST_F(MaxTest, EveryEventArrivesOnAnotherThreadAndTheRewardBeforeHiddenAfterTheCountdown) {
  watchRewarded();
  // Starts as true so that the check below also fails when the event never comes.
  bool initialisedOnHostThread = true;
  max_.onSdkInitializedEvent.subscribe([&](const SdkConfiguration& configuration) {
    initialisedOnHostThread = std::this_thread::get_id() == hostThread_;
    EXPECT_TRUE(configuration.isSuccessfullyInitialized);
  });
  max_.initializeSdk();
  max_.loadRewardedAd(kRewardedUnit);
  advance(2.5);
  EXPECT_TRUE(max_.isInitialized());
  EXPECT_FALSE(initialisedOnHostThread);
  ASSERT_TRUE(max_.isRewardedAdReady(kRewardedUnit));
  EXPECT_EQ(info_->adFormat, "REWARDED");
  EXPECT_EQ(info_->adUnitIdentifier, kRewardedUnit);
  EXPECT_FALSE(info_->networkName.empty());
  EXPECT_GT(info_->revenue, 0.0);

  const double shownAt = hub().now();
  max_.showRewardedAd(kRewardedUnit);
  EXPECT_FALSE(max_.isRewardedAdReady(kRewardedUnit));
  // 7.9 seconds stay short of the 8-second countdown, so neither reward nor hidden may have come
  // yet. The next second passes the end and brings both.
  advance(7.9);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "displayed", "paid"}));
  advance(1.0);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "displayed", "paid", "reward", "hidden"}));
  // Index 3 is the reward. Its time is exactly 8 seconds after the show, not rounded up to the
  // next frame, because the clock stands at an event's due time while it is delivered.
  EXPECT_DOUBLE_EQ(times_[3], shownAt + 8.0);
  EXPECT_EQ(onHostThread_, std::vector<bool>(5, false));
}

TEST_F(MaxTest, AnEarlyCloseHidesTheAdWithoutAReward) {
  watchRewarded();
  hub().settings().max.closeEarlyRate = 1.0;
  max_.loadRewardedAd(kRewardedUnit);
  advance(2.5);
  max_.showRewardedAd(kRewardedUnit);
  advance(10.0);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "displayed", "paid", "hidden"}));
  // The last event is hidden and index 1 is displayed, so the ad was open for less than the full 8
  // seconds.
  EXPECT_LT(times_.back() - times_[1], 8.0);
}

TEST_F(MaxTest, LoadsAndShowsThatCannotWorkReportTheirErrorCodes) {
  watchRewarded();
  max_.showRewardedAd(kRewardedUnit);  // nothing loaded
  // Errors arrive as events too, so the clock has to move before error_ can be read.
  advance(0.1);
  EXPECT_EQ(error_->code, ErrorCode::FullscreenAdNotReady);

  hub().settings().device.offline = true;
  max_.loadRewardedAd(kRewardedUnit);
  advance(2.5);
  EXPECT_EQ(error_->code, ErrorCode::NoNetwork);
  EXPECT_FALSE(max_.isRewardedAdReady(kRewardedUnit));

  // The network must be back on first, since otherwise the load would report NoNetwork again
  // instead of NoFill.
  hub().settings().device.offline = false;
  hub().settings().max.fillRate = 0.0;
  max_.loadRewardedAd(kRewardedUnit);
  advance(2.5);
  EXPECT_EQ(error_->code, ErrorCode::NoFill);

  hub().settings().max.fillRate = 1.0;
  hub().settings().max.showFailureRate = 1.0;
  max_.loadRewardedAd(kRewardedUnit);
  advance(2.5);
  max_.showRewardedAd(kRewardedUnit);
  advance(0.1);
  EXPECT_EQ(error_->code, ErrorCode::AdDisplayFailed);
  EXPECT_FALSE(max_.isRewardedAdReady(kRewardedUnit));  // a failed show uses the ad up
  EXPECT_EQ(events_.back(), "display failed");
}

TEST_F(MaxTest, TwoUnitsLoadIndependentlyAndALoadWhileLoadingIsIgnored) {
  int loaded = 0;
  max_.interstitial.onAdLoadedEvent.subscribe([&](const std::string&, const AdInfo&) { ++loaded; });
  max_.loadInterstitial(kInterUnit);
  max_.loadInterstitial(kInterUnit);
  max_.loadInterstitial("max-inter-unit-2");
  advance(2.5);
  // Three calls give two loads: the repeated call for the first unit is ignored while its load is
  // still running.
  EXPECT_EQ(loaded, 2);
  EXPECT_TRUE(max_.isInterstitialReady(kInterUnit));
  EXPECT_TRUE(max_.isInterstitialReady("max-inter-unit-2"));
  // The unit is loaded as an interstitial, and asking for it as a rewarded ad must still say no.
  EXPECT_FALSE(max_.isRewardedAdReady(kInterUnit));
}

TEST_F(MaxTest, WithoutAnSdkKeyTheSdkStaysUninitialisedAndSaysWhy) {
  // A second sandbox on the same hub, because the fixture's own already has a key.
  MaxSandbox keyless(hub());
  keyless.initializeSdk();
  advance(3.0);
  EXPECT_FALSE(keyless.isInitialized());
  EXPECT_TRUE(logged("initializeSdk() without an SDK key"));
}

TEST_F(MaxTest, ABannerLoadsOnCreationAndIsOnScreenOnlyWhileShown) {
  int paid = 0;
  max_.banner.onAdRevenuePaidEvent.subscribe([&](const std::string&, const AdInfo& info) {
    EXPECT_EQ(info.adFormat, "BANNER");
    ++paid;
  });
  max_.createBanner("max-banner", AdViewPosition::TopCenter);
  max_.setBannerExtraParameter("max-banner", "adaptive_banner", "true");
  max_.setBannerBackgroundColor("max-banner", Color{0, 0, 0, 255});
  advance(2.5);
  EXPECT_TRUE(max_.bannerState("max-banner")->loaded);
  // Loaded but not shown: the banner takes no place on the screen and earns nothing until
  // showBanner().
  EXPECT_TRUE(hub().adScreen().banners().empty());
  EXPECT_EQ(max_.bannerState("max-banner")->extraParameters.at("adaptive_banner"), "true");
  EXPECT_EQ(paid, 0);

  max_.showBanner("max-banner");
  advance(0.1);
  ASSERT_EQ(hub().adScreen().banners().size(), 1u);
  EXPECT_EQ(hub().adScreen().banners()[0].position, ScreenAnchor::TopCenter);
  EXPECT_EQ(paid, 1);

  max_.createMRec("max-mrec", AdViewPosition::BottomRight);
  // Shown before its load has had time to finish, the MRec is on screen once the 2.5 seconds are
  // over.
  max_.showMRec("max-mrec");
  advance(2.5);
  EXPECT_EQ(hub().adScreen().banners().size(), 2u);
  max_.destroyBanner("max-banner");
  max_.hideMRec("max-mrec");
  // Hiding and destroying take effect at once, without a pump. Destroying also removes the state,
  // so a later show is refused with a log line.
  EXPECT_TRUE(hub().adScreen().banners().empty());
  EXPECT_FALSE(max_.bannerState("max-banner"));

  max_.showBanner("max-banner");
  EXPECT_TRUE(logged("show(\"max-banner\") for an ad view that was not created"));
}

}  // namespace
