// emberfold: the game's command line.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>

#include "app/commands.h"
#include "app/options.h"
#include "build_info.h"
#include "game/ads/ServiceSandboxHost.h"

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
  GameOptions options;
  options.dataDir = DefaultDataDir();
  double seconds = 0;
  app.add_option("--data-dir", options.dataDir, "Folder for the saved game, preferences and logs");
  app.add_option("--seed", options.seed, "Seed for random numbers (0: from the clock)");
  app.add_flag("--headless", options.headless, "Run without a window, at full speed");
  auto* secondsOption = app.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")
                            ->check(CLI::NonNegativeNumber);
  app.add_flag("--verbose", options.verbose, "Also write the debug log to stderr");
  app.add_option("--scene", options.scene, "Start in this scene of the build list");
  app.add_flag("--autoplay", options.autoplay,
               "With --headless or --screenshot: the autoplay bot opens the next level from the map and plays it "
               "up to its end panel");
  std::vector<std::string> taps;
  app.add_option("--tap", taps,
                 "With --headless or --screenshot: tap the button at this node path at this game time, "
                 "e.g. --tap Canvas/FreeGemsButton@6")
      ->check([](const std::string& text) {
        return ParseTimedTap(text) ? std::string() : "expected NODE_PATH@SECONDS, got " + text;
      });
  std::filesystem::path screenshot;
  auto* screenshotOption = app.add_option("--screenshot", screenshot,
                                          "Play headless, then draw one frame to this PNG file (no display needed)");
  std::filesystem::path record;
  auto* recordOption = app.add_option("--record", record,
                                      "Record the session to this file, to play it back with `emberfold replay` "
                                      "(a window records to last_session.replay in the data folder by default)");
  std::vector<std::string> serviceSettings;
  app.add_option("--service", serviceSettings,
                 "Set a service stand-in, e.g. --service admob.fill_rate=0.5 (keys: see services.json)");
  app.set_version_flag("--version", std::string("emberfold ") + emberfold::build::kVersion);
  AddOrderValueCommand(app);
  AddAdsCheckCommand(app);
  AddDesignLevelsCommand(app);
  AddCheckContentCommand(app);
  AddPlayCommand(app);
  AddReplayCommand(app);
  CLI11_PARSE(app, argc, argv);
  if (secondsOption->count() > 0) options.seconds = seconds;
  if (screenshotOption->count() > 0) options.screenshot = screenshot;
  if (recordOption->count() > 0) options.record = record;
  for (const std::string& tap : taps) options.taps.push_back(*ParseTimedTap(tap));

  ServiceSandboxHost::SetCommandLineSettings(serviceSettings);

  if (auto status = RunChosenCommand()) return *status;
  return RunGame(options);
}
