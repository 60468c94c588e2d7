#include "engine/runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "engine/audio.h"
#include "engine/install_paths.h"
#include "engine/node.h"
#include "engine/runtime_state.h"
#include "engine/tween_state.h"
#include "engine/ui.h"

namespace engine {

namespace detail {
RuntimeState* g_currentState = nullptr;

void NoRuntime() {
  std::cerr << "engine: no runtime exists; create an engine::Runtime first\n";
  std::abort();
}
}  // namespace detail

namespace {
Runtime* g_current = nullptr;

void MakeCurrent(Runtime* runtime) {
  g_current = runtime;
  detail::g_currentState = runtime ? &runtime->state() : nullptr;
}

constexpr int64_t kWallClockSlackMs = 250;

int64_t SystemUtcMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int SystemLocalOffsetMs() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff) * 1000;
}

}  // namespace

// Calls OnDisable and OnDestroy for a node's components, children first, and forgets them. What they
// leave behind (calls, sequences, listeners, tweens) is swept once for the whole batch by Sweep().
void RuntimeState::Teardown(Node* node) {
  for (int i = node->childCount() - 1; i >= 0; --i) Teardown(node->children_[static_cast<size_t>(i)].get());
  for (const auto& owned : node->components()) {
    Component* c = owned.get();
    if (c->id() == 0 || !componentsById.contains(c->id())) continue;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyRequested_ = true;
    RefreshUpdating(c);
    componentsById.Remove(c->id());
  }
  node->destroyRequested_ = true;
  needsSweep = true;
}

void RuntimeState::Sweep() {
  if (!needsSweep) return;
  needsSweep = false;
  const auto dead = [&](uint64_t owner) { return owner != 0 && !componentsById.contains(owner); };
  std::vector<uint64_t> orphanRoots;
  for (const auto& [root, r] : roots)
    if (dead(r.owner)) orphanRoots.push_back(root);
  for (uint64_t root : orphanRoots) StopRoot(root);
  for (auto& queue : timers)
    std::erase_if(queue, [&](const auto& e) { return !e.second.handle && dead(e.second.owner); });
  std::erase_if(sceneLoaded, [&](const SceneLoadedListener& l) { return dead(l.owner); });
  const auto gone = [&](const Component* c) { return !componentsById.contains(c->id()); };
  std::erase_if(components, gone);
  std::erase_if(awaitingStart, gone);
  // A killed tween may wait in the list past its node's deletion: it lets go of the node here.
  for (auto& t : tweens)
    if (!t->killed && t->target && t->target->destroyRequested_) {
      t->killed = true;
      t->target = nullptr;
      ReleaseTweenWaiter(*t);
    }
}

void RuntimeState::DestroyScene(Scene& scene) {
  for (int i = scene.rootCount() - 1; i >= 0; --i) Teardown(scene.GetRoot(i));
  Sweep();
}

Runtime* Runtime::Current() {
  return g_current;
}

Runtime::Runtime(RuntimeOptions options) : state_(std::make_unique<RuntimeState>()) {
  RuntimeState& s = *state_;
  if (options.assetsDir.empty()) options.assetsDir = ShippedAssetsDir();
  s.options = std::move(options);
  s.random.seed(s.options.seed);
  s.startUtcMs = s.options.startUtcMs.value_or(SystemUtcMs());
  s.localOffsetMs = s.options.localOffsetMinutes ? *s.options.localOffsetMinutes * 60000 : SystemLocalOffsetMs();
  s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  static std::atomic<uint64_t> lastSerial{0};
  s.serial = ++lastSerial;
  previous_ = g_current;
  MakeCurrent(this);

  std::error_code ec;
  if (!s.options.dataDir.empty()) std::filesystem::create_directories(s.options.dataDir, ec);
  if (ec) Debug::LogError("Cannot create the data folder " + s.options.dataDir.string() + ": " + ec.message());
  if (s.options.writeDebugLog && !s.options.dataDir.empty()) {
    std::string why;
    if (!s.logFile.Open(s.options.dataDir / "debug.log", OutputFile::Mode::Truncate, &why))
      std::cerr << "Cannot write " << (s.options.dataDir / "debug.log").string() << " (" << why
                << "); logging to memory only\n";
  }
  s.LoadPrefs();
}

