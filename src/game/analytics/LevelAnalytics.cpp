/*
 * Passes level starts, completions, failures and power-up uses to the current Quillora instance,
 * which is looked up anew on each call, so no pointer to it is kept between calls.
 */
#include "game/analytics/LevelAnalytics.h"

#include "game/ads/Quillora.h"

namespace {

using Status = FirebaseManager::LevelStatus;
using Reason = FirebaseManager::LevelFailReason;

// Every level of the game is a classic time-management level.
void Progression(Status status, int globalLevel, Reason reason) {
  if (Quillora* layer = Quillora::Instance())
    layer->logLevelProgression(status, FirebaseManager::LevelType::Classic, globalLevel, reason);
}

}  // namespace

namespace LevelAnalytics {

void Started(int globalLevel) {
  Progression(Status::LevelStart, globalLevel, Reason::NotApplicable);
}

void Completed(int globalLevel) {
  Progression(Status::LevelComplete, globalLevel, Reason::NotApplicable);
}

void Failed(int globalLevel, Reason reason) {
  // The one progression whose reason comes from the caller; starts and completions pass
  // NotApplicable.
  Progression(Status::LevelFailed, globalLevel, reason);
}

void PowerUpUsed(FirebaseManager::PowerUpNames standard, const std::string& gameName) {
  if (Quillora* layer = Quillora::Instance()) layer->logPowerUpUsage(standard, gameName);
}

}  // namespace LevelAnalytics
