#pragma once
// What the command line asks of a game run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct GameOptions {
  std::filesystem::path dataDir;
  uint64_t seed = 0;  // 0: from the clock
  bool headless = false;
  bool verbose = false;
  std::optional<double> seconds;  // stop after this much game time
};

// Runs the game (headless, or in a window when the front end is available). Returns the exit status.
int RunGame(const GameOptions& options);
