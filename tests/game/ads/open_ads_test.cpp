/*
 * Covers app open ads on AdMob: when one may show on resume, when a loaded ad is too old, and what
 * happens to a banner and to interstitial spacing around it. The fixture loads one open ad before
 * every test, so each starts with an ad in hand. Tests then backdate the last ad, set the layer's
 * flags or age the loaded ad, trigger a show, and follow the simulated screen and the log.
 */
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "format_bed.h"
#include "game/ads/AdmobBanners.h"
#include "game/ads/AdmobOpenAds.h"
#include "game/ads/InterestitialsManager.h"
#include "game/ads/Quillora.h"
#include "services/admob/admob.h"
#include "services/max/max_sdk.h"

namespace {

using format_bed::AdvanceUntil;
using format_bed::Document;
using nlohmann::json;

class OpenAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    format_bed::FormatOptions options;
    options.document = Document([](json& doc) {
      doc["OpenAds"]["OpenAd"] = {{"Network", 2}, {"ShowOnResume", true}, {"ResumeOpenAdSessionNumber", 1}};
      doc["BannerAds"]["SimpleBanner"] = {{"Enabled", true}, {"Network", 2}};
      doc["LevelComplete"]["Inter"] = {{"Enabled", true}, {"Network", 2}};
    });
    // The networks are tuned before the load below, so that it is sure to fill. The openAds
    // pointer belongs to the bed and must not be used after it.
    bed = std::make_unique<ad_testbed::AdLayerBed>(format_bed::WithFormats(options));
    format_bed::ReliableNetworks(bed->services().hub.settings());
    openAds = AdmobOpenAds::Instance();
    ASSERT_NE(openAds, nullptr);
    openAds->openAdIsShownOnceOnStart = true;  // these tests are about resume ads
    openAds->LoadOpenAds();
    ASSERT_TRUE(AdvanceUntil(*bed, [&] { return openAds->appOpenAd != nullptr; }));
  }
  Quillora& layer() { return bed->layer(); }
  bool OnScreen() { return bed->services().hub.adScreen().busy(); }
  void SinceLastAd(double seconds) {
    layer().setlastAdShownTime(engine::Clock::UtcNowMs() - static_cast<int64_t>(seconds * 1000));
  }

  std::unique_ptr<ad_testbed::AdLayerBed> bed;
  AdmobOpenAds* openAds = nullptr;
};

// The refused cases come first and leave the loaded ad unused, so one ad serves all three. The 40
// second case must stay last, because it starts the show that the checks after the loop follow up.
TEST_F(OpenAdsTest, ResumeAdNeedsThirtySecondsSinceTheLastAd) {
  struct Case {
    double since;
    bool shows;
  } cases[] = {{25, false}, {30, false}, {40, true}};
  for (const auto& c : cases) {
    SinceLastAd(c.since);
    bed->clearLog();
    openAds->checkForOpenAdsOnStateChanged(true);
    bed->frame();
    EXPECT_EQ(bed->logged("Showing OpenAd on State Changed."), c.shows) << c.since;
    if (!c.shows) {
      // Compared with the line expected in the next test, the second value is True while a full
      // screen ad is on, and the third is True when the last ad was too recent.
      EXPECT_TRUE(bed->logged("Cannot Show Open Ads on State Changed.True : False : True")) << c.since;
    }
  }
  EXPECT_EQ(layer().getPlaceholder_OpenAd(), Placeholders::Revive);
  EXPECT_FALSE(OnScreen());  // the show waits 0.2 real seconds
  bed->advance(0.25);
  ASSERT_TRUE(OnScreen());
  EXPECT_EQ(bed->services().hub.adScreen().current()->format, services::AdFormat::AppOpen);
}

// The two obstacles are tested one at a time: the showing flag is cleared before the pause begins,
// so the second refusal can only come from the pause.
TEST_F(OpenAdsTest, ResumeAdWaitsWhileAFullScreenAdIsOnOrTheOpenAdPauseHolds) {
  SinceLastAd(100);
  layer().setAdShowingAtTheMoment(true);
  openAds->checkForOpenAdsOnStateChanged(true);
  EXPECT_TRUE(bed->logged("Cannot Show Open Ads on State Changed.True : True : False"));
  layer().setAdShowingAtTheMoment(false);
  layer().pauseOpenAdsTemporarily();
  EXPECT_FALSE(openAds->shouldShowOpenAdOnAppStateChanged());
}

TEST_F(OpenAdsTest, AnAdOlderThanFourHoursIsNotShownAndANewOneIsRequested) {
  // Four hours are 14,400,000 ms, and the extra millisecond puts the ad just past the limit. The
  // ad object still exists; its age alone makes it unavailable.
  openAds->loadTime = engine::Clock::UtcNowMs() - 4 * 3600 * 1000 - 1;
  bed->clearLog();
  openAds->showOpenAds();
  EXPECT_TRUE(bed->logged("Open Ad is not Available at the moment."));
  bed->frame();
  EXPECT_TRUE(bed->logged("Loading OpenAds!"));
  // A second is enough for the new load to be answered, so this shows that a finished reload does
  // not put an ad on screen by itself.
  bed->advance(1);
  EXPECT_FALSE(OnScreen());
}

TEST_F(OpenAdsTest, BannerIsHiddenForTheOpenAdAndShownAgainAfterIt) {
  layer().ShowBanner(Placeholders::Default, services::admob::AdSize::banner(), services::admob::AdPosition::Top,
                     services::max::AdViewPosition::TopCenter);
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return layer().getbannerBeingShown(); }));
  openAds->showOpenAds();
  // The banner is withdrawn as soon as the show is requested, before the open ad appears. The flag
  // remembers that it was visible, so that it can be brought back later.
  EXPECT_TRUE(layer().getOpenAdCheck_BannerBeingShown());
  EXPECT_FALSE(layer().getbannerBeingShown());
  EXPECT_TRUE(bed->services().hub.adScreen().banners().empty());
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return !OnScreen(); }));
  EXPECT_FALSE(layer().getOpenAdCheck_BannerBeingShown());
  // The flag is already cleared at the close, but the banner may need more frames to return, so
  // its return is awaited.
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return layer().getbannerBeingShown(); }));
  EXPECT_EQ(bed->services().hub.adScreen().banners().size(), 1u);
}

// The interstitial is loaded beforehand, so a refusal could only come from the 30 second spacing.
// Closing a launch open ad must therefore not hold back the next interstitial, even one frame
// later.
TEST_F(OpenAdsTest, AfterTheLaunchOpenAdAnInterstitialMayShowAtOnce) {
  auto* inters = InterestitialsManager::Instance();
  inters->loadInterestitials();
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return inters->isInterestitialReadyToShow(Placeholders::LevelComplete); }));
  layer().setadTimerInter(30);
  openAds->flg_temp = true;  // the ad loaded is the launch open ad
  openAds->showOpenAds();
  ASSERT_TRUE(AdvanceUntil(
      *bed, [&] { return OnScreen(); }, 1));
  ASSERT_TRUE(AdvanceUntil(*bed, [&] { return !OnScreen(); }));
  bed->frame();  // any time at all after the close
  layer().setPlaceholder_Inter(Placeholders::LevelComplete);
  EXPECT_TRUE(inters->ShowInterestitial(nullptr));
}

}  // namespace
