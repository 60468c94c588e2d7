/*
 * Runs the AdMob sandbox on the hub's simulated clock: a test loads an ad, advances time past the
 * load latency, then shows the ad and checks what was recorded. The load statistics use a separate
 * hub per run so that seeds can be compared, while the other tests share the fixture's hub and
 * change its settings before the load or show they are meant to affect. Ad events and rewards go
 * into one list with their times, so their order can be checked. What the player would see is read
 * from the hub's ad screen.
 */
#include "services/admob/admob_sandbox.h"

#include <gtest/gtest.h>

#include <thread>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::admob;

constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000001";

// Loads are requested on a new hub before its clock moves, so the time of the answer can be read
// as the latency.
struct LoadAnswer {
  double time;
  bool filled;
};

// Requests every load at the same moment and then lets them all answer. The callback appends to
// the list, so the answers stand in order of arrival, not of request.
std::vector<LoadAnswer> loadMany(std::uint64_t seed, int count) {
  ServiceHub hub(HubOptions{{}, seed, {}});
  AdMobSandbox admob(hub);
  // Callbacks then run on this thread while the hub is pumped, so the vector they append to needs
  // no lock.
  admob.setRaiseAdEventsOnMainThread(true);
  std::vector<LoadAnswer> answers;
  for (int i = 0; i < count; ++i) {
    admob.loadInterstitial(kUnit, {}, [&](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>&) {
      answers.push_back({hub.now(), ad != nullptr});
    });
  }
  // Far beyond the 2 second latency bound checked below, so no load is still pending when the list
  // is returned.
  hub.pump(100.0);
  return answers;
}

TEST(AdMobLoadTest, LatencyAndFillFollowTheSettingsAndReplayUnderASeed) {
  const auto first = loadMany(11, 400);
  const auto again = loadMany(11, 400);
  const auto other = loadMany(12, 400);
  ASSERT_EQ(first.size(), 400u);
  int filled = 0;
  bool differs = false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].time, again[i].time);
    EXPECT_EQ(first[i].filled, again[i].filled);
    // One differing time is enough to show that the seed matters; single answers may coincide.
    differs = differs || first[i].time != other[i].time;
    EXPECT_GE(first[i].time, 0.5);
    EXPECT_LT(first[i].time, 2.0);
    filled += first[i].filled;
  }
  EXPECT_TRUE(differs);
  // With 400 loads at a rate of 0.9, about 360 should fill and 340 to 380 pass. The standard
  // deviation is about 6 loads, so the margin is more than three of them.
  EXPECT_NEAR(filled / 400.0, 0.9, 0.05);
}

class AdMobTest : public services_test::HubFixture {
 protected:
  // Certain fill and no clicks make the event lists exact; a random "clicked" would break the
  // comparisons. The 10 second countdown is the base for the times used in the tests, such as 9.9
  // and 10.5.
  void SetUp() override {
    auto& settings = hub().settings().admob;
    settings.fillRate = 1.0;
    settings.clickRate = 0.0;
    settings.rewardedSeconds = 10.0;
    admob_.setRaiseAdEventsOnMainThread(true);
  }

  // Waits 2.5 seconds, longer than the latency bound of 2, so the callback has run before the
  // local it captures goes out of scope. The result is null if no ad came.
  std::shared_ptr<RewardedAd> loadRewarded() {
    std::shared_ptr<RewardedAd> loaded;
    admob_.loadRewarded(kUnit, {}, [&](std::shared_ptr<RewardedAd> ad, const std::optional<AdError>&) { loaded = ad; });
    advance(2.5);
    return loaded;
  }

  // Records every event of a full-screen ad, with its time.
  void watch(FullScreenAd& ad) {
    ad.onAdFullScreenContentOpened.subscribe([this] { note("opened"); });
    ad.onAdImpressionRecorded.subscribe([this] { note("impression"); });
    ad.onAdPaid.subscribe([this](const AdValue& value) {
      paid_ = value;
      note("paid");
    });
    ad.onAdClicked.subscribe([this] { note("clicked"); });
    ad.onAdFullScreenContentFailed.subscribe([this](const AdError& error) {
      failure_ = error;
      note("failed");
    });
    ad.onAdFullScreenContentClosed.subscribe([this] { note("closed"); });
  }
  // Puts the reward into the same list as the ad's own events, so a test can see that it comes
  // before "closed".
  std::function<void(const Reward&)> rewardNoter() {
    return [this](const Reward& reward) {
      reward_ = reward;
      note("reward");
    };
  }
  // An index means the same event in both lists as long as neither is cleared without the other.
  void note(const std::string& event) {
    events_.push_back(event);
    times_.push_back(hub().now());
  }