Runtime::~Runtime() {
  RuntimeState& s = *state_;
  MakeCurrent(this);
  if (s.active) s.DestroyScene(*s.active);
  s.DestroyScene(*s.persistent);
  for (auto& [root, r] : s.roots)
    if (r.top) r.top.destroy();
  s.roots.clear();
  s.SavePrefs();
  MakeCurrent(previous_);
}

const RuntimeOptions& Runtime::options() const {
  return state_->options;
}

void RuntimeState::ResumeRoot(uint64_t root, std::coroutine_handle<> handle) {
  auto it = roots.find(root);
  if (it == roots.end()) return;
  it->second.running = true;
  const uint64_t outer = runningRoot;
  runningRoot = root;
  handle.resume();
  runningRoot = outer;
  it = roots.find(root);
  if (it == roots.end()) return;
  it->second.running = false;
  if (it->second.top.done()) {
    std::exception_ptr error = it->second.top.promise().error;
    it->second.top.destroy();
    roots.erase(it);
    if (error) std::rethrow_exception(error);
  } else if (it->second.stopRequested) {
    StopRoot(root);
  }
}

void RuntimeState::StopRoot(uint64_t root) {
  auto it = roots.find(root);
  if (it == roots.end()) return;
  if (it->second.running) {  // stopping itself: finish once it suspends
    it->second.stopRequested = true;
    return;
  }
  for (auto& queue : timers)
    std::erase_if(queue, [&](const auto& e) { return e.second.handle && e.second.root == root; });
  std::erase_if(frameWaits, [&](const FrameWait& w) { return w.root == root; });
  Sequence::Handle top = it->second.top;
  roots.erase(it);
  top.destroy();
}

void RuntimeState::ProcessSceneLoads() {
  RuntimeState& s = *this;
  while (!s.loads.empty()) {
    PendingLoad& front = s.loads.front();
    if (front.operation) {
      if (front.startedAt < 0) front.startedAt = s.realTime;
      const double span = std::max(1e-6, s.options.asyncLoadSeconds);
      front.operation->progress = static_cast<float>(std::min(0.9, (s.realTime - front.startedAt) / span * 0.9));
      if (front.operation->progress < 0.9f || !front.operation->allowSceneActivation) return;
    }
    PendingLoad load = std::move(front);
    s.loads.erase(s.loads.begin());
    const BuildEntry& entry = s.buildList.at(load.buildIndex);

    if (s.active) {
      DestroyScene(*s.active);
      s.active.reset();
    }
    s.active = std::make_unique<Scene>(entry.name, load.buildIndex);
    Scene& scene = *s.active;
    s.building = true;
    entry.builder(scene);
    s.building = false;
    std::vector<Component*> created;
    created.swap(s.awaitingAwake);
    for (Component* c : created) {
      if (!s.componentsById.contains(c->id()) || c->awoken_ || !c->node()->activeInHierarchy()) continue;
      c->awoken_ = true;
      s.AwaitStart(c);
      c->Awake();
    }
    for (Component* c : created) {
      if (!s.componentsById.contains(c->id()) || !c->awoken_ || c->enabledCalled_ || !c->isActiveAndEnabled()) continue;
      c->enabledCalled_ = true;
      c->OnEnable();
    }
    const auto listeners = s.sceneLoaded;
    for (const auto& l : listeners)
      if (l.owner == 0 || s.componentsById.contains(l.owner)) l.fn(scene);
    if (load.operation) {
      load.operation->progress = 1;
      load.operation->isDone = true;
      if (load.operation->completed) load.operation->completed();
    }
  }
}

