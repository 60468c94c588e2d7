#pragma once
// Internal state of a runtime, shared by the engine's source files. Game code never includes this.
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/component_table.h"
#include "engine/files.h"
#include "engine/main_thread.h"
#include "engine/node.h"
#include "engine/pictures.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sequence.h"

namespace engine {

class Component;
class Node;
class AudioSource;
struct TweenState;

// Something due at a time: a delayed or repeating call of a component, or a sequence waiting on time.
struct Timer {
  uint64_t owner = 0;  // component id (calls)
  std::string name;
  std::function<void()> fn;
  double repeat = 0;  // 0 = once
  uint64_t root = 0;  // sequence root (waits)
  std::coroutine_handle<> handle;
};
// Ordered by due time, then by the order of scheduling.
using TimerKey = std::pair<double, uint64_t>;
using TimerQueue = std::multimap<TimerKey, Timer>;

// A suspended sequence waiting for the next frame or for a condition.
struct FrameWait {
  uint64_t root = 0;
  std::coroutine_handle<> handle;
  std::function<bool()> predicate;  // empty: the next frame
  long frame = 0;                   // frame it was scheduled in
};

struct SequenceRoot {
  uint64_t owner;  // component id
  Sequence::Handle top;
  bool running = false;
  bool stopRequested = false;
};

struct PendingLoad {
  int buildIndex;
  std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
  double startedAt = 0;
};

struct PrefValue {
  enum class Type { Int, Float, String } type;
  int i = 0;
  float f = 0;
  std::string s;
};

struct SceneLoadedListener {
  uint64_t owner;
  std::function<void(Scene&)> fn;
};

struct BuildEntry {
  std::string name;
  SceneBuilder builder;
};

// The clocks at the start and end of the frame being run.
struct FrameSpan {
  double gameStart, realStart;
  double gameEnd, realEnd;  // gameEnd moves when a call changes the time scale
  double realSeconds;
};

struct RuntimeState {
  RuntimeOptions options;
  RuntimeObserver* observer = nullptr;

  // Time.
  double gameTime = 0, realTime = 0, gameDelta = 0, realDelta = 0;
  float timeScale = 1;
  long frameCount = 0;
  bool inFrame = false;
  int64_t startUtcMs = 0;
  int64_t wallOffsetMs = 0;  // jumps of the wall clock
  int localOffsetMs = 0;

  // Components and scenes.
  uint64_t serial = 0;  // unique per runtime in the process, for weak handles
  std::shared_ptr<MainThreadQueue> mainThread = std::make_shared<MainThreadQueue>();
  uint64_t nextComponentId = 1;
  std::vector<Component*> components;  // live, in creation order
  ComponentTable componentsById;
  std::vector<Component*> awaitingAwake;  // created while a scene was being built
  // The frame's lists, both in creation order: components awake but not started yet, and the components
  // that update (see RefreshUpdating).
  std::vector<Component*> awaitingStart;
  // Set whenever a waiting component may have become ready to start (one woke, was enabled or had its
  // node activated): only then is the waiting list walked.
  bool startCheckDue = false;
  std::vector<Component*> updating;
  bool updatesDropped = false;  // a default Update ran: its component leaves `updating` at the phase's end
  bool updatingMoved = false;   // a component joined or left `updating` since the update loop last looked
  bool building = false;
  std::map<int, BuildEntry> buildList;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::vector<PendingLoad> loads;
  std::vector<SceneLoadedListener> sceneLoaded;
  std::vector<Node*> nodesToDestroy;
  bool needsSweep = false;

  // Scheduler.
  uint64_t nextOrder = 1;
  TimerQueue timers[2];  // [0] game time, [1] real time
  std::vector<FrameWait> frameWaits;
  Timer* firing = nullptr;  // the call running now, taken out of its queue
  bool firingCancelled = false;
  uint64_t nextRoot = 1;
  std::unordered_map<uint64_t, SequenceRoot> roots;
  uint64_t runningRoot = 0;  // root of the sequence being resumed

