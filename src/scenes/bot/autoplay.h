#pragma once
// The autoplay bot: plays levels of a restaurant in order through the real scenes, headless, with taps
// only. On the map it waits for supplies when they run out, taps the level's button and the level-info
// panel's play button; in the level it buys a required upgrade when the level offers it and the coins
// are there, starts play, runs the kitchen (LevelPlayer), watches the video of a second-chance offer,
// and leaves through the win panel (or the fail panel, then it tries the level again).
#include <string>
#include <vector>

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
  int upgradesBought = 0;
  int videosWatched = 0;
  int attempts = 0;        // plays of the level, the won one included
  double gameSeconds = 0;  // from the play button to the end panel, over all attempts
  int taps = 0;
};

struct BotReport {
  std::vector<BotLevelResult> levels;
  std::string stopReason;  // empty when every asked level was played
  double wallSeconds = 0;
};

struct BotOptions {
  int restaurant = 1;
  int firstLevel = 1;
  int lastLevel = 40;
  int attempts = 3;  // plays of a level before the bot gives up on it
  // Long waits on the map jump the clock from one due call to the next; off, they run frames of 5 s
  // (the reference the jump is checked against: both give the same report).
  bool skipClockOnMapWaits = true;
};

// Plays on the runtime's current data folder; the build list must be registered and no scene loaded.
BotReport PlayWithBot(engine::Runtime& runtime, const BotOptions& options);

// The report as JSON: one entry per level and the totals.
std::string BotReportJson(const BotReport& report);
// A table for the terminal: one line per level and a totals line.
std::string BotReportTable(const BotReport& report);
