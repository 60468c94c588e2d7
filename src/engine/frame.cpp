// One frame of the runtime, as a short list of named phases ending in one flush point.
#include <algorithm>
#include <vector>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/runtime_state.h"

namespace engine {

void Runtime::Tick(double realSeconds) {
  RuntimeState& s = *state_;
  s.FollowSystemClock();
  if (s.observer) s.observer->OnFrame(s.frameCount, std::max(0.0, realSeconds));
  s.inFrame = true;
  FrameSpan span = s.BeginFrame(realSeconds);
  s.mainThread->Drain();  // what services handed over from their own threads since the last frame
  s.FireDueTimers(span);
  s.StartAndUpdate();
  s.ResumeFrameWaits();
  s.AdvanceTweens();
  s.FlushFrame();
  s.inFrame = false;
}

void Runtime::Advance(double seconds, double step) {
  double done = 0;
  while (done + 1e-9 < seconds && !state_->quitRequested) {
    const double dt = std::min(step, seconds - done);
    Tick(dt);
    done += dt;
  }
}

double Runtime::AdvanceToNextEvent(double maxSeconds) {
  RuntimeState& s = *state_;
  if (s.observer && !s.inFrame) s.observer->OnClockSkip(s.frameCount, maxSeconds);
  double ahead = std::max(0.0, maxSeconds);
  if (!s.timers[1].empty()) ahead = std::min(ahead, s.timers[1].begin()->first.first - s.realTime);
  if (!s.timers[0].empty() && s.timeScale > 0)
    ahead = std::min(ahead, (s.timers[0].begin()->first.first - s.gameTime) / s.timeScale);
  ahead = std::max(0.0, ahead);
  s.inFrame = true;
  FrameSpan span{s.gameTime, s.realTime, s.gameTime + ahead * s.timeScale, s.realTime + ahead, ahead};
  s.FireDueTimers(span);
  s.FlushFrame();
  s.inFrame = false;
  return ahead;
}

// A paused app's clocks stand still; the device's own time runs on (the services live on it).
FrameSpan RuntimeState::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  deviceTime += realSeconds;
  if (applicationPaused) realSeconds = 0;
  ++frameCount;
  realDelta = realSeconds;
  gameDelta = realSeconds * timeScale;
  return {gameTime, realTime, gameTime + realSeconds * timeScale, realTime + realSeconds, realSeconds};
}

// Everything due in this frame fires in time order, each seeing the clock at its own due time. A call
// that changes the time scale moves the frame's end in game time.
void RuntimeState::FireDueTimers(FrameSpan& span) {
  const double g0 = span.gameStart, r0 = span.realStart, r1 = span.realEnd, realSeconds = span.realSeconds;
  double& g1 = span.gameEnd;
  for (;;) {
    auto& game = timers[0];
    auto& real = timers[1];
    const bool gameDue = !game.empty() && game.begin()->first.first <= g1;
    const bool realDue = !real.empty() && real.begin()->first.first <= r1;
    if (!gameDue && !realDue) break;
    bool pickReal = realDue;
    if (gameDue && realDue) {
      const double gf = g1 > g0 ? (game.begin()->first.first - g0) / (g1 - g0) : 0.0;
      const double rf = realSeconds > 0 ? (real.begin()->first.first - r0) / realSeconds : 0.0;
      pickReal = rf < gf;
    }
    auto& queue = pickReal ? real : game;
    auto node = queue.extract(queue.begin());
    const double due = node.key().first;
    Timer& timer = node.mapped();
    if (pickReal) {
      realTime = std::max(realTime, due);
      const double f = realSeconds > 0 ? (realTime - r0) / realSeconds : 1.0;
      gameTime = std::max(gameTime, g0 + f * (g1 - g0));
    } else {
      gameTime = std::max(gameTime, due);
      const double f = g1 > g0 ? (gameTime - g0) / (g1 - g0) : 0.0;
      realTime = std::max(realTime, r0 + f * realSeconds);
    }
    const float scaleBefore = timeScale;
    if (timer.handle) {
      ResumeRoot(timer.root, timer.handle);
    } else if (componentsById.contains(timer.owner)) {
      // The call is out of its queue while it runs; CancelInvoke from inside it marks it instead.
      firing = &timer;
      firingCancelled = false;
      timer.fn();
      firing = nullptr;
      if (timer.repeat > 0 && !firingCancelled && componentsById.contains(timer.owner)) {
        node.key() = TimerKey{due + timer.repeat, nextOrder++};
        queue.insert(std::move(node));
      }
    }
    if (timeScale != scaleBefore) g1 = gameTime + (r1 - realTime) * timeScale;
  }
  gameTime = std::max(gameTime, g1);
  realTime = r1;
}

