/*
 * Regenerates supplies with two repeating timers: CheckTime credits whole periods from the stored
 * stamp, and timer only drives the countdown text. Start resumes after a launch and UseGroucery
 * after supplies were spent; isStartInvoke keeps a second pair of timers from starting. Reaching
 * the cap stops both timers until UseGroucery is called again.
 */
#include "game/map/GrouceryHandler.h"

#include <charconv>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataManager.h"
#include "game/level/TimeText.h"
#include "game/map/MapSelectionScript.h"
#include "game/map/SuppliesRules.h"

namespace {
constexpr const char* kCheckTime = "CheckTime";
constexpr const char* kTimer = "timer";

// The whole text must be a number: "120x" gives 0, as does a value too large for 64 bits.
int64_t StoredStamp() {
  const std::string text = engine::PlayerPrefs::GetString(GameConstants::lastMiliSec, "0");
  int64_t stamp = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
  if (error != std::errc() || end != text.data() + text.size()) return 0;  // unreadable: as if never stamped
  return stamp;
}

void StampNow() {
  engine::PlayerPrefs::SetString(GameConstants::lastMiliSec, std::to_string(engine::Clock::LocalNowMs()));
}
}  // namespace

GrouceryHandler* GrouceryHandler::Instance() {
  return SingleInstance<GrouceryHandler>::Instance();
}

void GrouceryHandler::Awake() {
  if (!ClaimOrDestroy(this)) return;
  node()->DontDestroyOnLoad();
}

void GrouceryHandler::OnDestroy() {
  Unregister(this);
}

void GrouceryHandler::Start() {
  // A duplicate that gave way in Awake must not start timers of its own.
  if (destroyed() || isStartInvoke) return;
  auto* store = GameDataManager::Instance();
  // The first check comes without delay and the stamp is left untouched, so the time the app was
  // closed is credited.
  if (store && store->data.playerData.stats.currentSupplies < kSupplyCap) StartTimers(0);
}

// Call it after the supplies were deducted, since at the cap nothing starts. While the timers run
// the stamp is left alone, so a level start does not lose the part of a period already waited.
void GrouceryHandler::UseGroucery() {
  auto* store = GameDataManager::Instance();
  if (!store || isStartInvoke || store->data.playerData.stats.currentSupplies >= kSupplyCap) return;
  StampNow();
  StartTimers(kSupplyPeriodSeconds);
}

void GrouceryHandler::StartTimers(double firstCheckDelay) {
  isStartInvoke = true;
  RemaingTime = kSupplyPeriodSeconds;
  InvokeRepeating(
      kCheckTime, [this] { CheckTime(); }, firstCheckDelay, kSupplyPeriodSeconds, true);
  InvokeRepeating(
      kTimer, [this] { timer(); }, 1, 1, true);
}

// CancelInvoke without a name ends the check and the countdown together; clearing the flag lets
// UseGroucery start them again.
void GrouceryHandler::StopTimers() {
  CancelInvoke();
  isStartInvoke = false;
}

void GrouceryHandler::CheckTime() {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  store->ChangeStats([this](Stats& stats) {
    const int64_t now = engine::Clock::LocalNowMs();
    const int64_t stamp = StoredStamp();
    if (stamp > now) {
      // The clock went back past the stamp: count from now instead of waiting for the old moment.
      engine::Debug::LogWarning("Supplies: the regeneration stamp lies in the future; stamping now");
      StampNow();
    }
    const int64_t periods = ElapsedSupplyPeriods(now, stamp);
    // With 250 s elapsed and a period of 120 s, 2 periods are credited and the remaining 10 s are
    // lost. From kSupplyCap periods on no stamp is needed, as the supplies fill up and the next
    // UseGroucery stamps afresh.
    if (periods >= 1 && periods < kSupplyCap) StampNow();  // the part of a period already elapsed is dropped
    int& supplies = stats.currentSupplies;
    if (supplies >= kSupplyCap) {
      StopTimers();
    } else {
      supplies = CreditSupplies(supplies, periods);
      if (supplies >= kSupplyCap) StopTimers();
    }
  });
  if (auto* map = MapSelectionScript::Instance()) map->ShowHeader();  // the change above has just been saved
}

void GrouceryHandler::timer() {
  // The first tick turns 120 into 119, shown as "01:59"; the tick after 0 starts over at the full
  // period.
  RemaingTime = RemaingTime <= 0 ? kSupplyPeriodSeconds : RemaingTime - 1;
  time = TimeTextOfSeconds(RemaingTime);
}
