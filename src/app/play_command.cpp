// emberfold play --bot [--follow-tutorial] [--boosters] [--meta] [--required-only] [--player perfect|casual]
// [--restaurant R|R1-R2] [--levels A-B] [--report FILE] [--record FILE] [--html FILE] [--data-dir DIR]
// [--seed N]: the autoplay bot plays the levels in order through the real scenes, headless, and prints
// a table of the results; --report also writes them as JSON, --record keeps the session to play back,
// --html plays the perfect and the casual player and draws the balance page. It always follows a
// tutorial's hand; --follow-tutorial also taps beside the hand to prove the locks refuse those taps; --meta also spins
// the free wheel and collects achievement rewards between levels; --required-only buys in the shop only
// the item a level requires. Without --data-dir it starts from a fresh game in a scratch folder. Exit
// status 0 when every level was won (with --html: when the page was written), 1 otherwise, 2 on bad
// arguments.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/balance_page.h"
#include "app/commands.h"
#include "app/game_start.h"
#include "engine/files.h"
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

// One bot session: the restaurants and levels played in order on one data folder.
struct BotSession {
  std::filesystem::path dataDir;  // empty: a fresh game in a scratch folder
  uint64_t seed = 1;
  int firstRestaurant = 1, lastRestaurant = 1, firstLevel = 1, lastLevel = 40;
  BotOptions bot;                // how the bot plays each restaurant (its range is set per restaurant)
  std::filesystem::path record;  // empty: not recorded
};