  AdMobSandbox admob_{hub()};
  std::vector<std::string> events_;
  std::vector<double> times_;
  std::optional<AdValue> paid_;
  std::optional<AdError> failure_;
  std::optional<Reward> reward_;
};

TEST_F(AdMobTest, TheRewardComesOnlyWhenTheCountdownEndsThenTheAdCloses) {
  auto ad = loadRewarded();
  ASSERT_TRUE(ad);
  watch(*ad);
  const double shownAt = hub().now();
  ad->show(rewardNoter());

  // Stops 0.1 seconds short of the countdown's end: the impression is already paid, but no reward
  // has been given.
  advance(9.9);
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "impression", "paid"}));
  const auto onScreen = hub().adScreen().current();
  ASSERT_TRUE(onScreen);
  EXPECT_EQ(onScreen->format, AdFormat::Rewarded);
  EXPECT_EQ(onScreen->unitId, kUnit);
  EXPECT_NEAR(onScreen->secondsLeft, 0.1, 1e-6);
  EXPECT_FALSE(onScreen->rewardEarned);

  advance(1.0);
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "impression", "paid", "reward", "closed"}));
  // Index 3 is the reward. The clock was moved on to 10.9 seconds, yet the event carries the
  // moment it fell due, 10.0 after the show.
  EXPECT_DOUBLE_EQ(times_[3], shownAt + 10.0);
  EXPECT_EQ(reward_->type, "Reward");
  EXPECT_GT(paid_->valueMicros, 0);
  EXPECT_EQ(paid_->currencyCode, "USD");
  EXPECT_FALSE(hub().adScreen().current());
  EXPECT_FALSE(ad->canShowAd());
}

TEST_F(AdMobTest, ClosingBeforeTheCountdownEndsEarnsNothing) {
  struct Case {
    const char* name;
    bool interactive;
    double closeEarlyRate;
    double closeAfter;  // interactive: when the player presses close
    bool rewarded;
  };
  // Against the 10 second countdown, closing at 3.0 comes too early and closing at 10.5 comes
  // after the reward. The scripted case needs no player: a rate of 1.0 makes the early close
  // certain.
  const Case cases[] = {{"scripted early close", false, 1.0, 0.0, false},
                        {"player closes at 3 s", true, 0.0, 3.0, false},
                        {"player closes after the countdown", true, 0.0, 10.5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    hub().settings().admob.closeEarlyRate = c.closeEarlyRate;
    hub().adScreen().setInteractive(c.interactive);
    auto ad = loadRewarded();
    ASSERT_TRUE(ad);
    watch(*ad);
    ad->show(rewardNoter());
    if (c.interactive) {
      advance(c.closeAfter);
      // In interactive mode the ad stays up after its countdown, so at 10.5 seconds there is still
      // a current ad to ask and to close.
      EXPECT_EQ(hub().adScreen().current()->rewardEarned, c.rewarded);
      hub().adScreen().close();
    }
    // Outlasts the whole countdown, so a reward still pending after an early close would turn up
    // here.
    advance(12.0);
    const bool gotReward = std::find(events_.begin(), events_.end(), "reward") != events_.end();
    EXPECT_EQ(gotReward, c.rewarded);
    EXPECT_EQ(events_.back(), "closed");
    EXPECT_FALSE(hub().adScreen().busy());
  }
}

TEST_F(AdMobTest, ShowsThatCannotHappenFailWithTheNetworksReason) {
  auto first = loadRewarded();
  auto second = loadRewarded();
  ASSERT_TRUE(first && second);
  watch(*second);

  // Only the second ad is watched, so the failure recorded below cannot come from this one.
  first->show(nullptr);
  second->show(nullptr);  // the first one is on screen
  advance(0.1);
  ASSERT_TRUE(failure_);
  EXPECT_EQ(failure_->code, show_error::kAppNotForeground);

  // Lets the first ad run through its 10 seconds and free the screen, so the next show is not
  // refused because another ad is up.
  advance(11.0);
  first->show(nullptr);  // used up
  advance(0.1);
  EXPECT_FALSE(first->canShowAd());

  auto third = loadRewarded();
  watch(*third);
  // Raised after the load, so the ad itself arrives normally and it is the show that fails. Its
  // error replaces the one kept from the second ad.
  hub().settings().admob.showFailureRate = 1.0;
  third->show(rewardNoter());
  advance(11.0);
  EXPECT_EQ(failure_->code, show_error::kMediationShowError);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "reward"), 0);
  EXPECT_FALSE(hub().adScreen().busy());
}

