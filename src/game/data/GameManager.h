#pragma once
// Session state: what one scene hands to the next. One object for the whole run, created on first use
// with the values below and never saved, so every start begins at restaurant 1, level 1, all flags off.
#include <string>

// The level scene's request to the map scene to start a level again.
struct RestartData {
  bool isRestart = false;       // set by the restart button; cleared by the map and by a level start
  int restorentNo = 0;          // restaurant of the level to restart, from 1
  int LevelNo = 0;              // level to restart, from 1
  bool ComingBackFrom = false;  // the map is entered from a finished level
};

class GameManager {
 public:
  // The one session state.
  static GameManager& Instance();
  // Starts a fresh session, as a new run of the app does: every field back to its initial value and
  // GameConstants::burnTutorial cleared. The app never needs it within a run; tests that build a new
  // runtime call it so one test's session cannot leak into the next.
  static void ResetSession();

  int CurrentLevel = 1;      // level within the current restaurant, from 1
  int CurrentRestorent = 1;  // restaurant, from 1
  std::string GameStatus;
  int coins = 0;
  bool isInTutorial = false;    // the level tutorial runs: timer and patience frozen
  bool isGameComplete = false;  // the level has ended: arrivals stop, waiting customers leave
  bool IsGameStart = false;
  bool lastLevelNo = false;
  bool isRewadedAdPlaying = false;
  bool isNoBurnBoostActive = false;
  bool isNoAngeryBoostActive = false;
  bool isInstantCookBoostActive = false;
  bool is2XCoinsBoostActive = false;
  bool isWaiterBoostActive = false;
  bool iSLevelBtnClicked = false;  // the map was left through a level button
  bool isCutScenePlay = false;
  RestartData restartData;
};
