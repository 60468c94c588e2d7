// emberfold: the game's command line.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/commands.h"
#include "app/options.h"
#include "build_info.h"
#include "game/ads/ServiceSandboxHost.h"
#include "services/core/settings.h"

namespace {
// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/emberfold; with only
// HOME=/home/u it is /home/u/.local/share/emberfold. The folder is not created here.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "emberfold";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "emberfold";
  return std::filesystem::current_path() / "emberfold-data";
}

// Why the run's own options cannot be honoured, or nothing.
std::optional<std::string> OptionProblem(const GameOptions& options, const std::vector<std::string>& services) {
  // The error-code overloads keep a file system error from throwing. A path that does not exist
  // yet passes; only something that exists and is not a folder is refused.
  std::error_code ec;
  if (options.dataDir.empty()) return "--data-dir needs a folder, not an empty text";
  if (std::filesystem::exists(options.dataDir, ec) && !std::filesystem::is_directory(options.dataDir, ec))
    return "--data-dir " + options.dataDir.string() + " is not a folder";
  if (options.headless && options.autoplay && !options.seconds && !options.screenshot)
    return "--headless --autoplay plays for ever; say how long with --seconds";
  for (const std::string& keyValue : services) {
    // The split is at the first '=', so "a=b=c" sets key "a" to "b=c", and "a=" gives an empty
    // value. Each text is tried on a probe of its own that is then thrown away, so the check
    // changes no setting in use.
    const size_t eq = keyValue.find('=');
    services::Settings probe;
    const auto problem = eq == std::string::npos ? std::optional<std::string>("expected KEY=VALUE")
                                                 : probe.set(keyValue.substr(0, eq), keyValue.substr(eq + 1));
    if (problem) return "--service " + keyValue + ": " + *problem;
  }
  return std::nullopt;
}

// A seed is a whole number from 0 up; CLI11 would otherwise wrap "-1" round to the largest seed.
std::string SeedProblem(const std::string& text) {
  // CLI11 takes an empty text from a check as a pass and anything else as the error to show. Only
  // digits get through, so "+5", "1.5" and "0x10" are refused too; how large the number is does
  // not matter here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return "expected a whole number from 0, got " + text;
  return {};
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Emberfold: a restaurant time-management cooking game"};
  GameOptions options;
  // Set before parsing, so it stands when --data-dir is not given.
  options.dataDir = DefaultDataDir();
  // Parsed into a plain local and copied to the optional in `options` only when the option was
  // given, so that "--seconds 0" stays different from no --seconds. The screenshot and record
  // paths below work the same way.
  double seconds = 0;
  app.add_option("--data-dir", options.dataDir, "Folder for the saved game, preferences and logs");
  app.add_option("--seed", options.seed, "Seed for random numbers (0: from the clock)")->check(SeedProblem);
  app.add_flag("--headless", options.headless, "Run without a window, at full speed");
  auto* secondsOption = app.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")
                            ->check(CLI::NonNegativeNumber)
                            ->check([](const std::string& text) {
                              // The check sees the raw text. "inf" is not negative, and "1e999"
                              // overflows to infinity, so a test of the sign alone does not keep
                              // them out.
                              const double value = std::strtod(text.c_str(), nullptr);
                              return std::isfinite(value) ? std::string() : "expected a finite number, got " + text;
                            });
  app.add_flag("--verbose", options.verbose, "Also write the debug log to stderr");
  app.add_option("--scene", options.scene, "Start in this scene of the build list")->check([](const std::string& text) {
    return text.empty() ? "expected a scene name" : std::string();
  });
  app.add_flag("--autoplay", options.autoplay,
               "With --headless or --screenshot: the autoplay bot opens the next level from the map and plays it "
               "up to its end panel");
  std::vector<std::string> taps;
  app.add_option("--tap", taps,
                 "With --headless or --screenshot: tap the button at this node path at this game time, "
                 "e.g. --tap Canvas/FreeGemsButton@6")
      ->check([](const std::string& text) {
        // The taps are parsed again after app.parse, where the result is dereferenced without a
        // test; that relies on this check having refused every text ParseTimedTap cannot read.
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
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 gives 0 for help and version and its own codes for the errors; those are folded into
    // 2, the status for bad arguments.
    const int status = app.exit(e);  // prints the help, the version or the error
    return status == 0 ? 0 : 2;
  }
  if (secondsOption->count() > 0) options.seconds = seconds;
  if (screenshotOption->count() > 0) options.screenshot = screenshot;
  if (recordOption->count() > 0) options.record = record;
  for (const std::string& tap : taps) options.taps.push_back(*ParseTimedTap(tap));

  // Handed over before a subcommand runs, so that its code finds the settings in place as the game
  // does.
  ServiceSandboxHost::SetCommandLineSettings(serviceSettings);

  // A status here means a subcommand did the work, and the program ends with it. OptionProblem
  // therefore judges the options of a plain game run only.
  if (auto status = RunChosenCommand()) return *status;
  if (const auto problem = OptionProblem(options, serviceSettings)) {
    std::cerr << "emberfold: " << *problem << "\n";
    return 2;
  }
  return RunGame(options);
}