TEST_F(AdMobTest, OfflineAndNoFillLoadsFailWithTheirCodes) {
  struct Case {
    bool offline;
    double fill;
    int code;
  };
  // Each case has a single cause: offline with certain fill, then online with no fill. Both
  // settings are written on every pass, so the second case also undoes the first.
  for (const auto& c : {Case{true, 1.0, load_error::kNetworkError}, Case{false, 0.0, load_error::kNoFill}}) {
    hub().settings().device.offline = c.offline;
    hub().settings().admob.fillRate = c.fill;
    std::optional<AdError> error;
    bool gotAd = true;
    admob_.loadInterstitial(kUnit, {}, [&](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& e) {
      gotAd = ad != nullptr;
      error = e;
    });
    advance(2.5);
    EXPECT_FALSE(gotAd);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, c.code);
  }
}

// The thread id is a plain local read straight after the advance, so the test relies on the
// callback having finished by then, on whichever thread it ran.
TEST_F(AdMobTest, EventsArriveOnTheWorkerUnlessRaisedOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  for (const bool onMain : {false, true}) {
    admob_.setRaiseAdEventsOnMainThread(onMain);
    std::thread::id answeredOn;
    admob_.loadAppOpen(kUnit, {}, [&](std::shared_ptr<AppOpenAd>, const std::optional<AdError>&) {
      answeredOn = std::this_thread::get_id();
    });
    advance(2.5);
    EXPECT_EQ(answeredOn == mainThread, onMain);
  }
}

TEST_F(AdMobTest, ABannerShowsWhereAskedOnceLoadedAndLeavesWhenHiddenOrDestroyed) {
  auto banner = admob_.createBannerView(std::string(kTestBannerUnit), AdSize::anchoredAdaptive(640), AdPosition::Top);
  int loaded = 0;
  std::optional<AdValue> value;
  banner->onBannerAdLoaded.subscribe([&] { ++loaded; });
  banner->onAdPaid.subscribe([&](const AdValue& v) { value = v; });
  banner->loadAd(AdRequest{{{"collapsible", "top"}}});
  // Asking for an ad puts nothing on screen; the banner appears by itself once the load has
  // answered, without a call to show.
  EXPECT_TRUE(hub().adScreen().banners().empty());

  advance(2.5);
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(value);
  const auto banners = hub().adScreen().banners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].position, ScreenAnchor::TopCenter);
  EXPECT_EQ(banners[0].width, 640);
  EXPECT_EQ(banners[0].height, 90);
  EXPECT_TRUE(banners[0].collapsible);
  EXPECT_TRUE(banner->isCollapsible());

  // Hiding keeps the loaded ad, so showing it again needs no new load and takes effect without
  // moving the clock. Destroying removes it from the screen as well.
  banner->hide();
  EXPECT_TRUE(hub().adScreen().banners().empty());
  banner->show();
  EXPECT_EQ(hub().adScreen().banners().size(), 1u);
  banner->destroy();
  EXPECT_TRUE(hub().adScreen().banners().empty());
}

TEST_F(AdMobTest, AMediumRectangleHiddenWhileLoadingStaysOffScreenAndPaysWhenShown) {
  auto mrec = admob_.createBannerView(std::string(kTestBannerUnit), AdSize::mediumRectangle(), AdPosition::BottomRight);
  int paid = 0;
  mrec->onAdPaid.subscribe([&](const AdValue&) { ++paid; });
  mrec->loadAd({});
  // Must come before the clock moves, while the load is still pending; the finished load then has
  // to respect it and neither appear nor pay.
  mrec->hide();
  advance(2.5);
  EXPECT_TRUE(hub().adScreen().banners().empty());
  EXPECT_EQ(paid, 0);

  mrec->show();
  advance(0.1);
  ASSERT_EQ(hub().adScreen().banners().size(), 1u);
  EXPECT_EQ(hub().adScreen().banners()[0].format, AdFormat::MediumRectangle);
  EXPECT_EQ(paid, 1);
  mrec->hide();
  mrec->show();
  advance(0.1);
  EXPECT_EQ(paid, 1);  // one impression per loaded ad
}

}  // namespace
