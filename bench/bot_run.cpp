// The autoplay bot's whole restaurant-1 run, levels 1 to 40, from a first launch on a fresh data folder
// (splash, loading scene, map, every level, the supply waits on the map and every save), as
// `emberfold play --bot --restaurant 1 --levels 1-40` plays it. The figure is game seconds per CPU
// second of the whole process (all threads, user and system time), so a machine loaded by other work
// does not change it the way it changes wall time. `game_s` is the levels' own time, from each play
// button to its end panel (the bot report's `gameSeconds`); the run's whole clock, `clock_s`, also
// holds the hours of supply waits on the map, which take almost no work, so it is shown but not used
// for the figure.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "engine/time.h"
#include "level_session.h"
#include "scenes/bot/autoplay.h"

namespace {

struct CpuSeconds {
  double user = 0, system = 0;
  double total() const { return user + system; }
};

CpuSeconds ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

void BM_BotRestaurantRun(benchmark::State& state) {
  double clockSeconds = 0, gameSeconds = 0, cpuSeconds = 0, userSeconds = 0, wallSeconds = 0;
  int won = 0, levels = 0;
  for (auto _ : state) {
    bench_support::GameRun game;  // a fresh game and data folder each time, not timed
    const CpuSeconds cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    const BotReport report = PlayWithBot(game.runtime(), {1, 1, 40});
    const CpuSeconds cpu1 = ProcessCpuSeconds();
    const double cpu = cpu1.total() - cpu0.total();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    if (!report.stopReason.empty()) {
      state.SkipWithError(report.stopReason.c_str());
      return;
    }
    state.SetIterationTime(cpu);
    cpuSeconds += cpu;
    userSeconds += cpu1.user - cpu0.user;
    wallSeconds += wall;
    clockSeconds += engine::Time::realtimeSinceStartup();
    for (const BotLevelResult& level : report.levels) {
      gameSeconds += level.gameSeconds;
      won += level.won;
      ++levels;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["game_s"] = gameSeconds / runs;
  state.counters["clock_s"] = clockSeconds / runs;
  state.counters["cpu_s"] = cpuSeconds / runs;
  // The user part is the game's own work; the system part is mostly the saves' fsync and rename.
  state.counters["user_cpu_s"] = userSeconds / runs;
  state.counters["wall_s"] = wallSeconds / runs;
  state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
  state.counters["won"] = won;
  state.counters["levels"] = levels;
  state.counters["goal_game_s_per_cpu_s"] = 10000;
}
// The time shown is CPU time of the process (manual time), one run per repetition.
BENCHMARK(BM_BotRestaurantRun)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
