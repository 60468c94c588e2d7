/*
 * Looks the level controller up afresh on each call and keeps no pointer, so each answer reflects
 * the current level.
 */
#include "game/kitchen/LevelLink.h"

#include "game/level/EprisodeManager.h"

EprisodeManager* LevelController() {
  return EprisodeManager::Instance();
}

bool IsGamePlayStarted() {
  const EprisodeManager* level = LevelController();
  return !level || level->isGamePlayStart;
}

bool IsLevelEnded() {
  const EprisodeManager* level = LevelController();
  return level && level->LevelEnded;
}
