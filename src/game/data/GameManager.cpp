/*
 * Resets the session by assigning over the one object, so references to it stay valid.
 */
#include "game/data/GameManager.h"

#include "game/data/GameConstants.h"

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

void GameManager::ResetSession() {
  Instance() = GameManager{};
  GameConstants::burnTutorial = false;
}