// Plays the session; nullopt when its recording could not be started (said on stderr).
std::optional<BotReport> Play(const BotSession& session) {
  const bool scratch = session.dataDir.empty();
  const std::filesystem::path dataDir =
      scratch ? std::filesystem::temp_directory_path() / ("emberfold-bot-" + std::to_string(std::random_device{}()))
              : session.dataDir;
  std::optional<BotReport> report = BotReport{};
  {
    const SessionStart start = TakeSessionStart(dataDir, "", /*playerClosesAds=*/false);
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = dataDir;
    runtimeOptions.seed = session.seed;
    runtimeOptions.headless = true;
    runtimeOptions.simulatedClock = true;
    engine::Runtime runtime(runtimeOptions);
    auto recorder = session.record.empty() ? nullptr : StartRecording(start, runtime, session.record);
    if (!session.record.empty() && !recorder) {
      report.reset();
    } else {
      frontend::SpriteCatalogue::RegisterNativeSizes();
      frontend::SoundBank::RegisterClipLengths();
      RegisterBuildList();
      for (int r = session.firstRestaurant; r <= session.lastRestaurant && report->stopReason.empty(); ++r) {
        BotOptions bot = session.bot;
        bot.restaurant = r;
        bot.firstLevel = session.firstLevel;
        bot.lastLevel = session.lastLevel;
        BotReport part = PlayWithBot(runtime, bot);
        report->levels.insert(report->levels.end(), part.levels.begin(), part.levels.end());
        report->wheelSpins += part.wheelSpins;
        report->achievementsCollected += part.achievementsCollected;
        report->stopReason = part.stopReason;
        report->wallSeconds += part.wallSeconds;
        report->burnTutorialShowed = part.burnTutorialShowed;
        report->savedGameWrites = part.savedGameWrites;  // the store's counts run over the whole session
        report->savingFrames = part.savingFrames;
        report->longestSavingFrameMs = part.longestSavingFrameMs;
        report->savingMs = part.savingMs;
        report->longestReloadFrameMs = part.longestReloadFrameMs;
      }
      if (recorder) recorder->Finish();
    }
  }
  if (scratch) {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
  return report;
}

bool AllWon(const BotReport& report) {
  bool allWon = report.stopReason.empty() && !report.levels.empty();
  for (const auto& level : report.levels) allWon &= level.won;
  return allWon;
}

// A bot played in a process of its own (a game keeps process-wide state) on `dataDir`, writing its JSON
// report to `report`; its standard output is dropped. The child's id, or -1.
pid_t StartBotProcess(const BotSession& session, const PlayerProfile& profile, bool requiredOnly, int restaurant,
                      const std::filesystem::path& dataDir, const std::filesystem::path& report) {
  std::vector<std::string> args = {"emberfold",
                                   "play",
                                   "--bot",
                                   "--player",
                                   profile.name,
                                   "--restaurant",
                                   std::to_string(restaurant),
                                   "--levels",
                                   std::to_string(session.firstLevel) + "-" + std::to_string(session.lastLevel),
                                   "--seed",
                                   std::to_string(session.seed),
                                   "--data-dir",
                                   dataDir.string(),
                                   "--report",
                                   report.string()};
  if (requiredOnly) args.emplace_back("--required-only");
  const pid_t pid = fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  return pid;
}

// The profiles side by side in one page, restaurant by restaurant. The perfect bot plays the restaurants
// in order on one saved game, each in a process of its own; before each restaurant that saved game is
// copied, and the casual player plays the restaurant from the copy twice: buying through the shop as the
// perfect bot does, and buying only the items the levels require. So every restaurant has a casual table,
// however far a casual player would have come by itself.
int WriteBalancePage(const BotSession& session, const std::filesystem::path& html) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("emberfold-balance-" + std::to_string(std::random_device{}()));
  std::error_code ec;
  std::filesystem::create_directories(scratch, ec);
  const std::filesystem::path perfectData = scratch / "perfect-data";
  if (!session.dataDir.empty())
    std::filesystem::copy(session.dataDir, perfectData, std::filesystem::copy_options::recursive, ec);
  else
    std::filesystem::create_directories(perfectData, ec);
  if (ec) {
    std::cerr << "play: cannot copy " << session.dataDir.string() << ": " << ec.message() << "\n";
    return 2;
  }
  struct Child {
    std::string profile;
    int restaurant;
    std::filesystem::path report;
    pid_t pid = -1;
  };
  const PlayerProfile casual = PlayerProfile::Casual();
  const std::string requiredOnly = casual.name + ", required upgrades only";
  std::vector<Child> children;
  auto finish = [&](const Child& child) -> std::optional<ProfileRun> {
    int childStatus = 0;
    if (child.pid > 0) waitpid(child.pid, &childStatus, 0);
    const auto text = engine::ReadFile(child.report);
    std::optional<BotReport> report = text ? BotReportFromJson(*text) : std::nullopt;
    if (!report) return std::nullopt;
    return ProfileRun{child.profile, std::move(*report), child.restaurant};
  };
  std::vector<ProfileRun> runs;
  int status = 0;
  for (int r = session.firstRestaurant; r <= session.lastRestaurant && status == 0; ++r) {
    const std::string tag = "r" + std::to_string(r);
    for (const bool onlyRequired : {false, true}) {
      const std::filesystem::path copy = scratch / (tag + (onlyRequired ? "-required" : "-casual"));
      std::filesystem::copy(perfectData, copy, std::filesystem::copy_options::recursive, ec);
      Child child{onlyRequired ? requiredOnly : casual.name, r, copy.string() + ".json"};
      if (!ec) child.pid = StartBotProcess(session, casual, onlyRequired, r, copy, child.report);
      children.push_back(std::move(child));
    }
    const Child perfect{
        "perfect", r, scratch / (tag + "-perfect.json"),
        StartBotProcess(session, PlayerProfile::Perfect(), false, r, perfectData, scratch / (tag + "-perfect.json"))};
    if (auto run = finish(perfect))
      runs.push_back(std::move(*run));
    else {
      std::cerr << "play: the perfect bot left no report for restaurant " << r << "\n";
      status = 2;
    }
  }
  for (const Child& child : children) {
    if (auto run = finish(child)) {
      runs.push_back(std::move(*run));
    } else {
      std::cerr << "play: the " << child.profile << " bot left no report for restaurant " << child.restaurant << "\n";
      status = 2;
    }
  }
  std::filesystem::remove_all(scratch, ec);
  if (status != 0) return status;
  for (const ProfileRun& run : runs)
    std::cout << "== " << run.profile << ", restaurant " << run.restaurant << "\n" << BotReportTable(run.report);
  std::string error;
  if (!engine::WriteFileAtomically(html, BalancePageHtml(runs), &error, /*sync=*/false)) {
    std::cerr << "play: cannot write " << html.string() << ": " << error << "\n";
    return 2;
  }
  std::cout << "Wrote " << html.string() << "\n";
  return 0;
}

}  // namespace

