// emberfold play --bot [--restaurant R|R1-R2] [--levels A-B] [--report FILE] [--record FILE] [--data-dir DIR]
// [--seed N]: the autoplay bot plays the levels in order through the real scenes, headless, and prints a
// table of the results; --report also writes them as JSON, --record keeps the session to play back. Without --data-dir
// it starts from a fresh game in a scratch folder. Exit status 0 when every level was won, 1 otherwise, 2 on bad
// arguments.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/commands.h"
#include "app/game_start.h"
#include "engine/runtime.h"
#include "frontend/sound_bank.h"
#include "frontend/sprite_catalogue.h"
#include "scenes/bot/autoplay.h"
#include "scenes/build_list.h"

namespace {

// "7" or "3-12".
bool ParseRange(const std::string& text, int& from, int& to) {
  const size_t dash = text.find('-');
  try {
    size_t used = 0;
    from = std::stoi(text.substr(0, dash), &used);
    if (used != (dash == std::string::npos ? text.size() : dash)) return false;
    to = dash == std::string::npos ? from : std::stoi(text.substr(dash + 1), &used);
    if (dash != std::string::npos && used != text.size() - dash - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return from >= 1 && from <= to;
}

}  // namespace

void AddPlayCommand(CLI::App& app) {
  struct Options {
    bool bot = false;
    std::string restaurants = "1";
    std::string levels = "1-40";
    std::filesystem::path report, record, dataDir;
    uint64_t seed = 1;
  };
  auto options = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand("play", "Let the autoplay bot play levels headless and report how it went");
  sub->add_flag("--bot", options->bot, "Play with the autoplay bot")->required();
  sub->add_option("--restaurant", options->restaurants,
                  "Restaurant, or a range of them played one after the other (\"1-2\")");
  sub->add_option("--levels", options->levels, "Levels of each restaurant, from 1 to 40 (\"1-40\")");
  sub->add_option("--report", options->report, "Write the results as JSON to this file");
  sub->add_option("--record", options->record, "Record the session to this file, for `emberfold replay`");
  sub->add_option("--data-dir", options->dataDir, "Saved game to play on (default: a fresh game in a scratch folder)");
  sub->add_option("--seed", options->seed, "Seed for the game's random numbers");
  AddCommand(app, sub, [options] {
    int firstRestaurant = 0, lastRestaurant = 0, firstLevel = 0, lastLevel = 0;
    if (!ParseRange(options->restaurants, firstRestaurant, lastRestaurant) ||
        !ParseRange(options->levels, firstLevel, lastLevel) || lastLevel > 40) {
      std::cerr << "play: --restaurant and --levels take a number or a range such as 1-40\n";
      return 2;
    }
    const bool scratch = options->dataDir.empty();
    std::filesystem::path dataDir = options->dataDir;
    if (scratch)
      dataDir = std::filesystem::temp_directory_path() / ("emberfold-bot-" + std::to_string(std::random_device{}()));
    BotReport report;
    {
      const SessionStart start = TakeSessionStart(dataDir, "", /*playerClosesAds=*/false);
      engine::RuntimeOptions runtimeOptions;
      runtimeOptions.dataDir = dataDir;
      runtimeOptions.seed = options->seed;
      runtimeOptions.headless = true;
      runtimeOptions.simulatedClock = true;
      engine::Runtime runtime(runtimeOptions);
      auto recorder = options->record.empty() ? nullptr : StartRecording(start, runtime, options->record);
      if (!options->record.empty() && !recorder) return 2;
      frontend::SpriteCatalogue::RegisterNativeSizes();
      frontend::SoundBank::RegisterClipLengths();
      RegisterBuildList();
      for (int r = firstRestaurant; r <= lastRestaurant && report.stopReason.empty(); ++r) {
        BotReport part = PlayWithBot(runtime, {r, firstLevel, lastLevel});
        report.levels.insert(report.levels.end(), part.levels.begin(), part.levels.end());
        report.stopReason = part.stopReason;
        report.wallSeconds += part.wallSeconds;
      }
      if (recorder) recorder->Finish();
    }
    if (scratch) {
      std::error_code ignored;
      std::filesystem::remove_all(dataDir, ignored);
    }
    std::cout << BotReportTable(report);
    if (!options->report.empty()) {
      std::ofstream out(options->report);
      out << BotReportJson(report);
      if (!out) {
        std::cerr << "play: cannot write " << options->report.string() << "\n";
        return 2;
      }
    }
    bool allWon = report.stopReason.empty() && !report.levels.empty();
    for (const auto& level : report.levels) allWon &= level.won;
    return allWon ? 0 : 1;
  });
}