  // Tweens.
  std::vector<std::shared_ptr<TweenState>> tweens;

  // Preferences.
  std::map<std::string, PrefValue> prefs;
  bool prefsDirty = false;
  // Changes are written at the end of a frame, at most once per interval of real time (a clock that
  // jumps, or a value stamped on every frame, would otherwise rewrite the file hundreds of times a
  // second); the rest is written by the next due frame, PlayerPrefs::Save or the runtime's end.
  static constexpr std::chrono::milliseconds kPrefsWriteInterval{500};
  CoarseSteadyClock::time_point prefsWrittenAt{};
  bool PrefsWriteDue() const;

  // Log.
  mutable std::mutex logMutex;
  std::deque<LogLine> log;
  OutputFile logFile;

  // Audio.
  AudioSink* audioSink = nullptr;
  bool audioPaused = false;
  float audioVolume = 1;
  std::unordered_map<std::string, double> clipLengths;

  // Pictures made at run time.
  std::unordered_map<std::string, PixelPicture> pictures;

  // App.
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> openedUrls;
  std::function<void(const std::string&)> urlOpener;
  bool quitRequested = false;
  bool focused = true;
  // In the background (or under an outside service's full-screen screen): frames run, but neither game
  // time nor real time moves, so nothing of the game goes on. Device time always moves.
  bool applicationPaused = false;
  double deviceTime = 0;

  std::mt19937_64 random;

  // Helpers used across the engine's source files.
  double Now(bool realtime) const { return realtime ? realTime : gameTime; }
  Component* Find(uint64_t id) const { return componentsById.Find(id); }
  void AddTimer(bool realtime, double due, Timer timer) {
    timers[realtime ? 1 : 0].emplace(TimerKey{due, nextOrder++}, std::move(timer));
  }
  // A component just woke: it waits for its Start, in creation order among the waiting.
  void AwaitStart(Component* c);
  // Puts a component on the update list or takes it off, as Component::belongsOnUpdateList now says.
  // Called wherever one of its conditions changes, so the update loop calls every listed component
  // without a test. Inline: most calls find nothing to do.
  void RefreshUpdating(Component* c) {
    if (c->belongsOnUpdateList() != c->listed_) MoveOnOrOffUpdates(c);
  }
  void MoveOnOrOffUpdates(Component* c);  // for RefreshUpdating: the list and the component disagree
  void StopRoot(uint64_t root);
  void ResumeRoot(uint64_t root, std::coroutine_handle<> handle);
  void LoadPrefs();
  void SavePrefs();
  void Teardown(Node* node);
  void DestroyScene(Scene& scene);
  void Sweep();
  void ProcessSceneLoads();
  // A killed tween lets the sequence awaiting it go on, in the next frame.
  void ReleaseTweenWaiter(TweenState& tween);

  // The phases of a frame, in order (Runtime::Tick).
  // The wall clock jumps by `ms` (told to the observer); a run on the system's clock follows it.
  void JumpWallClock(int64_t ms);
  void FollowSystemClock();
  FrameSpan BeginFrame(double realSeconds);  // the frame's deltas and clock span
  void FireDueTimers(FrameSpan& span);       // calls and timed waits due in the span, in due order
  void StartAndUpdate();                     // Start before a component's first Update, then Update
  void ResumeFrameWaits();                   // sequences waiting for a later frame or a condition
  void AdvanceTweens();                      // tweens step; finished ones call back
  void FlushFrame();                         // destroy what was asked, load scenes, write preferences
};

namespace detail {
extern RuntimeState* g_currentState;  // of Runtime::Current(); null when none exists
[[noreturn]] void NoRuntime();
}  // namespace detail

// The state of the current runtime; aborts with a clear message when none exists. Inline: the engine
// asks for it millions of times a run.
inline RuntimeState& State() {
  if (!detail::g_currentState) [[unlikely]]
    detail::NoRuntime();
  return *detail::g_currentState;
}

}  // namespace engine
