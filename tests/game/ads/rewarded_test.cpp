/*
 * Checks when rewarded ads pay, fail and reload, on both networks. Boot builds a bed from a
 * document that picks the network and initialises the layer; tests then load an ad, request it
 * through the facade and step time until it appears and goes. The completed and failed counters
 * are the evidence, so many checks depend on the exact frame at which they are read. AdMob results
 * arrive on the frame after the close, MAX rewards within the hidden event.
 */
#include <gtest/gtest.h>

#include "format_bed.h"
#include "game/ads/AdmobRVInter.h"
#include "game/ads/Quillora.h"
#include "game/ads/RVManager.h"
#include "services/admob/admob.h"
#include "services/max/max_sdk.h"

namespace {

using format_bed::AdvanceUntil;
using format_bed::Document;
using nlohmann::json;

// Network 1 is MAX and 2 is AdMob. The rewarded interstitial entry is replaced as a whole, so the
// default leaves it as an empty object with neither a switch nor a network.
std::string RewardOn(int network, json rvInter = json::object()) {
  return Document([&](json& doc) {
    doc["Reward"]["RV"] = {{"Enabled", true}, {"Network", network}};
    doc["RVInters"]["RVInter"] = rvInter;
  });
}

class RewardedTest : public ::testing::Test {
 protected:
  // The networks are made reliable after the bed exists, since it owns the settings, and before
  // the layer is initialised. A test that wants early closes has to change the settings after
  // Boot. The manager is fetched again each time because the old pointer belongs to the previous
  // bed.
  void Boot(std::string document) {
    format_bed::FormatOptions options;
    options.document = std::move(document);
    bed = std::make_unique<ad_testbed::AdLayerBed>(format_bed::WithFormats(options));
    format_bed::ReliableNetworks(settings());
    layer().initQuillora(services::admob::AdPosition::Top, services::max::AdViewPosition::TopCenter, false);
    rv = RVManager::Instance();
    ASSERT_NE(rv, nullptr);
  }
  Quillora& layer() { return bed->layer(); }
  services::Settings& settings() { return bed->services().hub.settings(); }
  // Both networks show on the same simulated screen, so one test covers either of them.
  bool OnScreen() { return bed->services().hub.adScreen().busy(); }
  void Request() {
    layer().showRewardedVideoAds(
        Placeholders::Reward, [this] { ++completed; }, [this] { ++failed; });
  }
  // ASSERT returns only from this helper; after a failed wait the calling test goes on and its
  // later checks fail too.
  void LoadAndWait() {
    rv->loadRewardedVideoAds();
    ASSERT_TRUE(AdvanceUntil(*bed, [&] { return rv->isRewardedVideoAdAvailable(Placeholders::Reward); }));
  }

  std::unique_ptr<ad_testbed::AdLayerBed> bed;
  RVManager* rv = nullptr;
  int completed = 0;
  int failed = 0;
};

TEST_F(RewardedTest, NothingLoadedRunsFailedInsideTheCallAndAsksForNewLoads) {
  for (int network : {2, 1}) {
    Boot(RewardOn(network));
    // Both networks run within one test and share the fixture, so the counters must start again
    // from zero.
    completed = failed = 0;
    bed->clearLog();
    Request();
    EXPECT_EQ(failed, 1) << network;  // before the call returned
    EXPECT_EQ(completed, 0);
    const auto& toasts = bed->services().platform.toasts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().text, "Rewarded Videos are Not Available. Check your internet connection.");
    // The reload fills, and the next request shows.
    ASSERT_TRUE(AdvanceUntil(*bed, [&] { return rv->isRewardedVideoAdAvailable(Placeholders::Reward); })) << network;
    Request();
    EXPECT_EQ(failed, 1);
    // Destroys the bed before the next Boot. Plain assignment would construct the new bed while
    // the old one still existed.
    bed.reset();
  }
}

TEST_F(RewardedTest, AdmobPaysOnTheFrameAfterTheCloseAndExactlyOnce) {
  Boot(RewardOn(2));
  LoadAndWait();
  Request();
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return rv->rewardedVideoAdClosed; }));
  // The close has been noted but not yet paid. One more frame pays it, and the ten seconds after
  // that show that no later frame pays again.
  EXPECT_EQ(completed, 0);
  bed->frame();
  EXPECT_EQ(completed, 1);
  bed->advance(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(layer().getAdShowingAtTheMoment());
}

