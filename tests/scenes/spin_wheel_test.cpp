// The daily wheel on the map: the free spin every 24 hours of the wall clock, the turn to the chosen
// sector, the prize and its pay-out, the countdown and the reminder.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/clock.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "game/data/GameData.h"
#include "game/wheel/SpinWheel.h"
#include "game/wheel/StarsAnimation.h"
#include "meta_map_fixture.h"

namespace {

const std::string kWheelRoot = "Canvas/SpinWheelPanel/Wheel";
const std::string kWheel = kWheelRoot + "/";
const std::string kFrame = kWheel + "Frame/";
constexpr int64_t kHourMs = 3'600'000;

class SpinWheelTest : public MetaMapTest {
 protected:
  // The achievement tutorial that follows the wheel's first close has its own test.
  SpinWheelTest() { engine::PlayerPrefs::SetInt("AchievementTutorial", 1); }
  // Opens the map and the wheel panel through its button.
  SpinWheel* OpenWheel() {
    OpenMap(1.0);
    EXPECT_TRUE(Tap("Canvas/SpinWheelButton"));
    rt.advance(0.7);
    return SpinWheel::Instance();
  }
  // Spins with the free button, waits for the prize pop-up and claims it.
  void SpinAndClaim() {
    ASSERT_TRUE(Tap(kFrame + "SpinButton"));
    rt.advance(5.2);  // at most 4 s of turn and 1 s before the pop-up
    ASSERT_TRUE(Active(kWheel + "Prize"));
    ASSERT_TRUE(Tap(kWheel + "Prize/Frame/ClaimButton"));
    rt.advance(0.7);
  }
  bool FreeSpinOffered() { return Active(kFrame + "SpinButton") && !Active(kFrame + "VideoSpinButton"); }
};

// The sector under the pointer (at the top) when the wheel stands at `degrees`: wedge k spans
// [45 k, 45 k + 45) clockwise from the top, and a positive angle turns the wheel anticlockwise.
int SectorUnderPointer(float degrees) {
  const float a = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
  return static_cast<int>(a / 45.0f);
}

TEST_F(SpinWheelTest, AFreeSpinTurnsToTheChosenSectorPaysItsPrizeAndStartsTheWaitForTheNext) {
  SpinWheel* wheel = OpenWheel();
  ASSERT_TRUE(wheel);
  EXPECT_TRUE(FreeSpinOffered());
  EXPECT_EQ(Text("Canvas/SpinWheelButton/Countdown/Text"), "Spin Now");
  EXPECT_FLOAT_EQ(wheel->anglePerItem, 45);
  const Stats before = Saved().playerData.stats;

  ASSERT_TRUE(Tap(kFrame + "SpinButton"));
  const float start = wheel->spin->localEulerAngles.z;
  rt.advance(1.0);
  EXPECT_TRUE(wheel->spinning);
  EXPECT_NE(wheel->spin->localEulerAngles.z, start) << "the wheel does not turn";
  EXPECT_FALSE(Tap(kFrame + "CloseButton") && !Active(kWheelRoot)) << "the panel closed while the wheel turns";
  const int sector = wheel->itemNumber;
  const float target = 27 + 45.0f * static_cast<float>(sector) + 360.0f * static_cast<float>(wheel->randomTime);
  rt.advance(4.2);
  EXPECT_FLOAT_EQ(wheel->spin->localEulerAngles.z, target);
  EXPECT_EQ(SectorUnderPointer(target), sector);
  EXPECT_EQ(Text(kWheel + "Prize/Frame/Text"), wheel->rewardstring[static_cast<size_t>(sector)]);
  EXPECT_EQ(Text(kFrame + "Wheel/Sector" + std::to_string(sector) + "/Amount"),
            wheel->rewardstring[static_cast<size_t>(sector)]);

  ASSERT_TRUE(Tap(kWheel + "Prize/Frame/ClaimButton"));
  rt.advance(0.7);
  Stats expected = before;
  SpinWheel::PayPrize(expected, sector);
  const Stats after = Saved().playerData.stats;
  EXPECT_EQ(after.currentCoins, expected.currentCoins);
  EXPECT_EQ(after.currentJems, expected.currentJems);
  EXPECT_EQ(after.currentSupplies, expected.currentSupplies);
  EXPECT_EQ(after.spinWheelCount, 1);
  EXPECT_FALSE(Active(kWheelRoot));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FreeRewardRecive"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("DailySpinInMiliSecondsToStore"),
            std::to_string(engine::Clock::LocalNowMs() - 700));
  rt.advance(1.0);
  EXPECT_EQ(Text("Canvas/SpinWheelButton/Countdown/Text"), "23:59:59");
  EXPECT_EQ(Text("Canvas/Header/Coins/Value"), std::to_string(after.currentCoins));