namespace {
// The first of a list's components (in creation order) created after the component with `id`.
size_t AfterInCreationOrder(const std::vector<Component*>& list, uint64_t id) {
  const auto later = std::upper_bound(list.begin(), list.end(), id,
                                      [](uint64_t wanted, const Component* other) { return wanted < other->id(); });
  return static_cast<size_t>(later - list.begin());
}
}  // namespace

void RuntimeState::MoveOnOrOffUpdates(Component* c) {
  c->listed_ = !c->listed_;
  const auto byId = [](const Component* a, const Component* b) { return a->id() < b->id(); };
  if (c->listed_) {
    const auto at = updating.empty() || updating.back()->id() < c->id()
                        ? updating.end()
                        : std::upper_bound(updating.begin(), updating.end(), c, byId);
    updating.insert(at, c);
  } else {
    updating.erase(std::lower_bound(updating.begin(), updating.end(), c, byId));
  }
  updatingMoved = true;
}

void RuntimeState::AwaitStart(Component* c) {
  startCheckDue = true;
  if (awaitingStart.empty() || awaitingStart.back()->id() < c->id()) {  // the usual case: the newest
    awaitingStart.push_back(c);
    return;
  }
  awaitingStart.insert(
      awaitingStart.begin() + static_cast<std::ptrdiff_t>(AfterInCreationOrder(awaitingStart, c->id())), c);
}

// Start before the first Update, then Update, over the components that existed when the phase began,
// in creation order. Only the components waiting for Start and the listed ones are visited. One that
// wakes during a Start is started in this frame when it was created after the one starting, as a walk
// over all components in creation order would reach it.
void RuntimeState::StartAndUpdate() {
  const uint64_t lastExisting = nextComponentId - 1;
  const bool checkStarts = startCheckDue;
  startCheckDue = false;  // what wakes or activates from here on is checked next frame
  bool startedAny = false;
  for (size_t i = 0; checkStarts && i < awaitingStart.size() && awaitingStart[i]->id() <= lastExisting;) {
    Component* c = awaitingStart[i];
    if (!c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      startedAny = true;
      RefreshUpdating(c);
      c->Start();
      i = AfterInCreationOrder(awaitingStart, c->id());  // a Start may wake others before or after it
    } else {
      ++i;
    }
  }
  if (startedAny) std::erase_if(awaitingStart, [](const Component* c) { return c->started_; });
  // Components join and leave the list while the loop runs. The loop then goes on after the place of
  // the component that ran, as the list now stands: the ones created after it update in this frame,
  // the ones created before it in the next. (The component lives on to the frame's end, where
  // destruction happens.)
  updatingMoved = false;
  Component* const* next = updating.data();
  Component* const* end = next + updating.size();
  while (next != end) {
    Component* c = *next++;
    c->Update();
    if (updatingMoved) {
      updatingMoved = false;
      next = updating.data() + AfterInCreationOrder(updating, c->id());
      end = updating.data() + updating.size();
    }
  }
  if (updatesDropped) {
    updatesDropped = false;
    std::erase_if(updating, [](Component* c) {
      if (c->updates_) return false;
      c->listed_ = false;
      return true;
    });
  }
}

// Sequences waiting for a later frame or a condition.
void RuntimeState::ResumeFrameWaits() {
  if (frameWaits.empty()) return;
  std::vector<FrameWait> waiting;
  waiting.swap(frameWaits);
  for (size_t i = 0; i < waiting.size(); ++i) {
    FrameWait& w = waiting[i];
    if (!roots.contains(w.root)) continue;
    const bool ready = w.frame < frameCount && (!w.predicate || w.predicate());
    if (ready) {
      ResumeRoot(w.root, w.handle);
    } else {
      frameWaits.push_back(std::move(w));
    }
  }
}

// The frame's one flush point: what was asked to be destroyed goes, then scene loads happen, then
// changed preferences are written when a write is due.
void RuntimeState::FlushFrame() {
  while (!nodesToDestroy.empty()) {
    std::vector<Node*> batch;
    batch.swap(nodesToDestroy);
    for (Node* node : batch) Teardown(node);
    Sweep();
    for (Node* node : batch) auto owned = node->DetachFromOwner();  // deleting it deletes its children
  }
  ProcessSceneLoads();
  if (PrefsWriteDue()) SavePrefs();
}

}  // namespace engine
