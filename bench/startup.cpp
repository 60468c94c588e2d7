// Start-up of the game to an interactive map ("Canvas/Map/Levels" shown), without the waits the game
// itself asks for: the splash's wait for the launch open ad and the loading scene's tip time pass on the
// simulated clock, so the wall time left is the work. Budget: well under a second.
//
// Headless: the runtime and build list as `emberfold --headless` makes them, then every frame from the
// splash to the map (a first launch on a fresh data folder, and the next launch on the saved game).
// Windowed: the same, plus the front end's own start as GameWindow::Open and GameWindow::Run make it
// (window and renderer, fonts, the picture catalogue, sound synthesis, the audio device), and the
// first frames of each scene drawn (fonts open and pictures are painted and cached there). Without a
// display the window opens on SDL's offscreen video driver and the dummy audio driver.
//
// Counters: total_ms is the start-up; scene_frames_ms the frames that built and started a scene (the
// rest of the frames ran during the waits); waited_s the game seconds the waits took.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "frontend/audio_mixer.h"
#include "frontend/canvas_view.h"
#include "frontend/fonts.h"
#include "frontend/game_window.h"
#include "frontend/scene_painter.h"
#include "frontend/screen_overlay.h"
#include "frontend/sound_bank.h"
#include "frontend/sprite_catalogue.h"
#include "game/ads/ServiceSandboxHost.h"
#include "level_session.h"
#include "services/sandboxes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxStartSeconds = 120;  // game seconds; a start that takes longer is broken
constexpr int kMapSceneIndex = 2;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool MapReady(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.activeScene();
  if (!scene || scene->buildIndex() != kMapSceneIndex) return false;
  engine::Node* levels = scene->Find("Canvas/Map/Levels");
  return levels && levels->activeInHierarchy();
}

struct StartTimes {
  double total = 0, sceneFrames = 0, draws = 0, waitedGame = 0;
  int frames = 0, scenes = 0;
  bool reachedMap = false;
};

// Runs frames from the splash until the map takes taps. `draw` (may be empty) is called after each
// frame that built or started a scene and after the last one, and is timed into `draws`.
template <class Draw>
void RunToMap(engine::Runtime& runtime, StartTimes& times, Draw draw) {
  engine::SceneManager::LoadScene(0);
  int shownIndex = -1;
  bool starting = false;  // the frame after a scene's build runs its components' Start
  const double gameStart = engine::Time::time();
  while (!(times.reachedMap = MapReady(runtime)) && engine::Time::time() - gameStart < kMaxStartSeconds) {
    const auto frame = Clock::now();
    runtime.Tick(bench_support::kFrame);
    const double seconds = Since(frame);
    times.total += seconds;
    ++times.frames;
    const int index = runtime.activeScene() ? runtime.activeScene()->buildIndex() : -1;
    const bool sceneWork = index != shownIndex || starting;
    starting = index != shownIndex;
    if (index != shownIndex) ++times.scenes;
    shownIndex = index;
    if (sceneWork) times.sceneFrames += seconds;
    if (sceneWork || MapReady(runtime)) {
      const auto drawing = Clock::now();
      draw();
      times.draws += Since(drawing);
    }
  }
  times.total += times.draws;
  times.waitedGame = engine::Time::time() - gameStart;
}

void Report(benchmark::State& state, const StartTimes& sum, double frontEnd = -1) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["total_ms"] = sum.total / runs * 1e3;
  state.counters["scene_frames_ms"] = sum.sceneFrames / runs * 1e3;
  if (frontEnd >= 0) {
    state.counters["front_end_ms"] = frontEnd / runs * 1e3;
    state.counters["first_draws_ms"] = sum.draws / runs * 1e3;
  }
  state.counters["frames"] = sum.frames / runs;
  state.counters["waited_s"] = sum.waitedGame / runs;
  // The window's start has its own budget ("150 ms of work"); headless, "well under a second".
  state.counters["budget_ms"] = frontEnd >= 0 ? 150 : 1000;
}

void Add(StartTimes& sum, const StartTimes& one) {
  sum.total += one.total;
  sum.sceneFrames += one.sceneFrames;
  sum.draws += one.draws;
  sum.waitedGame += one.waitedGame;
  sum.frames += one.frames;
}

// Headless, first launch (fresh data folder: the saved game is made from the defaults) and the next.
void BM_StartupHeadless(benchmark::State& state) {
  const bool relaunch = state.range(0) != 0;
  StartTimes sum;
  for (auto _ : state) {
    StartTimes times;
    std::unique_ptr<bench_support::GameRun> game;
    if (relaunch) {  // the first launch, not timed
      game = std::make_unique<bench_support::GameRun>();
      RunToMap(game->runtime(), times, [] {});
      times = {};
    }
    const auto start = Clock::now();
    if (relaunch)
      game->Relaunch();
    else
      game = std::make_unique<bench_support::GameRun>();
    times.total += Since(start);
    RunToMap(game->runtime(), times, [] {});
    if (!times.reachedMap) {
      state.SkipWithError("the map did not open");
      return;
    }
    state.SetIterationTime(times.total);
    Add(sum, times);
  }
  Report(state, sum);
  state.SetLabel(relaunch ? "next launch" : "first launch");
}
BENCHMARK(BM_StartupHeadless)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Without a display: SDL's offscreen video and dummy audio drivers (the window asks for them by name).
const char* ChooseDrivers() {
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!display) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  return std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "default";
}

frontend::OverlaySources ServiceOverlay() {
  ServiceSandboxHost* host = ServiceSandboxHost::Instance();
  if (!host) return {};
  return {&host->sandboxes().hub.adScreen(), &host->sandboxes().platform};
}

// Windowed, first launch: the front end's start, then the frames to the map with their first draws.
void BM_StartupWindow(benchmark::State& state) {
  const std::string driver = ChooseDrivers();
  StartTimes sum;
  double frontEnd = 0;
  for (auto _ : state) {
    StartTimes times;
    const auto start = Clock::now();
    bench_support::GameRun game(false);  // runtime and build list, as the window makes them
    frontend::GameWindow window;
    std::string error;
    if (!window.Open({}, error)) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    // What GameWindow::Run sets up before its first frame.
    frontend::FontBook fonts;
    frontend::SpriteCatalogue catalogue;
    frontend::ScenePainter painter(window.renderer(), fonts, catalogue);
    frontend::ScreenOverlay overlay(ServiceOverlay());
    frontend::SoundBank sounds;
    sounds.MakeStandardClips();
    frontend::AudioMixer mixer(sounds);
    mixer.OpenDevice();
    game.runtime().SetAudioSink(&mixer);
    const double frontEndSeconds = Since(start);
    times.total += frontEndSeconds;

    RunToMap(game.runtime(), times, [&] {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(window.renderer(), &w, &h);
      const frontend::CanvasView view = frontend::CanvasView::Fit(w, h);
      overlay.set_sources(ServiceOverlay());
      painter.DrawScene(game.runtime(), view, nullptr, engine::Time::unscaledTime());
      overlay.Draw(painter, view);
      painter.EndFrame();
      SDL_RenderPresent(window.renderer());
    });
    game.runtime().SetAudioSink(nullptr);
    if (!times.reachedMap) {
      state.SkipWithError("the map did not open");
      return;
    }
    state.SetIterationTime(times.total);
    Add(sum, times);
    frontEnd += frontEndSeconds;
  }
  Report(state, sum, frontEnd);
  state.SetLabel("video driver " + driver);
}
BENCHMARK(BM_StartupWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
