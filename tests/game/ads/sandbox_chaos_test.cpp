// Start-ups and thousands of ad requests against stand-ins with random fill, latency and failures: the
// main menu is always reached, a rewarded request pays at most once and only once its ad has gone, and
// nothing crashes or hangs. The MAX stand-in answers from its worker thread, so this also runs under the
// thread sanitizer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "format_bed.h"
#include "game/ads/Quillora.h"
#include "services/admob/admob.h"
#include "services/max/max_sdk.h"

namespace {

using format_bed::AdvanceUntil;
using nlohmann::json;

// Each start-up plays 240 simulated seconds at 30 frames a second, about 7200 frames.
constexpr int kStartUps = 24;
constexpr double kPlaySeconds = 240;
constexpr double kStep = 1.0 / 30.0;

// One generator per start-up feeds every choice, so the order of the draws matters: adding or
// removing one changes everything drawn after it.
struct Dice {
  std::mt19937 rng;
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int network() { return real(0, 1) < 0.5 ? 1 : 2; }
  bool chance(double p) { return real(0, 1) < p; }
};

std::string RandomDocument(Dice& dice) {
  return format_bed::Document([&](json& doc) {
    doc["Default"]["Inter"] = {{"Enabled", true}, {"Network", dice.network()}};
    doc["LevelComplete"]["Inter"] = {{"Enabled", true}, {"Network", dice.network()}, {"DoubleAds", dice.chance(0.3)}};
    // One time in five this entry gets network 3, which no other entry uses; otherwise it is 1 or
    // 2 like the rest.
    doc["GamePlay"]["Inter"] = {{"Enabled", true}, {"Network", dice.chance(0.2) ? 3 : dice.network()}};
    doc["Reward"]["RV"] = {{"Enabled", true}, {"Network", dice.network()}};
    doc["BannerAds"]["SimpleBanner"] = {{"Enabled", true}, {"Network", dice.network()}};
    doc["RVInters"]["RVInter"] = {{"Enabled", dice.chance(0.5)}, {"Network", 2}};
    doc["OpenAds"]["OpenAd"] = {{"Network", dice.network()},
                                {"ShowOnLaunch", dice.chance(0.7)},
                                {"ShowOnResume", true},
                                {"LaunchOpenAdSessionNumber", dice.chance(0.5) ? 0 : 2}};
    // The casts cut off the fraction, so the timer falls between 0 and 39 and the longest wait
    // between 2 and 11.
    doc["Configs"]["Config"] = {{"SDK_adTimerInter", static_cast<int>(dice.real(0, 40))},
                                {"SDKmaxWaitToShowOpenAd", static_cast<int>(dice.real(2, 12))}};
  });
}

void Randomise(Dice& dice, services::Settings& s) {
  // A braced list needs one common pointer type, so the pointer to the MAX settings is cast to the
  // base type.
  for (services::AdNetworkSettings* network : {&s.admob, static_cast<services::AdNetworkSettings*>(&s.max)}) {
    const double lo = dice.real(0, 3);
    // The upper limit is built on the lower one, so the range can never be reversed; a lower limit
    // of 2 gives an upper one between 2 and 12.
    network->latency = {lo, lo + dice.real(0, 10)};
    network->fillRate = dice.real(0, 1);
    network->showFailureRate = dice.real(0, 0.4);
    network->closeEarlyRate = dice.real(0, 0.5);
    network->clickRate = dice.real(0, 0.3);
    network->adSeconds = dice.real(1, 6);
    network->rewardedSeconds = dice.real(2, 10);
  }
  s.firebase.dependenciesMissing = dice.chance(0.2);
  s.firebase.latency = {dice.real(0, 3), dice.real(3, 8)};
  s.firebase.fetchFailureRate = dice.real(0, 0.5);
  s.consent.consentRequired = dice.chance(0.5);
  s.consent.formAvailable = dice.chance(0.8);
  s.device.offline = dice.chance(0.1);
}

TEST(SandboxChaos, StartUpsAlwaysReachTheMenuAndRewardsPayAtMostOnceAfterTheirAd) {
  int rewardedRequests = 0;
  int paid = 0;
  for (int run = 0; run < kStartUps; ++run) {
    // Seeds run from 1000 to 1023, so a start-up number in a failure message leads back to the
    // same dice.
    Dice dice{std::mt19937(static_cast<unsigned>(1000 + run))};
    format_bed::FormatOptions options;
    options.document = RandomDocument(dice);
    options.withStartUp = true;
    ad_testbed::AdLayerBed bed(format_bed::WithFormats(options));
    // The settings live in the bed, so they can be randomised only after it is built, yet before
    // the first frame runs.
    Randomise(dice, bed.services().hub.settings());
    Quillora& layer = bed.layer();

    const auto onMenu = [] {
      // There may be no active scene while one is being changed, so the pointer is tested before
      // its name is read.
      const engine::Scene* scene = engine::SceneManager::GetActiveScene();
      return scene && scene->name() == "MapScene";
    };
    ASSERT_TRUE(AdvanceUntil(bed, onMenu, 40)) << "start-up " << run << " never reached the menu";
    // Start-up may have initialised the layer already; a repeated call is then ignored.
    layer.initQuillora(services::admob::AdPosition::Top, services::max::AdViewPosition::TopCenter, false);

    std::vector<int> payments;
    for (double t = 0; t < kPlaySeconds; t += kStep) {
      const int tick = static_cast<int>(t / kStep);
      // The intervals are 60 frames and five different primes, so after frame 0 the actions keep
      // meeting in new combinations instead of a fixed pattern.
      if (tick % 60 == 0) {
        const int request = static_cast<int>(payments.size());
        payments.push_back(0);
        ++rewardedRequests;
        // Takes the request number by value, because the callback runs long after this loop step.
        // It reaches its counter by index, since growing the vector can move the elements.
        auto pay = [&, request] {
          EXPECT_FALSE(bed.services().hub.adScreen().busy()) << "paid while its ad is on screen";
          ++payments[request];
        };
        if (dice.chance(0.3))
          layer.showRVInter(Placeholders::Reward, pay, [] {});
        else
          layer.showRewardedVideoAds(Placeholders::Reward, pay, [] {});
      }
      if (tick % 97 == 0)
        layer.ShowInterestitial(dice.chance(0.5) ? Placeholders::LevelComplete : Placeholders::GamePlay, nullptr);
      // The answer is ignored; the query is made for its side effect, as it may ask for a new load
      // while an ad is showing.
      if (tick % 151 == 0) layer.isRewardedVideoAvailable(Placeholders::Reward);
      if (tick % 211 == 0) {
        // Leaving and returning within one step exercises the open ad shown on resume, even in the
        // middle of another ad.
        bed.runtime().SetApplicationFocus(false);
        bed.runtime().SetApplicationFocus(true);
      }
      if (tick % 307 == 0) {
        layer.ShowBanner(Placeholders::Default, services::admob::AdSize::banner(), services::admob::AdPosition::Top,
                         services::max::AdViewPosition::TopCenter);
      }
      if (tick % 401 == 0) layer.hideBanner();
      bed.frame(kStep);
    }
    for (int count : payments) {
      // Zero is a normal result, since ads may fail to load, fail to show or close early. Only a
      // second payment for the same request is wrong.
      EXPECT_LE(count, 1) << "start-up " << run;
      paid += count;
    }
  }
  // A request every 60 frames gives about 120 per start-up and 2880 in all, so falling to 1000
  // would mean that the loop had stopped asking.
  EXPECT_GT(rewardedRequests, 1000);
  EXPECT_GT(paid, 0);  // the dice let some ads through: the paths that pay were exercised
}

}  // namespace
