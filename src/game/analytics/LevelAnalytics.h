#pragma once
// The level's progression and power-up use, told to the ad layer: its Firebase, ByteBrew and AppsFlyer
// events follow, and every later ad event carries the level being played. Nothing is sent when the
// scene has no ad layer.
#include <string>

#include "game/analytics/FirebaseManager.h"

namespace LevelAnalytics {

void Started(int globalLevel);
void Completed(int globalLevel);
void Failed(int globalLevel, FirebaseManager::LevelFailReason reason);
void PowerUpUsed(FirebaseManager::PowerUpNames standard, const std::string& gameName);

}  // namespace LevelAnalytics
