#pragma once
// Tests that start the real game more than once in one test program: what a new process of the game
// starts without (the ad layer's once-per-process state and the session).
#include "game/ads/AdLayerServices.h"
#include "game/ads/PlaceholderReader.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "game/data/GameManager.h"

inline void NewProcess() {
  PlaceholderReader::ResetSession();
  FirebaseManager::ResetSession();
  Quillora_AppsFlyer::ResetSession();
  AdLayerServices::Current() = {};
  GameManager::ResetSession();
}