  // Reopened, the wheel offers only the video spin.
  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  rt.advance(0.7);
  EXPECT_TRUE(Active(kFrame + "VideoSpinButton"));
  EXPECT_FALSE(Active(kFrame + "SpinButton"));
  EXPECT_TRUE(Active(kFrame + "Countdown"));
}

TEST_F(SpinWheelTest, TheFreeSpinComesBackAfterExactlyTwentyFourHoursOfWallClockAcrossMidnightAndNotForAClockSetBack) {
  // Claimed at 23:30: the next free spin is at 23:30 the next day, not at midnight.
  rt.runtime().AdvanceWallClock(23 * kHourMs + kHourMs / 2);
  OpenWheel();
  SpinAndClaim();
  const int64_t claimedAt = std::stoll(engine::PlayerPrefs::GetString("DailySpinInMiliSecondsToStore"));

  struct Visit {
    int64_t sinceClaimMs;
    bool free;
    const char* countdown;  // at the first step after the visit's start-up
  };
  const Visit visits[] = {
      {kHourMs, false, "22:59:59"},                // past midnight
      {24 * kHourMs - 60'000, false, "00:00:59"},  // a minute early
      {-2 * kHourMs, false, "25:59:59"},           // the clock set back before the claim
      {24 * kHourMs, true, "Spin Now"},            // exactly a day
      {30 * kHourMs, true, "Spin Now"},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.countdown);
    rt.runtime().AdvanceWallClock(claimedAt + v.sinceClaimMs - engine::Clock::LocalNowMs());
    OpenMap(0.6);
    EXPECT_EQ(Text("Canvas/SpinWheelButton/Countdown/Text"), v.countdown);
    if (!Shown(kWheelRoot)) {  // the second visit opens it by itself
      ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
    }
    rt.advance(0.7);
    EXPECT_EQ(FreeSpinOffered(), v.free);
  }
}

TEST_F(SpinWheelTest, TheCountdownReachingZeroOnTheMapOffersTheFreeSpinWithoutLeaving) {
  OpenWheel();
  SpinAndClaim();
  rt.runtime().AdvanceWallClock(24 * kHourMs - 3000);
  OpenMap(1.0);
  rt.advance(5.0);
  EXPECT_EQ(Text("Canvas/SpinWheelButton/Countdown/Text"), "Spin Now");
  ASSERT_TRUE(Tap(kFrame + "CloseButton"));  // the wheel opened by itself at this second visit
  rt.advance(0.7);
  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  rt.advance(0.7);
  EXPECT_TRUE(FreeSpinOffered());
}

TEST_F(SpinWheelTest, AWheelFirstOpenedLateInAVisitShowsTheCountdownTheMapRan) {
  OpenWheel();
  SpinAndClaim();
  OpenMap(1.0);  // the second visit opens the wheel by itself
  OpenMap(3.5);
  ASSERT_FALSE(Shown(kWheelRoot));
  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  EXPECT_EQ(Text(kFrame + "Countdown/Text"), Text("Canvas/SpinWheelButton/Countdown/Text"));
  EXPECT_EQ(Text(kFrame + "Countdown/Text").substr(0, 5), "23:59");
}

