#pragma once
// The autoplay bot: plays levels of a restaurant in order through the real scenes, headless, with taps
// only. On the map it waits for supplies when they run out, taps the level's button and the level-info
// panel's play button, visiting the upgrade shop on the way (ShopVisit); in the level it starts play,
// runs the kitchen (LevelPlayer), watches the video of a second-chance offer (two at most in one play,
// then it lets the level end), and leaves through the win panel (or the fail panel, then it tries the
// level again). It closes the wheel the map opens by
// itself and taps the trophy the achievement tutorial then points at; with `meta` it also spins the
// free wheel and collects the achievement rewards waiting between levels. A full-screen ad that covers
// the game is closed with its close button, a rewarded one once its reward is earned.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenes/bot/player_profile.h"

namespace engine {
class Runtime;
}

struct BotLevelResult {
  int restaurant = 0;
  int level = 0;  // within the restaurant, from 1
  bool won = false;
  int stars = 0;
  int coins = 0;
  int target = 0;
  int customers = 0;
  int served = 0;
  int angry = 0;
  int burned = 0;
  int binned = 0;
  int coinsSpent = 0;                                      // in the shop before the level, over all attempts
  int upgradesBought = 0;                                  // in the shop before the level
  int boostersBought = 0;                                  // on the level panel before the level
  int boostersUsed = 0;                                    // chosen on the level panel and taken at the level start
  std::vector<std::pair<std::string, int>> upgradeLevels;  // owned at the start of the last attempt
  int videosWatched = 0;
  int attempts = 0;         // plays of the level, the won one included
  double gameSeconds = 0;   // from the play button to the end panel, over all attempts
  double levelSeconds = 0;  // the level's clock
  int taps = 0;
  // The level's tutorial, when its hand showed: steps followed, probe taps refused and let through by
  // the locks (with followTutorial), and whether the saved game records it completed afterwards.
  bool tutorialShown = false;
  int tutorialSteps = 0;
  int strayTapsRefused = 0;
  int strayTapsAccepted = 0;
  bool tutorialCompleted = false;
};

struct BotReport {
  std::vector<BotLevelResult> levels;
  int wheelSpins = 0;             // free spins of the wheel claimed between levels
  int achievementsCollected = 0;  // achievement rewards collected between levels
  std::string stopReason;         // empty when every asked level was played
  double wallSeconds = 0;
  int burnTutorialShowed = 0;  // the preference after the play
  // What saving cost the session so far (the data store's counts when the bot stopped).
  long savedGameWrites = 0;
  long savingFrames = 0;
  double longestSavingFrameMs = 0;
  double savingMs = 0;
  double longestReloadFrameMs = 0;
};

struct BotOptions {
  int restaurant = 1;
  int firstLevel = 1;
  int lastLevel = 40;
  int attempts = 3;             // plays of a level before the bot gives up on it
  bool followTutorial = false;  // probe the tutorial's locks with taps beside the hand's target
  bool useBoosters = false;     // choose (and buy) boosters on the level panel (booster_choice.h)
  bool meta = false;            // spin the free wheel and collect achievement rewards between levels
  bool speedUps = true;         // in the shop, buy appliance upgrades beyond the required item
  PlayerProfile profile = PlayerProfile::Perfect();
  // Long waits on the map jump the clock from one due call to the next; off, they run frames of 5 s
  // (the reference the jump is checked against: both give the same report).
  bool skipClockOnMapWaits = true;
};

// Plays on the runtime's current data folder; the build list must be registered and no scene loaded.
BotReport PlayWithBot(engine::Runtime& runtime, const BotOptions& options);

// The report as JSON: one entry per level and the totals.
std::string BotReportJson(const BotReport& report);
// A report read back from that JSON; nullopt when the text is not one.
std::optional<BotReport> BotReportFromJson(const std::string& text);
// A table for the terminal: one line per level and a totals line.
std::string BotReportTable(const BotReport& report);
