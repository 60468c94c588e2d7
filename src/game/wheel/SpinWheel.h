#pragma once
// The daily reward wheel of the map: one free spin every 24 hours of the wall clock, further spins for a
// rewarded video. A spin picks its sector first (all equally likely), then turns the wheel for 2 to 4
// seconds along an easing curve so that the sector stops under the pointer; the prize pop-up shows the
// prize and its claim button pays it. A countdown shows when the next free spin comes, and a local
// notification announces it.
//
// Preferences: "IsDailySpinForFirstTime" (wheel start-ups), "DailySpinInMiliSecondsToStore" (local
// milliseconds of the last free spin, as decimal text), "FreeRewardRecive" (1 while this period's free
// spin is used), "Notification" (1 when reminders are allowed).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"
#include "game/level/SoundManager.h"
#include "game/map/MadeOnOpen.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
struct Stats;
class MapSelectionScript;

class SpinWheel : public engine::Component, public engine::SingleInstance<SpinWheel> {
 public:
  static constexpr int64_t kFreeSpinPeriodMs = 86'400'000;
  static constexpr int kNotificationId = 1112;
  // Sector k is under the pointer when the wheel stands at kPointerAngle + k x anglePerItem degrees.
  static constexpr float kPointerAngle = 27;

  static SpinWheel* Instance();

  // Set in the scene.
  engine::Node* dailySpin = nullptr;  // the wheel panel; child 0 is its animated frame
  engine::Node* spin = nullptr;       // turns about the view axis
  engine::Node* claimRewardDialogue = nullptr;
  engine::Image* claimRewardImage = nullptr;
  engine::Label* rewardText = nullptr;
  std::vector<std::string> reward;        // sector pictures, in sector order: their count is the sectors'
  std::vector<std::string> rewardstring;  // sector prize texts
  std::vector<std::function<float(float)>> animationCurves;  // progress 0..1 to a fraction of the turn
  engine::Node* spinBtn = nullptr;
  engine::Node* watchVideoBtn = nullptr;
  engine::Label* Timer = nullptr;      // the countdown in the panel; its parent is shown and hidden
  engine::Label* TimerText = nullptr;  // the countdown by the map's wheel button
  MapSelectionScript* mSS = nullptr;
  // The panel (`dailySpin` and the nodes in it), made when the wheel first opens.
  MadeOnOpen panel;

  // Run-time state.
  bool spinning = false;
  float anglePerItem = 0;
  int randomTime = 0;  // seconds of the turn, and its full rounds
  int itemNumber = 0;  // the sector the turn ends on
  bool isSpinStopped = true;
  int64_t remaingTime = 0;  // seconds until the next free spin

  // The map's wheel button: the right buttons for the free spin's state, then the panel.
  void ShowSpin();
  // The panel was just made: its countdown shows what it would show had it been made with the map.
  void OnPanelMade();
  void clickOnDailySpinButton();
  // Starts a spin; ignored while one runs.
  void clickOnSpinbutton();
  // A spin for a rewarded video.
  void ShowRewardedVideo();
  // The prize pop-up's claim button.
  void giveReward();
  // The panel's close button; ignored while the wheel turns.
  void clickOnCrossButton();

  // A spin's length in seconds (2 to 4, also its full rounds) and its sector, each equally likely.
  struct SpinChoice {
    int seconds;
    int sector;
  };
  static SpinChoice ChooseSpin(int sectors);
  // Whether the free spin is due again at `nowMs`, the free spin having been taken at `storedMs`.
  static bool FreeSpinDue(int64_t storedMs, int64_t nowMs);
  // "HH:MM:SS" of a number of seconds.
  static std::string FormatCountdown(int64_t seconds);
  // Pays the prize of a sector into the statistics; returns its sound (nullptr for no prize).
  static std::string EventSounds::*PayPrize(Stats& stats, int sector);
  // The local milliseconds of the last free spin; text that is not a number reads as never.
  static int64_t StoredSpinMs();

  void Start() override;
  void OnDestroy() override;

 private:
  void initializeSpin();
  void StartCountdown();
  void CountdownStep();
  void ScheduleNotification();
  void SetShown(engine::Node* node, bool shown);
  engine::Sequence Turn(float targetAngle);
  engine::Sequence Ticks();

  std::string panelCountdown_;  // the countdown the panel shows, kept while it is not made yet
  // Lets a video that ends after the map scene is gone do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
