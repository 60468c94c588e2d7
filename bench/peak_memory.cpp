// Peak memory (maximum resident set size, from wait4's rusage) of the real game program run as a child
// process: the autoplay bot playing all 40 levels of restaurant 1 headless, and the window from the
// splash through the map into level 1 (SDL's offscreen video and dummy audio drivers when there is no
// display), with the renderer SDL picks and with its software renderer. The floor next to them: the same program
// printing its version, i.e. the program and its libraries loaded and nothing done.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kWindowSeconds = 12;  // the first launch enters level 1 after about 9.5 s

// The game program of this build: bench/bench_peak_memory -> src/emberfold.
fs::path GameProgram() {
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "src" / "emberfold";
}

struct ChildRun {
  int status = -1;  // exit status, -1 when it did not exit normally
  double peakMb = 0;
  double wallSeconds = 0;
  std::string error;
};

ChildRun Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  ChildRun result;
  const fs::path program = GameProgram();
  if (!fs::exists(program)) {
    result.error = program.string() + " is not built";
    return result;
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(extraEnv.size());
  for (const auto& e : extraEnv) envp.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e) envp.push_back(*e);  // later entries lose to the ones set here
  envp.push_back(nullptr);

  posix_spawn_file_actions_t quiet;  // the child's table and log lines would drown the figures
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    result.error = "cannot start " + program.string();
    return result;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    result.error = "lost the child process";
    return result;
  }
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
  return result;
}

fs::path ScratchDir() {
  char pattern[] = "/tmp/emberfold-bench-XXXXXX";
  return mkdtemp(pattern);
}

void Report(benchmark::State& state, const ChildRun& run, const ChildRun& floor) {
  state.SetIterationTime(run.wallSeconds);
  state.counters["peak_rss_mb"] = run.peakMb;
  state.counters["floor_rss_mb"] = floor.peakMb;
  state.counters["exit_status"] = run.status;
}

// `emberfold --version`: the program with its libraries loaded.
ChildRun Floor() {
  return Run({"--version"}, {});
}

void BM_PeakMemoryBot(benchmark::State& state) {
  const ChildRun floor = Floor();
  for (auto _ : state) {
    const ChildRun run = Run({"play", "--bot", "--restaurant", "1", "--levels", "1-40"}, {});
    if (!run.error.empty() || run.status < 0 || run.status > 1) {  // 1: a level was lost, still a full run
      state.SkipWithError(run.error.empty() ? "the bot run failed" : run.error.c_str());
      return;
    }
    Report(state, run, floor);
  }
  state.SetLabel("emberfold play --bot --restaurant 1 --levels 1-40");
}
BENCHMARK(BM_PeakMemoryBot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PeakMemoryWindow(benchmark::State& state) {
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  std::vector<std::string> env;  // drivers chosen by the caller stay
  if (!display && !std::getenv("SDL_VIDEODRIVER")) env.push_back("SDL_VIDEODRIVER=offscreen");
  if (!display && !std::getenv("SDL_AUDIODRIVER")) env.push_back("SDL_AUDIODRIVER=dummy");
  const bool software = state.range(0) != 0;  // SDL's own software renderer instead of the GL one
  if (software) env.push_back("SDL_RENDER_DRIVER=software");
  const ChildRun floor = Floor();
  for (auto _ : state) {
    const fs::path dir = ScratchDir();
    const ChildRun run = Run({"--seconds", std::to_string(kWindowSeconds), "--data-dir", dir.string()}, env);
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!run.error.empty() || run.status != 0) {
      state.SkipWithError(run.error.empty() ? "the window did not open or failed" : run.error.c_str());
      return;
    }
    Report(state, run, floor);
    if (software) state.counters["budget_mb"] = 100;  // from start into a level, software renderer
  }
  const char* video = std::getenv("SDL_VIDEODRIVER");
  state.SetLabel(std::string("emberfold --seconds 12, video driver ") +
                 (video     ? video
                  : display ? "default"
                            : "offscreen") +
                 (software ? ", software renderer" : ", default renderer"));
}
BENCHMARK(BM_PeakMemoryWindow)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