namespace {
struct Drawn {
  Node* node;
  int order;
  size_t index;
};

void Collect(Node* node, int inherited, std::vector<Drawn>& out) {
  if (!node->activeInHierarchy()) return;
  const int order = node->overrideSorting ? node->sortingOrder : inherited;
  out.push_back({node, order, out.size()});
  for (int i = 0; i < node->childCount(); ++i) Collect(node->GetChild(i), order, out);
}

bool Contains(const Node* node, Vector3 c, Vector3 sc, Vector2 p) {
  const float hw = std::abs(node->size.x * sc.x) / 2, hh = std::abs(node->size.y * sc.y) / 2;
  return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

bool TakesTaps(const Node* node) {
  if (const auto* img = node->GetComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (const auto* label = node->GetComponent<Label>(); label && label->enabled() && label->raycastTarget) return true;
  // A button with no picture is a tap zone of its own while it is enabled.
  const auto* button = node->GetComponent<Button>();
  return button && button->enabled();
}

bool GroupsAllow(const Node* node, bool forInteraction) {
  for (const Node* n = node; n; n = n->parent()) {
    if (const auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->blocksRaycasts) return false;
      if (forInteraction && !g->interactable) return false;
    }
  }
  return true;
}
// The world scale and turn of a child whose parent has `parentScale` and `parentRotationZ`: the same
// numbers as the child's `lossyScale()` and `worldRotationZ()`. Those multiply and add from the node up
// to the root, so a child with no scale or turn of its own has exactly its parent's; any other child
// works its own out the same way.
Vector3 ScaleUnder(const Node* child, Vector3 parentScale) {
  return child->localScale == Vector3::one() ? parentScale : child->lossyScale();
}
float RotationUnder(const Node* child, float parentRotationZ) {
  return child->localEulerAngles.z == 0 ? parentRotationZ : child->worldRotationZ();
}

// The topmost target is the last one in draw order: the highest sorting order, and among equal orders
// the last in tree order. One walk of the tree finds it without building or sorting the draw list; a
// node is looked at only when it could still be above the best found so far. Each node's position,
// world scale and turn are handed down so that each is worked out once. The bounds are checked before
// the components are looked up: most nodes are not under the tap, so that look-up stays out of the
// walk's own loop.
struct TopmostSearch {
  Vector2 p;
  Node* best = nullptr;
  int bestOrder = 0;

  // `node` is active; `inherited` is the sorting order it takes unless it sets its own.
  void Visit(Node* node, Vector3 world, Vector3 scale, float rotation, int inherited) {
    const int order = node->overrideSorting ? node->sortingOrder : inherited;
    if ((!best || order >= bestOrder) && Contains(node, world, scale, p)) Consider(node, order);
    // Under a parent that neither scales nor turns, as most do, a child's place is the parent's plus its
    // own (what PlaceUnder gives there, to the bit), and a child that neither scales nor turns itself
    // hands on scale one and no turn.
    const bool plain = scale == Vector3::one() && rotation == 0;
    const int children = node->childCount();
    for (int i = 0; i < children; ++i) {
      Node* child = node->GetChild(i);
      if (!child->activeInHierarchy() || !child->holdsTapTargets()) continue;
      if (plain && child->localScale == Vector3::one() && child->localEulerAngles.z == 0)
        Visit(child, world + child->localPosition, scale, 0, order);
      else
        Visit(child,
              plain ? world + child->localPosition : Node::PlaceUnder(child->localPosition, world, scale, rotation),
              ScaleUnder(child, scale), RotationUnder(child, rotation), order);
    }
  }

  [[gnu::noinline]] void Consider(Node* node, int order) {
    if (!node->destroyRequested() && TakesTaps(node) && GroupsAllow(node, false)) {
      best = node;
      bestOrder = order;
    }
  }
};
}  // namespace

std::vector<Node*> Runtime::DrawList() const {
  std::vector<Drawn> drawn;
  for (Scene* scene : {state_->active.get(), state_->persistent.get()}) {
    if (!scene) continue;
    for (int i = 0; i < scene->rootCount(); ++i) Collect(scene->GetRoot(i), 0, drawn);
  }
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.order < b.order; });
  std::vector<Node*> out;
  out.reserve(drawn.size());
  for (const auto& d : drawn) out.push_back(d.node);
  return out;
}