TEST_F(SpinWheelTest, EverySectorIsEquallyLikelyAndEveryTurnLastsTwoToFourSeconds) {
  constexpr int kSpins = 80'000;
  std::array<int, 8> sectors{};
  std::array<int, 5> seconds{};
  for (int i = 0; i < kSpins; ++i) {
    const SpinWheel::SpinChoice c = SpinWheel::ChooseSpin(8);
    ASSERT_GE(c.sector, 0);
    ASSERT_LT(c.sector, 8);
    ASSERT_GE(c.seconds, 2);
    ASSERT_LE(c.seconds, 4);
    ++sectors[static_cast<size_t>(c.sector)];
    ++seconds[static_cast<size_t>(c.seconds)];
  }
  // Chi-square against equal chances; 24.3 is the 0.1 % tail with 7 degrees of freedom.
  const double expected = kSpins / 8.0;
  double chi2 = 0;
  for (int n : sectors) chi2 += (n - expected) * (n - expected) / expected;
  EXPECT_LT(chi2, 24.3);
  for (int s = 2; s <= 4; ++s) EXPECT_NEAR(seconds[static_cast<size_t>(s)], kSpins / 3.0, kSpins * 0.01) << s;
}

TEST(SpinWheelPrizes, EachSectorPaysItsPrizeAndSectorsPastTheTablePayNothing) {
  struct Case {
    int sector, gems, coins, supplies;
  };
  const Case cases[] = {{0, 3, 0, 0},  {1, 0, 150, 0}, {2, 0, 0, 30}, {3, 0, 300, 0}, {4, 5, 0, 0},
                        {5, 0, 0, 10}, {6, 0, 500, 0}, {7, 0, 0, 50}, {8, 0, 0, 0},   {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    Stats s;
    s.currentJems = s.TotalJems = 1;
    s.currentCoins = s.TotalCoins = 2;
    s.currentSupplies = 3;
    const bool sound = SpinWheel::PayPrize(s, c.sector) != nullptr;
    EXPECT_EQ(sound, c.sector >= 0 && c.sector < 8) << c.sector;
    EXPECT_EQ(s.currentJems, 1 + c.gems) << c.sector;
    EXPECT_EQ(s.TotalJems, 1 + c.gems) << c.sector;
    EXPECT_EQ(s.currentCoins, 2 + c.coins) << c.sector;
    EXPECT_EQ(s.TotalCoins, 2 + c.coins) << c.sector;
    EXPECT_EQ(s.currentSupplies, 3 + c.supplies) << c.sector;
  }
  EXPECT_EQ(SpinWheel::FormatCountdown(86399), "23:59:59");
  EXPECT_EQ(SpinWheel::FormatCountdown(93599), "25:59:59");
}

TEST_F(SpinWheelTest, AStoredTimeThatIsNotANumberOffersTheFreeSpinAndSaysSo) {
  engine::PlayerPrefs::SetString("DailySpinInMiliSecondsToStore", "12ab");
  engine::PlayerPrefs::SetInt("FreeRewardRecive", 1);
  OpenWheel();
  EXPECT_TRUE(FreeSpinOffered());
  EXPECT_TRUE(rt.logged("is not a number"));
}

TEST_F(SpinWheelTest, TheSecondMapVisitOpensTheWheelByItselfAndItsStarsTwinkleOneAfterAnother) {
  OpenMap(1.0);
  EXPECT_FALSE(Shown(kWheelRoot));
  OpenMap(1.0);
  EXPECT_TRUE(Active(kWheelRoot));
  auto* stars = Find(kFrame + "Stars")->GetComponent<StarsAnimation>();
  ASSERT_EQ(stars->Anim.size(), 8u);
  EXPECT_EQ(stars->startDelays[0], 0);
  for (size_t i = 1; i < stars->startDelays.size(); ++i) {
    const double gap = stars->startDelays[i] - stars->startDelays[i - 1];
    EXPECT_GE(gap, stars->min - 1e-6);
    EXPECT_LE(gap, stars->max + 1e-6);
  }
  rt.advance(4.0);
  int twinkling = 0;
  for (engine::Image* star : stars->Anim) twinkling += star->color.a < 0.99f;
  EXPECT_GT(twinkling, 0);
  OpenMap(1.0);
  EXPECT_FALSE(Shown(kWheelRoot)) << "only the second visit opens it";
}

}  // namespace