TEST_F(RewardedTest, EarlyCloseRunsNeitherFunction) {
  for (int network : {2, 1}) {
    Boot(RewardOn(network));
    completed = failed = 0;
    // A rate of 1 makes every ad close before its reward is earned, whichever network is in use.
    settings().admob.closeEarlyRate = settings().max.closeEarlyRate = 1;
    LoadAndWait();
    Request();
    ASSERT_TRUE(AdvanceUntil(
        *bed, [&] { return OnScreen(); }, 1));
    ASSERT_TRUE(AdvanceUntil(*bed, [&] { return !OnScreen(); }));
    // Gives the delayed AdMob handling time to run; without it a payment on the following frame
    // would go unnoticed.
    bed->advance(2);
    EXPECT_EQ(completed, 0) << network;
    EXPECT_EQ(failed, 0) << network;
    if (network == 2) {
      EXPECT_TRUE(bed->logged("Rewarded Video Ad is not completed or callback is Null."));
    }
    bed.reset();
  }
}

TEST_F(RewardedTest, MaxPaysInsideTheHiddenEvent) {
  Boot(RewardOn(1));
  LoadAndWait();
  Request();
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  // The frame whose pump delivers the hidden event already has the reward: no extra frame is needed.
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return !OnScreen(); }));
  EXPECT_EQ(completed, 1);
  bed->advance(5);
  EXPECT_EQ(completed, 1);
}

// The first ad earns a reward that nobody collects. If that reward were kept, the second ad would
// pay although it was closed early.
TEST_F(RewardedTest, RewardOfAnEarlierAdNeverPaysAnAdClosedEarly) {
  Boot(RewardOn(1));
  LoadAndWait();
  // An ad watched to the end for a request that gave no completed function.
  layer().showRewardedVideoAds(Placeholders::Reward, nullptr, nullptr);
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return !OnScreen(); }));
  // Changed only once the first ad has gone, so that one still runs to its end and earns its
  // reward.
  settings().max.closeEarlyRate = 1;
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return rv->isRewardedVideoAdAvailable(Placeholders::Reward); }));
  Request();
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return !OnScreen(); }));
  bed->advance(1);
  EXPECT_EQ(completed, 0);
}

// Loading a new ad must not detach the one on screen: its close still has to clear the showing
// flag and its reward still has to be paid once.
TEST_F(RewardedTest, AReloadDuringAnAdmobAdLeavesItsCloseAndRewardIntact) {
  Boot(RewardOn(2));
  LoadAndWait();
  Request();
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  rv->loadRewardedVideoAds();  // a readiness query elsewhere asks for a new ad while this one shows
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return !OnScreen(); }));
  bed->advance(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(layer().getAdShowingAtTheMoment());
}

TEST_F(RewardedTest, RewardedInterstitialOnMaxIsServedAsARewardedVideo) {
  Boot(RewardOn(1, {{"Enabled", true}, {"Network", 1}}));
  LoadAndWait();
  layer().showRVInter(
      Placeholders::Reward, [this] { ++completed; }, [this] { ++failed; });
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  // Read while the ad is showing, and proves that the rewarded video unit served a request made
  // for a rewarded interstitial.
  EXPECT_EQ(bed->services().hub.adScreen().current()->unitId, "max-rv");
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return !OnScreen(); }));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(RewardedTest, RewardedInterstitialClosedWithoutRewardFailsNextFrameAndReloadsAfterTwoSeconds) {
  Boot(RewardOn(2, {{"Enabled", true}, {"Network", 2}}));
  settings().admob.closeEarlyRate = 1;
  // A frame runs between enabling the format and fetching its instance, and the load is then asked
  // for explicitly.
  layer().enabelRVInterAds();
  bed->frame();
  auto* rvInter = AdmobRVInter::Instance();
  ASSERT_NE(rvInter, nullptr);
  rvInter->loadAdmobRVInter();
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return layer().isRewardedInterestitialAvailble(); }));
  layer().showRVInter(
      Placeholders::Reward, [this] { ++completed; }, [this] { ++failed; });
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return rvInter->adFailed; }));
  // As with AdMob videos, the close is only noted first and the failure function runs on the next
  // frame.
  EXPECT_EQ(failed, 0);
  bed->frame();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
  // The first retry waits 2 s, so no ad is ready right after the failure; the limit of 4 below
  // leaves room for that delay and the load itself.
  EXPECT_EQ(rvInter->retryAttempt, 1);
  EXPECT_EQ(rvInter->retryDelay, 2);
  EXPECT_FALSE(layer().isRewardedInterestitialAvailble());
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return layer().isRewardedInterestitialAvailble(); }, 4));
}

}  // namespace
