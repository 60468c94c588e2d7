/*
 * Runs the daily wheel from the map's start to the paid prize. Half a second after the start it
 * refreshes the countdown and the free-spin flag. A spin fixes itemNumber before anything moves;
 * two coroutines then share isSpinStopped, one turning the picture and one repeating the sound.
 * The flag spinning stays set from the spin button until giveReward has paid, so neither a new
 * spin nor the close button can replace or skip a prize already drawn. The claim, not the spin,
 * stores the time and the used flag, from which the countdown and the opening buttons follow.
 */
#include "game/wheel/SpinWheel.h"

#include <charconv>
#include <cstdio>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/achievements/SetProfileValues.h"
#include "game/ads/Quillora.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/data/GameDataManager.h"
#include "game/map/MapSelectionScript.h"
#include "services/sandboxes.h"

namespace {

constexpr const char* kStartsKey = "IsDailySpinForFirstTime";
constexpr const char* kLastFreeSpinKey = "DailySpinInMiliSecondsToStore";
constexpr const char* kFreeSpinUsedKey = "FreeRewardRecive";
constexpr const char* kNotificationKey = "Notification";
constexpr const char* kCountdown = "Countdown";
constexpr const char* kInitializeSpin = "initializeSpin";
constexpr const char* kFreeSpinBack = "FreeSpinBack";

// The prize of each sector: what it adds and the sound it plays. Sectors past the table win nothing.
struct Prize {
  int gems = 0;
  int coins = 0;
  int supplies = 0;
  std::string EventSounds::*sound = nullptr;
};
constexpr int kPrizeCount = 8;
const Prize kPrizes[kPrizeCount] = {
    {3, 0, 0, &EventSounds::gemsAddSound},    {0, 150, 0, &EventSounds::coinsAddSound},
    {0, 0, 30, &EventSounds::addSupplies},    {0, 300, 0, &EventSounds::coinsAddSound},
    {5, 0, 0, &EventSounds::gemsAddSound},    {0, 0, 10, &EventSounds::addSupplies},
    {0, 500, 0, &EventSounds::coinsAddSound}, {0, 0, 50, &EventSounds::addSupplies},
};

void Play(std::string EventSounds::*clip) {
  if (clip) SoundManager::PlayEvent(clip);
}

}  // namespace

SpinWheel* SpinWheel::Instance() {
  return engine::SingleInstance<SpinWheel>::Instance();
}

// The length is drawn before the sector; swapping the two draws would change what a seeded run
// yields. Upper bounds are left out, so 8 sectors give 0 to 7, all valid indexes into reward.
SpinWheel::SpinChoice SpinWheel::ChooseSpin(int sectors) {
  const int seconds = engine::Random::Range(2, 5);
  return {seconds, engine::Random::Range(0, sectors)};
}

// The limit itself counts: a spin taken at 1,000 ms is due again at 86,401,000 ms and not one
// millisecond earlier.
bool SpinWheel::FreeSpinDue(int64_t storedMs, int64_t nowMs) {
  // A clock set back before the stored time gives nothing: the wait runs from the stored time.
  return nowMs - storedMs >= kFreeSpinPeriodMs;
}

// Minutes are the whole minutes less those already in the hours: 3725 s has 1 hour, 62 - 60 = 2
// minutes and 5 seconds, shown as 01:02:05.
std::string SpinWheel::FormatCountdown(int64_t s) {
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 - 60 * (s / 3600)), static_cast<long long>(s % 60));
  return text;
}

// Gems and coins go into both their current and total fields, supplies only into the current one.
// Sector 1 adds 150 to currentCoins and TotalCoins; a sector outside the table changes nothing and
// returns null, which Play takes as silence.
std::string EventSounds::*SpinWheel::PayPrize(Stats& stats, int sector) {
  if (sector < 0 || sector >= kPrizeCount) return nullptr;
  const Prize& prize = kPrizes[sector];
  stats.currentJems += prize.gems;
  stats.TotalJems += prize.gems;
  stats.currentCoins += prize.coins;
  stats.TotalCoins += prize.coins;
  stats.currentSupplies += prize.supplies;
  return prize.sound;
}

int64_t SpinWheel::StoredSpinMs() {
  const std::string text = engine::PlayerPrefs::GetString(kLastFreeSpinKey, "0");
  int64_t ms = 0;
  // The whole text must be a number. For 12x the parser stops at the x without an error, so the
  // end pointer is compared as well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Debug::LogWarning("SpinWheel: the time of the last free spin is not a number (\"" + text +
                              "\"); the free spin is offered");
    return 0;
  }
  return ms;
}

void SpinWheel::Start() {
  Register(this);
  engine::PlayerPrefs::SetInt(kStartsKey, engine::PlayerPrefs::GetInt(kStartsKey, 0) + 1);
  Invoke(
      kInitializeSpin, [this] { initializeSpin(); }, 0.5);
}

void SpinWheel::OnDestroy() {
  *alive_ = false;
  Unregister(this);
}

