// emberfold: the game's command line.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <random>

#include "build_info.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "emberfold";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "emberfold";
  return std::filesystem::current_path() / "emberfold-data";
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Emberfold: a restaurant time-management cooking game"};
  std::filesystem::path dataDir = DefaultDataDir();
  uint64_t seed = 0;
  bool headless = false, verbose = false;
  double seconds = 0;
  app.add_option("--data-dir", dataDir, "Folder for the saved game, preferences and logs");
  app.add_option("--seed", seed, "Seed for random numbers (0: from the clock)");
  app.add_flag("--headless", headless, "Run without a window, at full speed");
  app.add_option("--seconds", seconds, "Run this many seconds of game time, then exit (headless)")->check(CLI::NonNegativeNumber);
  app.add_flag("--verbose", verbose, "Also write the debug log to stderr");
  app.set_version_flag("--version", std::string("emberfold ") + emberfold::build::kVersion);
  CLI11_PARSE(app, argc, argv);

  std::cout << "Emberfold " << emberfold::build::kVersion << ": running headless (no window front end yet)\n";
  engine::RuntimeOptions options;
  options.dataDir = dataDir;
  options.seed = seed ? seed : static_cast<uint64_t>(std::random_device{}());
  options.verbose = verbose;
  options.headless = true;
  engine::Runtime runtime(options);
  engine::Debug::Log("Emberfold " + std::string(emberfold::build::kVersion) + " started headless");
  runtime.Advance(seconds > 0 ? seconds : 1.0);
  engine::Debug::Log("Emberfold stopped");
  return 0;
}
