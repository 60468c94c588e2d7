#pragma once
// The runtime holds every piece of engine state: scenes, time, scheduled calls, sequences, tweens,
// preferences, the log, the clock and the random source. The static accessors (Time, PlayerPrefs,
// SceneManager, ...) reach the current runtime, so game code reads plainly while every test builds a
// fresh runtime with its own data folder, clock and seed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/math.h"

namespace engine {

class Node;
class Scene;
class Button;
class AudioSink;
struct RuntimeState;

// Sees what drives the game from outside: every frame's length, every tap, pause and focus change and
// jump of the wall clock made between frames (what the game does to itself within a frame, such as an
// ad pausing it, plays again by itself), each with the number of frames run before it. A session
// recorder listens here.
class RuntimeObserver {
 public:
  virtual ~RuntimeObserver() = default;
  virtual void OnFrame(long framesRun, double realSeconds) = 0;
  virtual void OnTap(long framesRun, Vector2 canvasPoint) = 0;
  virtual void OnApplicationPause(long framesRun, bool paused) = 0;
  virtual void OnApplicationFocus(long framesRun, bool focused) = 0;
  virtual void OnWallClockJump(long framesRun, int64_t ms) = 0;
  // The clock jumped to the next due call, at most `maxSeconds` ahead (AdvanceToNextEvent).
  virtual void OnClockSkip(long framesRun, double maxSeconds) = 0;
};

struct RuntimeOptions {
  std::filesystem::path dataDir;    // persistent-data folder; created when missing
  std::filesystem::path assetsDir;  // shipped text assets; empty = the source tree's assets/
  uint64_t seed = 1;
  bool headless = true;
  bool verbose = false;       // also write log lines to stderr
  bool writeDebugLog = true;  // write log lines to debug.log in the data folder
  // Simulated clock: real time and the wall clock advance with the frames, from `startUtcMs` (default
  // the system time at launch). Off, the caller passes measured frame times and the wall clock, moved by
  // them as in the simulation, is set back to the system's when the two drift apart.
  bool simulatedClock = true;
  std::optional<int64_t> startUtcMs;
  std::optional<int> localOffsetMinutes;  // default: the system's time zone
  double asyncLoadSeconds = 0.5;          // real time an asynchronous scene load takes to reach 0.9
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  static Runtime* Current();
  const RuntimeOptions& options() const;

  // Runs one frame of `realSeconds`. With the simulated clock that is also how far real time and the
  // wall clock move; without it the caller passes the measured frame time. A frame's phases: the due
  // calls and timed waits fire in time order, components start and update, sequences waiting for a
  // frame or a condition resume, tweens step, and at its one flush point destroyed nodes go, scene
  // loads happen and changed preferences are written.
  void Tick(double realSeconds);
  // Frames run so far.
  long frameCount() const;
  // Runs frames of `step` until `seconds` of real time have passed.
  void Advance(double seconds, double step = 1.0 / 60.0);
  // Moves the clocks to the next due call or timed wait, at most `maxSeconds` of real time ahead,
  // runs what is due there as a frame's timer phase would, then the flush point; no frame runs
  // (nothing starts or updates, frame waits and tweens stay where they are). For a headless wait
  // where nothing but timed calls can change the state. Returns the real seconds it moved.
  double AdvanceToNextEvent(double maxSeconds);

  // Taps at a canvas point: the topmost widget that takes taps gets it. Returns the pressed button.
  Button* Tap(Vector2 canvasPoint);
  // Taps at a canvas point only when `expected` is the button the tap would press (one hit test for
  // a caller that taps a chosen button). Returns whether it was pressed.
  bool TapIfTopmost(Vector2 canvasPoint, const Button* expected);
  // The button a tap at the point would press (nullptr when none or blocked).
  Button* HitTest(Vector2 canvasPoint) const;
  // The topmost node that takes a tap at the point, button or not (nullptr when none).
  Node* TopmostTarget(Vector2 canvasPoint) const;
  // Nodes to draw, in draw order (back to front), over every loaded scene.
  std::vector<Node*> DrawList() const;

  // The app going to (true) or coming back from (false) the background. While paused, frames move
  // neither game time nor real time (see Time::deviceTime).
  void SetApplicationPause(bool paused);
  void SetApplicationFocus(bool focused);

  // Log lines of this runtime, oldest first.
  std::vector<LogLine> logLines() const;
  void ClearLog();

  void SetAudioSink(AudioSink* sink);
  AudioSink* audioSink() const;
  // Receives every URL the game opens (the desktop front end opens them in the browser).
  void SetUrlOpener(std::function<void(const std::string&)> opener);

  // At most one observer; null removes it. The observer must outlive its registration.
  void SetObserver(RuntimeObserver* observer);

  // The wall clock jumps (a player changing the device time, or a test skipping hours).
  void AdvanceWallClock(int64_t ms);

  Scene* activeScene() const;
  Scene* persistentScene() const;  // holds nodes marked to survive scene loads

  RuntimeState& state() { return *state_; }

 private:
  std::unique_ptr<RuntimeState> state_;
  Runtime* previous_ = nullptr;
};

}  // namespace engine