void AddPlayCommand(CLI::App& app) {
  struct Options {
    bool bot = false;
    bool followTutorial = false;
    bool meta = false;
    bool boosters = false;
    bool requiredOnly = false;
    std::string restaurants = "1";
    std::string levels = "1-40";
    std::string player = "perfect";
    std::filesystem::path report, record, html, dataDir;
    uint64_t seed = 1;
  };
  auto options = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand("play", "Let the autoplay bot play levels headless and report how it went");
  sub->add_flag("--bot", options->bot, "Play with the autoplay bot")->required();
  sub->add_flag("--follow-tutorial", options->followTutorial,
                "While a tutorial runs, also tap every other place to check that the locks refuse it");
  sub->add_option("--restaurant", options->restaurants,
                  "Restaurant, or a range of them played one after the other (\"1-2\")");
  sub->add_option("--levels", options->levels, "Levels of each restaurant, from 1 to 40 (\"1-40\")");
  auto* player = sub->add_option("--player", options->player,
                                 "How the bot plays: perfect (at once, the best tap), or casual (like a person: "
                                 "0.6 to 1 s to react, at most two taps a second, now and then the wrong source)")
                     ->check(CLI::IsMember({"perfect", "casual"}));
  auto* report = sub->add_option("--report", options->report, "Write the results as JSON to this file");
  auto* record =
      sub->add_option("--record", options->record, "Record the session to this file, for `emberfold replay`");
  sub->add_option("--html", options->html,
                  "Play with the perfect bot and, restaurant by restaurant from its saved game, the casual player "
                  "(with the shop, and buying only required items); draw the balance picture into this HTML file")
      ->excludes(player)
      ->excludes(report)
      ->excludes(record);
  sub->add_option("--data-dir", options->dataDir, "Saved game to play on (default: a fresh game in a scratch folder)");
  sub->add_option("--seed", options->seed, "Seed for the game's random numbers");
  sub->add_flag("--boosters", options->boosters, "Let the bot buy and use boosters on the level panel");
  sub->add_flag("--meta", options->meta,
                "Between levels, also spin the free wheel and collect the achievement rewards waiting");
  sub->add_flag("--required-only", options->requiredOnly,
                "In the shop buy only the item a level requires, none of the other upgrades")
      ->excludes("--html");
  AddCommand(app, sub, [options, sub] {
    BotSession session;
    if (!ParseRange(options->restaurants, session.firstRestaurant, session.lastRestaurant) ||
        !ParseRange(options->levels, session.firstLevel, session.lastLevel) || session.lastLevel > 40) {
      std::cerr << "play: --restaurant and --levels take a number or a range such as 1-40\n";
      return 2;
    }
    // --data-dir and --seed given before "play" mean the same as after it.
    const CLI::App* top = sub->get_parent();
    if (sub->count("--data-dir") == 0 && top->count("--data-dir") > 0)
      options->dataDir = top->get_option("--data-dir")->as<std::string>();
    if (sub->count("--seed") == 0 && top->count("--seed") > 0)
      options->seed = top->get_option("--seed")->as<uint64_t>();
    std::error_code ec;
    if ((sub->count("--data-dir") > 0 || top->count("--data-dir") > 0) &&
        (options->dataDir.empty() ||
         (std::filesystem::exists(options->dataDir, ec) && !std::filesystem::is_directory(options->dataDir, ec)))) {
      std::cerr << "play: --data-dir needs a folder, not \"" << options->dataDir.string() << "\"\n";
      return 2;
    }
    session.dataDir = options->dataDir;
    session.seed = options->seed;
    session.bot.profile = *PlayerProfile::Named(options->player);
    session.bot.followTutorial = options->followTutorial;
    session.bot.useBoosters = options->boosters;
    session.bot.meta = options->meta;
    session.bot.speedUps = !options->requiredOnly;
    session.record = options->record;
    if (!options->html.empty()) return WriteBalancePage(session, options->html);

    const std::optional<BotReport> played = Play(session);
    if (!played) return 2;
    std::cout << BotReportTable(*played);
    if (!options->report.empty()) {
      std::ofstream out(options->report);
      out << BotReportJson(*played);
      if (!out) {
        std::cerr << "play: cannot write " << options->report.string() << "\n";
        return 2;
      }
    }
    return AllWon(*played) ? 0 : 1;
  });
}
