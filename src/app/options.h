#pragma once
// What the command line asks of a game run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/timed_taps.h"

struct GameOptions {
  std::filesystem::path dataDir;
  uint64_t seed = 0;  // 0: from the clock
  bool headless = false;
  bool verbose = false;
  bool autoplay = false;          // headless and screenshot runs: the autoplay bot plays the level scenes
  std::vector<TimedTap> taps;     // headless and screenshot runs: buttons tapped at given game times
  std::optional<double> seconds;  // stop after this much game time
  std::string scene;              // start in this scene (default: the first of the build list)
  std::optional<std::filesystem::path> screenshot;  // draw one frame after `seconds` to this PNG and exit
  // Record the session here (the window records to its data folder when not told otherwise).
  std::optional<std::filesystem::path> record;
};

// Runs the game in a window, headless, or for one screenshot. Returns the exit status.
int RunGame(const GameOptions& options);
