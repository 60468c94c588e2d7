// A whole level simulated headless, as game seconds per wall second: the real level scene of
// restaurant 1 at a few levels of the shipped game data, played from the play button to its win or
// fail panel by the autoplay bot's hands (LevelPlayer), second-chance video included. Two ratios: the
// whole play (the bot's looking and planning included) and the frames alone (runtime.Tick).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/time.h"
#include "game/customers/CustmerManager.h"
#include "game/level/EprisodeManager.h"
#include "level_session.h"
#include "scenes/bot/level_player.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRestaurant = 1;

struct Play {
  double gameSeconds = 0, wallSeconds = 0, tickSeconds = 0;
  bool won = false;
  int served = 0, customers = 0;
};

bool Shown(engine::Scene& scene, const char* path) {
  engine::Node* node = scene.Find(path);
  return node && node->activeInHierarchy();
}

// Plays the open level to its end panel; false with a message when it did not end.
bool PlayToTheEnd(bench_support::GameRun& game, Play& play, std::string& error) {
  EprisodeManager* level = EprisodeManager::Instance();
  const Eprisode& design = level->CurrentEprisode();
  play.customers = static_cast<int>(design.custmer.size());
  LevelPlayer player(game.scene(), design.levelExtraMission, PlayerProfile::Perfect());
  const double limit = design.eprisodeTime * 3.0 + 120;  // more than any play with second chances
  bool offerTaken = false;
  const auto start = Clock::now();
  for (double t = 0; t < limit; t += bench_support::kFrame) {
    if (!level->isGamePlayStart) {
      game.Press("Canvas/InstructionPanel/Frame/Play");
    } else if (!level->isEprisodeEnd) {
      play.gameSeconds += engine::Time::deltaTime();
      if (Shown(game.scene(), "Canvas/RewardedVideoPanel")) {
        if (!offerTaken) offerTaken = game.Press("Canvas/RewardedVideoPanel/Frame/Watch");
      } else {
        offerTaken = false;
        player.Step(t);
      }
    } else if (Shown(game.scene(), "Canvas/WinPanel/Frame/Buttons/Next") ||
               Shown(game.scene(), "Canvas/FailPanel/Frame/Buttons/Menu")) {
      play.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      play.won = Shown(game.scene(), "Canvas/WinPanel");
      play.served = level->custmerManager ? level->custmerManager->custmersServed : 0;
      return true;
    }
    const auto tick = Clock::now();
    game.runtime().Tick(bench_support::kFrame);
    play.tickSeconds += std::chrono::duration<double>(Clock::now() - tick).count();
  }
  error = "the level did not end";
  return false;
}

void BM_WholeLevel(benchmark::State& state) {
  const int levelNumber = static_cast<int>(state.range(0));
  Play total;
  int won = 0;
  for (auto _ : state) {
    bench_support::GameRun game;  // a fresh game each time, not timed
    const LevelSceneResult& built = game.OpenLevel(kRestaurant, levelNumber);
    if (!built.scene) {
      state.SkipWithError(built.error.c_str());
      return;
    }
    Play play;
    std::string error;
    if (!PlayToTheEnd(game, play, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(play.wallSeconds);
    total.gameSeconds += play.gameSeconds;
    total.wallSeconds += play.wallSeconds;
    total.tickSeconds += play.tickSeconds;
    total.served += play.served;
    total.customers += play.customers;
    won += play.won;
  }
  const double plays = static_cast<double>(state.iterations());
  state.counters["game_s"] = total.gameSeconds / plays;
  state.counters["game_s_per_wall_s"] = total.gameSeconds / total.wallSeconds;
  state.counters["game_s_per_tick_s"] = total.gameSeconds / total.tickSeconds;  // the frames alone
  state.counters["served"] = total.served / plays;
  state.counters["customers"] = total.customers / plays;
  state.counters["won"] = won / plays;
  state.SetLabel("restaurant 1, level " + std::to_string(levelNumber));
}
// From a short early level to the last; the counters give each one's customers and game seconds.
BENCHMARK(BM_WholeLevel)
    ->Arg(5)
    ->Arg(11)
    ->Arg(23)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
