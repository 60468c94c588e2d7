/*
 * Exercises interstitials from load to close on both networks: the spacing between ads, refusals,
 * double ads, retry delays, kept callbacks and the periodic ad break. Each test boots a bed with
 * its own placements document, loads through the manager, backdates the last ad so that the
 * spacing passes or fails as wanted, and shows. Results come from return values, log lines, public
 * fields of the manager and the unit on the simulated screen. Ads load, appear and close over
 * simulated time, so most checks wait for a condition first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/clock.h"
#include "format_bed.h"
#include "game/ads/InterestitialsManager.h"
#include "game/ads/PlaceholderReader.h"
#include "game/ads/Quillora.h"

namespace {

using format_bed::AdvanceUntil;
using format_bed::Document;
using nlohmann::json;

// The placement's interstitial record; the fallback entry uses the first MAX unit, as shipped documents do.
std::string InterAt(const char* placement, json inter) {
  return Document([&](json& doc) {
    doc["Default"]["Inter"] = {{"Enabled", true}, {"Network", 1}};
    // Replaces the whole record, so fields the caller leaves out are absent from the document.
    // Passing "Default" as the placement would overwrite the fallback written just above.
    doc[placement]["Inter"] = inter;
  });
}

// The bed owns everything; inters is a borrowed pointer into it and is valid only while that bed
// lives. Boot must therefore run before any other helper, and again after a reset.
class InterstitialTest : public ::testing::Test {
 protected:
  void Boot(std::string document) {
    format_bed::FormatOptions options;
    options.document = std::move(document);
    bed = std::make_unique<ad_testbed::AdLayerBed>(format_bed::WithFormats(options));
    format_bed::ReliableNetworks(bed->services().hub.settings());
    inters = InterestitialsManager::Instance();
    ASSERT_NE(inters, nullptr);
  }
  Quillora& layer() { return bed->layer(); }
  // The manager's show call takes no placement and reads it from the layer, so it has to be set
  // first. This goes straight to the manager and not through the layer's own ShowInterestitial,
  // which is tested separately below.
  bool Show(Placeholders placement, AdCallback onClosed = nullptr) {
    layer().setPlaceholder_Inter(placement);
    return inters->ShowInterestitial(std::move(onClosed));
  }
  bool OnScreen() { return bed->services().hub.adScreen().busy(); }
  // Moves the recorded time of the last ad into the past on the engine's clock; 31 seconds becomes
  // 31000 ms before now.
  void SinceLastAd(double seconds) {
    layer().setlastAdShownTime(engine::Clock::UtcNowMs() - static_cast<int64_t>(seconds * 1000));
  }

  std::unique_ptr<ad_testbed::AdLayerBed> bed;
  InterestitialsManager* inters = nullptr;
};

TEST_F(InterstitialTest, TimeCheckNeedsStrictlyMoreThanTheSpacing) {
  Boot(InterAt("LevelComplete", {{"Enabled", true}, {"Network", 1}}));
  layer().setadTimerInter(30);
  struct Case {
    double elapsed;
    bool passes;
  } cases[] = {{29.0, false}, {30.0, false}, {30.001, true}, {31.0, true}};
  for (const auto& c : cases) {
    // No frame may run between setting the time and checking it. At exactly 30000 ms the answer is
    // still no, and one more millisecond would turn it into yes. The manager and the layer each
    // have such a check, and the two must agree.
    SinceLastAd(c.elapsed);
    EXPECT_EQ(inters->canShowInterBecauseOfTimeCheck(), c.passes) << c.elapsed;
    EXPECT_EQ(layer().canShowInterBecauseOfTimeCheck(), c.passes) << c.elapsed;
  }
  SinceLastAd(30.0);
  bed->clearLog();
  EXPECT_FALSE(Show(Placeholders::LevelComplete));
  EXPECT_TRUE(bed->logged("Cannot Show Ads because of time."));
  EXPECT_TRUE(bed->logged("LastAdShow Time: 30/30 So Returning: False"));
}

// No case loads an ad. The first two records are refused by the document itself, while the last
// two pass it and fail because their network has nothing to show. In the session line, 5 is the
// session the record asks for and 1 is the current one.
TEST_F(InterstitialTest, RefusalsOfTheDocumentReturnFalseWithTheirLine) {
  struct Case {
    json inter;
    const char* line;
  } cases[] = {
      {{{"Enabled", false}, {"Network", 1}}, "Inter are Disabled from Json for Placeholder: LevelComplete"},
      {{{"Enabled", true}, {"Network", 1}, {"StartFromSession", 5}},
       "Inters Cannot be Shown Due to Session Number. 5/1"},
      {{{"Enabled", true}, {"Network", 2}}, "Admob Inter Ad Failed to Show."},
      {{{"Enabled", true}, {"Network", 1}}, "Max Inter Ad Failed to Show."},
  };
  for (const auto& c : cases) {
    Boot(InterAt("LevelComplete", c.inter));
    // Long enough ago that the spacing cannot be the reason for a refusal.
    SinceLastAd(100);
    EXPECT_FALSE(Show(Placeholders::LevelComplete)) << c.line;
    EXPECT_TRUE(bed->logged(c.line)) << c.line;
    // Without this, Boot would construct the next bed while the old one was still alive, since the
    // assignment destroys the old object only after the new one exists.
    bed.reset();
  }
}

// With a spacing of 1000 seconds and an ad shown just now, an ordinary request would be refused.
// Code 3 skips that check and shows the second MAX unit, which is why the test waits for
// DoubleAdAvailable and not for MaxAdAvailable.
TEST_F(InterstitialTest, NetworkCodeThreeBypassesTheTimeCheck) {
  Boot(InterAt("GamePlay", {{"Enabled", true}, {"Network", 3}}));
  inters->loadMaxAd();
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return inters->DoubleAdAvailable; }));
  layer().setadTimerInter(1000);
  SinceLastAd(0);
  EXPECT_TRUE(Show(Placeholders::GamePlay));
  EXPECT_TRUE(bed->logged("Showing D Ad or Showing MID 3"));
  EXPECT_FALSE(bed->logged("Cannot Show Ads because of time."));
  EXPECT_TRUE(layer().isOpenAdsPaused());
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  EXPECT_EQ(bed->services().hub.adScreen().current()->unitId, "max-inter-2");
}

TEST_F(InterstitialTest, DoubleAdShowsTheSecondUnitRightAfterTheFirstThenReloadsBoth) {
  Boot(InterAt("LevelComplete", {{"Enabled", true}, {"Network", 1}, {"DoubleAds", true}}));
  inters->loadMaxAd();
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return inters->MaxAdAvailable && inters->DoubleAdAvailable; }));
  layer().setadTimerInter(30);
  SinceLastAd(31);
  int closed = 0;
  ASSERT_TRUE(Show(Placeholders::LevelComplete, [&] { ++closed; }));
  std::vector<std::string> shown;
  // Samples the screen once per frame and records a unit only when it differs from the last one
  // recorded, so an ad that stays up for two seconds is listed once. The wait ends when two units
  // were seen and the screen is free again.
  ASSERT_TRUE(AdvanceUntil(*bed, [&] {
    if (auto ad = bed->services().hub.adScreen().current(); ad && (shown.empty() || shown.back() != ad->unitId))
      shown.push_back(ad->unitId);
    return shown.size() == 2 && !OnScreen();
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{"max-inter-1", "max-inter-2"}));
  EXPECT_EQ(closed, 1);  // the game's callback belongs to the first ad
  EXPECT_TRUE(bed->logged("Showing Double Ads. For LevelComplete"));
  EXPECT_TRUE(bed->logged("Call Sent to Load Max Inter 1"));
  EXPECT_TRUE(bed->logged("Call Sent to Load Max Inter 2"));
}

TEST_F(InterstitialTest, DoubleAdWithoutItsSecondUnitShowsNothingMoreAndReloadsNothing) {
  Boot(InterAt("LevelComplete", {{"Enabled", true}, {"Network", 1}, {"DoubleAds", true}}));
  layer().ApplovoinInterestitialUnitIDWithoutAdmob = "";  // an empty unit never loads
  inters->loadMaxAd();
  // Readiness is asked of the MAX service for the first unit alone, because the second one will
  // not become available here.
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return bed->services().max.isInterstitialReady("max-inter-1"); }));
  // The second unit never loaded; its pending retry is not what this test looks at.
  inters->CancelInvoke();
  SinceLastAd(100);
  ASSERT_TRUE(Show(Placeholders::LevelComplete));
  // Cleared after the show so that the check for a load line below sees only what follows the
  // first ad, and not the load this test asked for itself.
  bed->clearLog();
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return bed->logged("Double Ad is Not Loaded."); }));
  // Leaves time for a second ad or a late reload to turn up, if there were one.
  bed->advance(1);
  EXPECT_FALSE(OnScreen());
  EXPECT_FALSE(bed->logged("Trying to Load Interestitials."));
  EXPECT_FALSE(inters->MaxAdAvailable);
}

// The delay doubles with each failure and is capped: the sixth is 64 seconds, and the seventh
// stays at 64 instead of 128.
TEST_F(InterstitialTest, MaxFailuresBackOffTwoToSixtyFourSecondsSharedByLoadsAndShows) {
  Boot(InterAt("LevelComplete", {{"Enabled", true}, {"Network", 1}}));
  bed->services().hub.settings().max.fillRate = 0;
  inters->loadMaxAd();
  std::vector<double> delays;
  ASSERT_TRUE(AdvanceUntil(
      *bed,
      [&] {
        // A delay is recorded when the attempt counter has moved past the number already recorded.
        // The listed waits up to the seventh entry add up to 126 seconds, so the default limit of
        // 60 would end this too early.
        if (inters->retryAttempt > static_cast<int>(delays.size())) delays.push_back(inters->retryDelay);
        return delays.size() == 7;
      },
      400));
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));

  // A display failure counts on the same counter.
  bed->services().hub.settings().max.fillRate = 1;
  // Loads fill again but every display fails, which separates a show failure from a load failure.
  bed->services().hub.settings().max.showFailureRate = 1;
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return inters->MaxAdAvailable; }, 200));
  // Compared relatively, because the number of failed loads before the first successful one is not
  // fixed.
  const int before = inters->retryAttempt;
  SinceLastAd(100);
  ASSERT_TRUE(Show(Placeholders::LevelComplete));
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return inters->retryAttempt == before + 1; }, 5));
  // Still at the cap. Had the successful load put the counter back to zero, this failure would
  // have given 2 seconds.
  EXPECT_EQ(inters->retryDelay, 64);
  EXPECT_FALSE(inters->MaxAdAvailable);
}

// A refused show returns false yet keeps its callback. The second show passes none, so the single
// call counted at the end can only come from the refused request.
TEST_F(InterstitialTest, CallbackOfARefusedShowRunsWhenTheNextInterstitialCloses) {
  Boot(InterAt("LevelComplete", {{"Enabled", true}, {"Network", 2}}));
  inters->loadInterestitials();
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return inters->isInterestitialReadyToShow(Placeholders::LevelComplete); }));
  layer().setadTimerInter(30);
  // Ten seconds is under the spacing of 30, so the refusal is due to time and not to a missing ad.
  SinceLastAd(10);
  int callbacks = 0;
  EXPECT_FALSE(Show(Placeholders::LevelComplete, [&] { ++callbacks; }));
  bed->advance(1);
  EXPECT_EQ(callbacks, 0);

  SinceLastAd(40);
  ASSERT_TRUE(Show(Placeholders::LevelComplete));
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return inters->interAdClosed; }));
  EXPECT_EQ(callbacks, 0);  // AdMob's close is served on the next frame
  bed->frame();
  EXPECT_EQ(callbacks, 1);
  // More time passes to prove that the callback is dropped after one run.
  bed->advance(5);
  EXPECT_EQ(callbacks, 1);
  // About five seconds have passed since the close and about seven since the ad appeared, so a
  // value under 6 means the time was stamped around the close, not when the ad came up.
  EXPECT_LT(SecondsSinceMs(layer().getlastAdShownTime()), 6);
}

TEST_F(InterstitialTest, AdBreakRunsTheGameFunctionEveryPeriodUntilStoppedAndNeverWhenDisabled) {
  Boot(Document());
  int calls = 0;
  layer().setEnableAdBreak(false);
  layer().setAdBreakCallBack([&] { ++calls; }, false);
  bed->advance(200, 0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(bed->logged("AdBreak is Disabled..Make sure it is enabled."));

  layer().setEnableAdBreak(true);
  layer().setAdBreakTimer(60);
  layer().setAdBreakCallBack([&] { ++calls; }, false);
  // With a period of 60, calls fall at 60 and 120 seconds, so 130 seconds gives two.
  bed->advance(130, 0.5);
  EXPECT_EQ(calls, 2);
  layer().stopAdBreakLogic();
  bed->advance(130, 0.5);
  EXPECT_EQ(calls, 2);

  layer().setAdBreakCallBack([&] { ++calls; }, true);
  // There is room for three periods here, yet the total rises only from 2 to 3: passing true makes
  // the callback run a single time.
  bed->advance(200, 0.5);
  EXPECT_EQ(calls, 3);
}

}  // namespace

namespace {

TEST_F(InterstitialTest, AnAdmobAdThatFailsToShowIsReplacedByANewLoad) {
  Boot(InterAt("LevelComplete", {{"Enabled", true}, {"Network", 2}}));
  inters->loadAdmobInterAd();
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return layer().isInterestitialAvailable(Placeholders::LevelComplete); }));
  SinceLastAd(100);
  // Changed only after the load, so the ad is available and just its display fails. Show still
  // returns true, since the failure arrives later as an event.
  bed->services().hub.settings().admob.showFailureRate = 1;
  EXPECT_TRUE(Show(Placeholders::LevelComplete));
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return bed->logged("AdmobInterHandleAdFailedToShowAd event received"); }, 5));
  EXPECT_FALSE(inters->AdmobAdAvailable);

  bed->services().hub.settings().admob.showFailureRate = 0;
  // Cleared so that the load line found below belongs to the replacement and not to the first
  // load. The test does not ask for that load itself.
  bed->clearLog();
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return layer().isInterestitialAvailable(Placeholders::LevelComplete); }, 30));
  EXPECT_TRUE(bed->logged("Call Sent to Load Admob Inter 1"));
  SinceLastAd(100);
  EXPECT_TRUE(Show(Placeholders::LevelComplete));
  EXPECT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 2));
}

}  // namespace

namespace {

// A LevelComplete ad with double ads; while it is up the game asks for a GamePlay ad.
TEST_F(InterstitialTest, ARequestWhileAnAdIsUpIsRefusedAndTheShownAdsPlacementDecidesTheDoubleAd) {
  // Only LevelComplete has double ads. If the refused GamePlay request replaced the current
  // placement, the close of the first ad would look at the wrong record and no second ad would
  // follow.
  Boot(Document([](json& doc) {
    doc["LevelComplete"]["Inter"] = {{"Enabled", true}, {"Network", 1}, {"DoubleAds", true}};
    doc["GamePlay"]["Inter"] = {{"Enabled", true}, {"Network", 1}};
  }));
  layer().initQuillora(services::admob::AdPosition::Top, services::max::AdViewPosition::TopCenter, false);
  inters->loadMaxAd();
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return inters->MaxAdAvailable && inters->DoubleAdAvailable; }));
  SinceLastAd(100);
  // Goes through the layer, because the refusal while another ad is up is reported for requests
  // made there.
  ASSERT_TRUE(layer().ShowInterestitial(Placeholders::LevelComplete, nullptr));
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 2));

  EXPECT_FALSE(layer().ShowInterestitial(Placeholders::GamePlay, nullptr));
  EXPECT_TRUE(bed->logged("A Full Screen Ad is Already Showing. No Inter for GamePlay"));
  EXPECT_EQ(layer().getPlaceholder_Inter(), Placeholders::LevelComplete);
  EXPECT_TRUE(inters->DoubleAdAvailable) << "the second unit is still loaded";
  bool noVideo = false;
  layer().showRewardedVideoAds(
      Placeholders::Reward, [] {}, [&] { noVideo = true; });
  EXPECT_TRUE(noVideo) << "a video asked for while the interstitial is up is refused at once";
  EXPECT_TRUE(bed->logged("A Full Screen Ad is Already Showing. No Rewarded Video for Reward"));

  std::vector<std::string> shown;
  ASSERT_TRUE(AdvanceUntil(*bed, [&] {
    if (auto ad = bed->services().hub.adScreen().current(); ad && (shown.empty() || shown.back() != ad->unitId))
      shown.push_back(ad->unitId);
    return shown.size() == 2 && !OnScreen();
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{"max-inter-1", "max-inter-2"}));
  EXPECT_TRUE(bed->logged("Showing Double Ads. For LevelComplete"));
  EXPECT_FALSE(bed->logged("No Double Ads Enabled."));
  // The showing state must be released after the second ad as well, not just after the first.
  EXPECT_FALSE(inters->isShowingAd());
}

}  // namespace