void SpinWheel::initializeSpin() {
  spinning = false;
  SetShown(claimRewardDialogue, false);
  StartCountdown();
  // Whole degrees per sector (integer division, so 7 sectors give 51): the wheel picture is laid out so.
  const int wholeDegrees = reward.empty() ? 0 : 360 / static_cast<int>(reward.size());
  anglePerItem = static_cast<float>(wholeDegrees);
  if (FreeSpinDue(StoredSpinMs(), engine::Clock::LocalNowMs())) engine::PlayerPrefs::SetInt(kFreeSpinUsedKey, 0);
  // Opened by itself with the buttons of the free spin's state, so a used free spin is never offered.
  if (engine::PlayerPrefs::GetInt(kStartsKey, 0) == 2) ShowSpin();
}

void SpinWheel::StartCountdown() {
  // The division drops the part below a second, so 2,999 ms left give 2. With no free spin stored
  // the result is far below zero, and the first step shows the spin text at once.
  remaingTime = (StoredSpinMs() + kFreeSpinPeriodMs - engine::Clock::LocalNowMs()) / 1000;
  if (TimerText) SetShown(TimerText->node()->parent(), true);
  // A claim calls this again; without the cancel, a repeat still running would take its own second
  // off and the countdown would run too fast.
  CancelInvoke(kCountdown);
  InvokeRepeating(
      kCountdown, [this] { CountdownStep(); }, 0, 1);
}

void SpinWheel::CountdownStep() {
  if (remaingTime <= 0) {
    if (TimerText) TimerText->text = "Spin Now";
    CancelInvoke(kCountdown);
    // The period runs out while the map is open: the free spin comes back without another visit, at
    // the exact millisecond (the countdown counts whole seconds and may reach zero up to one early).
    const int64_t left = StoredSpinMs() + kFreeSpinPeriodMs - engine::Clock::LocalNowMs();
    // With 2,999 ms left at the start, the steps show 2 and 1 and reach zero after two seconds;
    // this call then waits the remaining 0.999 s. The time is checked again when it comes, as a
    // new spin or a changed clock may have moved it.
    Invoke(
        kFreeSpinBack,
        [] {
          if (FreeSpinDue(StoredSpinMs(), engine::Clock::LocalNowMs()))
            engine::PlayerPrefs::SetInt(kFreeSpinUsedKey, 0);
        },
        left > 0 ? static_cast<double>(left) / 1000.0 : 0.0, true);
    return;
  }
  panelCountdown_ = FormatCountdown(remaingTime);
  if (TimerText) TimerText->text = panelCountdown_;
  if (Timer) Timer->text = panelCountdown_;
  --remaingTime;
}

void SpinWheel::OnPanelMade() {
  if (Timer) Timer->text = panelCountdown_;
}

void SpinWheel::SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SpinWheel::ShowSpin() {
  // Comes first: the buttons and the timer set below belong to the panel and are there only once
  // it is made.
  panel.Make();
  const bool freeUsed = engine::PlayerPrefs::GetInt(kFreeSpinUsedKey, 0) == 1;
  SetShown(spinBtn, !freeUsed);
  SetShown(watchVideoBtn, freeUsed);
  if (Timer) SetShown(Timer->node()->parent(), freeUsed);
  clickOnDailySpinButton();
}

void SpinWheel::clickOnDailySpinButton() {
  SoundManager::PlayEvent(&EventSounds::buttonClick);
  SetShown(dailySpin, true);
  engine::Node* frame = dailySpin ? dailySpin->GetChild(0) : nullptr;
  if (!frame) return;
  engine::Tween::Scale(frame, {1, 1, 1}, 0.3).OnComplete([frame] {
    engine::Tween::Scale(frame, {0.9f, 0.9f, 0.9f}, 0.3);
  });
}

void SpinWheel::clickOnSpinbutton() {
  if (spinning || reward.empty()) return;
  const SpinChoice choice = ChooseSpin(static_cast<int>(reward.size()));
  randomTime = choice.seconds;
  itemNumber = choice.sector;
  // Sector 3 of 8 with 2 seconds gives 27 + 45 x 3 + 2 x 360 = 882 degrees, which is 162 without
  // the whole rounds, the angle that puts sector 3 under the pointer.
  const float target =
      kPointerAngle + anglePerItem * static_cast<float>(itemNumber) + static_cast<float>(randomTime) * 360;
  SoundManager::PlayEvent(&EventSounds::spiningSound);
  spinning = true;
  // Reset before Ticks starts, whose loop would otherwise see the end of the last spin and stop at
  // once.
  isSpinStopped = false;
  StartCoroutine(Ticks());
  StartCoroutine(Turn(target));
}

engine::Sequence SpinWheel::Ticks() {
  while (!isSpinStopped) {
    SoundManager::PlayEvent(&EventSounds::spiningSound);
    co_await engine::Wait(0.2);
  }
}

