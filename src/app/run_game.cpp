/*
 * Runs one game session as a picture, headless or in a window, and returns the process's exit
 * status. RunGame checks the options and picks the mode; each mode makes its runtime first, then
 * starts the scenes, then plays. The two windowless modes share Play, which drives frames by a
 * fixed step, while the window runs its own loop. Status 2 means the run could not begin, 1 that
 * it failed while playing or writing the picture.
 */
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/game_start.h"
#include "app/level_autoplay.h"
#include "app/options.h"
#include "build_info.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "frontend/game_window.h"
#include "frontend/offscreen_renderer.h"
#include "scenes/build_list.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr int kScreenshotWidth = 1920, kScreenshotHeight = 1080;

std::unique_ptr<engine::Runtime> MakeRuntime(const GameOptions& options, bool headless) {
  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataDir = options.dataDir;
  // A seed of 0 counts as none given, and a random one is drawn, so a repeatable run needs a
  // nonzero seed.
  runtimeOptions.seed = options.seed ? options.seed : static_cast<uint64_t>(std::random_device{}());
  runtimeOptions.verbose = options.verbose;
  runtimeOptions.headless = headless;
  runtimeOptions.simulatedClock = headless;  // a window plays on the system clock
  return std::make_unique<engine::Runtime>(runtimeOptions);
}

// Plays at the headless step until `seconds` of game time (or the game quits); with --autoplay the
// bot's hands play the levels, and every --tap is made when it is due. False, with a message, when a
// tap could not be made.
bool Play(engine::Runtime& runtime, const GameOptions& options, std::optional<double> seconds) {
  // With nothing to do between frames the runtime can advance in one call. A run without an end
  // takes the loop below, which watches for the quit request.
  if (!options.autoplay && options.taps.empty() && seconds) {
    runtime.Advance(*seconds, kHeadlessStep);
    return true;
  }
  LevelAutoplay autoplay;
  TimedTaps taps(options.taps);
  double done = 0;
  // The 1e-9 absorbs rounding in the summed steps; without it a sum that lands a hair under the
  // end would add one more tiny frame.
  while ((!seconds || done + 1e-9 < *seconds) && !engine::Application::quitRequested()) {
    // The last frame is cut short so the run ends on the asked time: 0.04 s plays as two frames of
    // 1/60 s and one of about 0.0067 s.
    const double dt = seconds ? std::min(kHeadlessStep, *seconds - done) : kHeadlessStep;
    runtime.Tick(dt);
    done += dt;
    if (options.autoplay) autoplay.AfterFrame(runtime);
    // `done` already counts this frame, so a tap falls after the first frame that reaches its
    // time, and after the bot's move in that frame.
    if (!taps.AfterFrame(runtime, done)) {
      std::cerr << "emberfold: " << taps.error() << "\n";
      return false;
    }
  }
  return true;
}

// Needs options.screenshot to be set, which RunGame checks before coming here. Without a time
// given it plays zero seconds, so the picture shows the first scene just after loading.
int RunScreenshot(const GameOptions& options) {
  auto runtime = MakeRuntime(options, true);
  if (!StartScenes(options.scene)) return 2;
  runtime->Tick(0);  // loads the first scene
  if (!Play(*runtime, options, options.seconds.value_or(0.0))) return 1;
  runtime->Tick(0);  // components created by the last frame start before the picture is taken
  frontend::OffscreenRenderer renderer(kScreenshotWidth, kScreenshotHeight, ServiceOverlay());
  // The first step that fails skips the rest, so no file is saved from a failed render and one
  // message serves all three.
  if (!renderer.ok() || !renderer.Render(*runtime, engine::Time::time()) || !renderer.SavePng(*options.screenshot)) {
    std::cerr << "emberfold: " << renderer.error() << "\n";
    return 1;
  }
  std::cout << "Wrote " << options.screenshot->string() << "\n";
  return 0;
}

int RunHeadless(const GameOptions& options) {
  const SessionStart start = TakeSessionStart(options.dataDir, options.scene, /*playerClosesAds=*/false);
  auto runtime = MakeRuntime(options, true);
  auto recorder = options.record ? StartRecording(start, *runtime, *options.record) : nullptr;
  if (!StartScenes(options.scene)) return 2;
  engine::Debug::Log("Emberfold " + std::string(emberfold::build::kVersion) + " started headless");
  const bool played = Play(*runtime, options, options.seconds);
  // Finish comes before the result is looked at, so a run that a failed tap cut short still closes
  // its recording.
  if (recorder) recorder->Finish();
  if (!played) return 1;
  engine::Debug::Log("Emberfold stopped");
  return 0;
}

int RunWindowed(const GameOptions& options) {
  const SessionStart start = TakeSessionStart(options.dataDir, options.scene, /*playerClosesAds=*/true);
  auto runtime = MakeRuntime(options, false);
  // The window always keeps its session, so a player's "this went wrong" comes with what happened.
  auto recorder = StartRecording(start, *runtime, options.record.value_or(WindowRecordingPath(options.dataDir)));
  frontend::WindowOptions windowOptions;
  windowOptions.seconds = options.seconds;
  // The callbacks hold the recorder by reference, so it must outlive the window; being declared
  // earlier, it is destroyed later. The press is recorded before it is handled, which keeps it
  // ahead of anything it sets off.
  windowOptions.onBack = [&recorder] {
    if (recorder) recorder->RecordBack();
    HandleBackButton();
  };
  windowOptions.onMapPointer = [&recorder](MapPointer action, float x) {
    if (recorder) recorder->RecordMapPointer(action, x);
  };
  windowOptions.overlay = ServiceOverlay;
  frontend::GameWindow window;
  std::string error;
  // The window opens before the scenes start, so without a display the run ends before any scene
  // is begun.
  if (!window.Open(windowOptions, error)) {
    std::cerr << "emberfold: no display to open a window on (" << error
              << "); run `emberfold --headless` or `emberfold --screenshot FILE.png`\n";
    return 2;
  }
  if (!StartScenes(options.scene)) return 2;
  engine::Debug::Log("Emberfold " + std::string(emberfold::build::kVersion) + " started");
  const int status = window.Run(*runtime);
  if (recorder) recorder->Finish();
  engine::Debug::Log("Emberfold stopped");
  return status;
}

}  // namespace

int RunGame(const GameOptions& options) {
  // Only Play drives the bot and the taps, and the window does not go through it.
  if ((options.autoplay || !options.taps.empty()) && !options.screenshot && !options.headless) {
    std::cerr << "emberfold: --autoplay and --tap need --headless or --screenshot FILE\n";
    return 2;
  }
  // A picture without a time ends at 0, so a tap at 2 s is refused there; a headless run without
  // one has no end, and 1e300 lets any realistic tap time pass.
  const double lastSecond = options.screenshot ? options.seconds.value_or(0.0) : options.seconds.value_or(1e300);
  for (const TimedTap& tap : options.taps) {
    if (tap.seconds > lastSecond) {
      std::cerr << "emberfold: --tap " << tap.text << " comes after the run's last second\n";
      return 2;
    }
  }
  if (options.screenshot) return RunScreenshot(options);
  if (options.headless) return RunHeadless(options);
  return RunWindowed(options);
}
