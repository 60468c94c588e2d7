// The wheel in the whole game: the free spin's reminder goes to the notification service, and a
// rewarded video buys a further spin.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/wheel/SpinWheel.h"
#include "scenes/bot/tap.h"
#include "scenes/build_list.h"
#include "scenes/map_scene.h"
#include "services/sandboxes.h"
#include "support/test_runtime.h"

namespace {

// Starts the whole game from its first scene, waits for the map and spins the wheel by tapping, so
// that the spin, the saved count, the rewarded video and the notification service work together.
// Each spin is followed by Claim, which waits for the prize and takes it; the reminders and the
// spin count are checked after that.
const std::string kWheel = "Canvas/SpinWheelPanel/Wheel/";

class SpinWheelInTheGame : public ::testing::Test {
 protected:
  SpinWheelInTheGame() {
    GameManager::ResetSession();
    // Both preferences have to be set before scene 0 loads, since they steer what happens on the
    // way to the map.
    engine::PlayerPrefs::SetInt("GameStart", 1);            // no first-run level start
    engine::PlayerPrefs::SetInt("AchievementTutorial", 1);  // nor the achievement tutorial
    RegisterBuildList();
    engine::SceneManager::LoadScene(0);
    // Gives up after 1800 frames instead of hanging when the map never comes; the first test
    // checks OnMap itself.
    for (int i = 0; i < 60 * 30 && !OnMap(); ++i) rt.frame();
    rt.advance(1.0);
    AnswerConsentLikeAPlayer();  // a new player's first question
    rt.advance(0.5);
  }
  bool OnMap() {
    engine::Scene* s = rt.runtime().activeScene();
    return s && s->buildIndex() == kMapSceneIndex;
  }
  bool Tap(const std::string& path) { return TapAtPath(rt.runtime().activeScene(), path); }
  // The free spin's reminders among what is scheduled (the daily reminders are scheduled at launch too).
  auto WheelReminders() {
    auto scheduled = ServiceSandboxHost::Instance()->sandboxes().notifications.scheduled();
    std::erase_if(scheduled, [](const auto& n) { return n.id != SpinWheel::kNotificationId; });
    return scheduled;
  }
  int Spins() {
    GameDataManager* store = GameDataManager::Instance();
    store->LoadJson();
    return store->data.playerData.stats.spinWheelCount;
  }
  // Waits for the prize pop-up and claims it.
  bool Claim() {
    // The tap is the loop's condition: it is tried again each frame until the button accepts it,
    // so the prize is claimed once and as soon as possible.
    for (int i = 0; i < 60 * 30 && !Tap(kWheel + "Prize/Frame/ClaimButton"); ++i) rt.frame();
    rt.advance(0.7);
    return !SpinWheel::Instance()->spinning;
  }

  testing_support::TestRuntime rt;
};

TEST_F(SpinWheelInTheGame, TheFreeSpinSchedulesItsReminderAndAVideoBuysAnotherSpin) {
  ASSERT_TRUE(OnMap());
  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  rt.advance(0.7);
  ASSERT_TRUE(Tap(kWheel + "Frame/SpinButton"));
  ASSERT_TRUE(Claim());
  EXPECT_EQ(Spins(), 1);

  const auto scheduled = WheelReminders();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].id, SpinWheel::kNotificationId);
  EXPECT_EQ(scheduled[0].title, "Emberfold - Sizzlewick restaurant games");
  EXPECT_EQ(scheduled[0].text, "Reward unlocked! Come and collet your loyalty reward.\u2764\uFE0F");
  // The check runs 0.7 s after the claim, so the time left is about 700 ms short of the full
  // period, and the tolerance of 1000 ms covers that.
  EXPECT_NEAR(static_cast<double>(scheduled[0].fireTimeMs - engine::Clock::UtcNowMs()),
              static_cast<double>(SpinWheel::kFreeSpinPeriodMs), 1000.0);

  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  rt.advance(0.7);
  ASSERT_TRUE(Tap(kWheel + "Frame/VideoSpinButton"));
  ASSERT_TRUE(Claim()) << "the video did not end in a spin";
  EXPECT_EQ(Spins(), 2);
  // The size alone shows that the second spin added no further reminder to the first.
  EXPECT_EQ(WheelReminders().size(), 1u) << "a video spin does not move the reminder";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FreeRewardRecive"), 1);
}

TEST_F(SpinWheelInTheGame, WithRemindersSwitchedOffTheFreeSpinCancelsAndSchedulesNothing) {
  // Switched off after the launch, so the spin has to read the preference when it schedules and
  // cannot rely on a value from the start.
  engine::PlayerPrefs::SetInt("Notification", 0);
  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  rt.advance(0.7);
  ASSERT_TRUE(Tap(kWheel + "Frame/SpinButton"));
  ASSERT_TRUE(Claim());
  EXPECT_TRUE(WheelReminders().empty());
}

}  // namespace