engine::Sequence SpinWheel::Turn(float targetAngle) {
  SoundManager::PlayEvent(&EventSounds::spiningSound);
  double t = 0;
  const float start = spin ? spin->localEulerAngles.z : 0.0f;
  const float sweep = targetAngle - start;
  const std::function<float(float)> curve =
      animationCurves.empty()
          ? std::function<float(float)>([](float x) { return x; })
          : animationCurves[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(animationCurves.size())))];
  while (t < randomTime) {
    if (spin) spin->localEulerAngles.z = start + sweep * curve(static_cast<float>(t / randomTime));
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  isSpinStopped = true;
  SoundManager::PlayEvent(&EventSounds::spiningStopSound);
  // Sets the exact end angle. The last frame drawn in the loop has a progress below 1, so without
  // this line the wheel could rest beside its sector.
  if (spin) spin->localEulerAngles.z = start + sweep;
  const auto sector = static_cast<size_t>(itemNumber);
  if (claimRewardImage && sector < reward.size()) claimRewardImage->sprite = reward[sector];
  if (rewardText && sector < rewardstring.size()) rewardText->text = rewardstring[sector];
  co_await engine::Wait(1.0);
  SetShown(claimRewardDialogue, true);
  SoundManager::PlayEvent(&EventSounds::Happy);
}

void SpinWheel::giveReward() {
  // spinning lasts until the claim and isSpinStopped marks the wheel's halt, so together they let
  // a prize be paid once; a second tap finds spinning cleared.
  if (!spinning || !isSpinStopped) return;  // nothing won yet
  if (auto* store = GameDataManager::Instance())
    store->Change([&](GameData& d) {
      Play(PayPrize(d.playerData.stats, itemNumber));
      d.playerData.stats.spinWheelCount += 1;
    });
  if (mSS) mSS->SetHeader();
  SetShown(claimRewardDialogue, false);
  SetShown(spinBtn, false);
  SetShown(watchVideoBtn, true);
  if (Timer) SetShown(Timer->node()->parent(), true);
  // A claim made while the flag is 1 leaves the running wait alone. Otherwise the time is stored
  // before StartCountdown, which reads it back.
  if (engine::PlayerPrefs::GetInt(kFreeSpinUsedKey, 0) == 0) {
    engine::PlayerPrefs::SetString(kLastFreeSpinKey, std::to_string(engine::Clock::LocalNowMs()));
    ScheduleNotification();
    StartCountdown();
    engine::PlayerPrefs::SetInt(kFreeSpinUsedKey, 1);
  }
  // Must be cleared before the close, which does nothing while a spin is pending.
  spinning = false;
  clickOnCrossButton();
  if (SetProfileValues* profile = SetProfileValues::Instance()) {
    profile->SetAchivement();
    profile->updateNotificationText();
  }
}

void SpinWheel::ScheduleNotification() {
  ServiceSandboxHost* host = ServiceSandboxHost::Instance();
  if (!host) {
    engine::Debug::LogWarning("SpinWheel: no notification service; the next free spin is not announced");
    return;
  }
  auto& notifications = host->sandboxes().notifications;
  // Cancelled before the preference is looked at, so a reminder planned earlier goes away even
  // when reminders are now off.
  notifications.cancel(kNotificationId);
  if (engine::PlayerPrefs::GetInt(kNotificationKey, 1) != 1) return;
  services::notifications::Notification reminder{kNotificationId, "DailyNotification",
                                                 "Emberfold - Sizzlewick restaurant games",
                                                 "Reward unlocked! Come and collet your loyalty reward.\u2764\uFE0F",
                                                 engine::Clock::UtcNowMs() + kFreeSpinPeriodMs};
  notifications.schedule(reminder);
}

void SpinWheel::ShowRewardedVideo() {
  auto* ads = Quillora::Instance();
  if (!ads || spinning) return;
  // The callback must test this before it touches the wheel: the lock fails once the object is
  // destroyed, and the false value covers the span from OnDestroy until then.
  std::weak_ptr<bool> alive = alive_;
  ads->showRewardedVideoAds(
      Quillora::Placeholders::Reward,
      [this, alive] {
        const auto wheelAlive = alive.lock();
        if (!wheelAlive || !*wheelAlive) return;
        SetShown(spinBtn, true);
        if (Timer) SetShown(Timer->node()->parent(), false);
        clickOnSpinbutton();
        SetShown(watchVideoBtn, false);
      },
      nullptr);
}

void SpinWheel::clickOnCrossButton() {
  if (spinning) return;
  SoundManager::PlayEvent(&EventSounds::buttonClick);
  engine::Node* frame = dailySpin ? dailySpin->GetChild(0) : nullptr;
  auto close = [this] {
    if (mSS) mSS->AchievementTutorialHandler();
    SetShown(dailySpin, false);
    SetShown(claimRewardDialogue, false);
  };
  if (!frame) {
    close();
    return;
  }
  engine::Tween::Scale(frame, {1.1f, 1.1f, 1.4f}, 0.3).OnComplete([frame, close] {
    engine::Tween::Scale(frame, {1, 1, 1}, 0.3).OnComplete(close);
  });
}