Node* Runtime::TopmostTarget(Vector2 p) const {
  TopmostSearch search{p};
  for (Scene* scene : {state_->active.get(), state_->persistent.get()}) {
    if (!scene) continue;
    for (int i = 0; i < scene->rootCount(); ++i) {
      Node* root = scene->GetRoot(i);
      if (root->activeInHierarchy() && root->holdsTapTargets())
        search.Visit(root, root->position(), root->lossyScale(), root->worldRotationZ(), 0);
    }
  }
  return search.best;
}

Button* Runtime::HitTest(Vector2 p) const {
  Node* node = TopmostTarget(p);
  if (!node) return nullptr;
  Button* button = node->GetComponentInParent<Button>();
  if (!button || !button->interactable || !button->isActiveAndEnabled() || !GroupsAllow(button->node(), true))
    return nullptr;  // the topmost target is not a usable button: the tap stops here
  return button;
}

Button* Runtime::Tap(Vector2 p) {
  if (state_->observer && !state_->inFrame) state_->observer->OnTap(state_->frameCount, p);
  Button* button = HitTest(p);
  if (button) button->onClick.Invoke();
  return button;
}

bool Runtime::TapIfTopmost(Vector2 p, const Button* expected) {
  Button* button = HitTest(p);
  if (!button || button != expected) return false;
  if (state_->observer && !state_->inFrame) state_->observer->OnTap(state_->frameCount, p);
  button->onClick.Invoke();
  return true;
}

void Runtime::SetApplicationPause(bool paused) {
  RuntimeState& s = *state_;
  s.applicationPaused = paused;
  if (s.observer && !s.inFrame) s.observer->OnApplicationPause(s.frameCount, paused);
  const auto snapshot = s.components;
  for (Component* c : snapshot)
    if (s.componentsById.contains(c->id()) && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Runtime::SetApplicationFocus(bool focused) {
  RuntimeState& s = *state_;
  if (s.observer && !s.inFrame) s.observer->OnApplicationFocus(s.frameCount, focused);
  s.focused = focused;
  const auto snapshot = s.components;
  for (Component* c : snapshot)
    if (s.componentsById.contains(c->id()) && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

std::vector<LogLine> Runtime::logLines() const {
  std::lock_guard lock(state_->logMutex);
  return {state_->log.begin(), state_->log.end()};
}

void Runtime::ClearLog() {
  std::lock_guard lock(state_->logMutex);
  state_->log.clear();
}

void Runtime::SetAudioSink(AudioSink* sink) {
  state_->audioSink = sink;
}
AudioSink* Runtime::audioSink() const {
  return state_->audioSink;
}
void Runtime::SetUrlOpener(std::function<void(const std::string&)> opener) {
  state_->urlOpener = std::move(opener);
}
long Runtime::frameCount() const {
  return state_->frameCount;
}
void Runtime::SetObserver(RuntimeObserver* observer) {
  state_->observer = observer;
}
void Runtime::AdvanceWallClock(int64_t ms) {
  state_->JumpWallClock(ms);
}

void RuntimeState::JumpWallClock(int64_t ms) {
  if (observer) observer->OnWallClockJump(frameCount, ms);
  wallOffsetMs += ms;
}

// Frame times and the system clock drift apart by a millisecond here and there; the clock is set again
// when they differ by more, or when the system's clock was changed.
void RuntimeState::FollowSystemClock() {
  if (options.simulatedClock) return;
  const int64_t behind = SystemUtcMs() - (startUtcMs + static_cast<int64_t>(realTime * 1000.0) + wallOffsetMs);
  if (std::abs(behind) > kWallClockSlackMs) JumpWallClock(behind);
}
Scene* Runtime::activeScene() const {
  return state_->active.get();
}
Scene* Runtime::persistentScene() const {
  return state_->persistent.get();
}

}  // namespace engine
