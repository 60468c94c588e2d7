/*
 * Gives components their enabling, update sleep, named timers and sequences, and finds live
 * components by id. Timers and sequences are held in the shared runtime state under the owner's
 * id, so cancelling means searching there for that id. Calls that change whether a component
 * updates have the state refresh its update list.
 */
#include "engine/component.h"

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/runtime_state.h"

namespace engine {

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on) State().startCheckDue = true;
  if (node_) State().RefreshUpdating(this);
  // The new setting is kept, but no callback runs on a component that is inactive, not yet awake
  // or being destroyed.
  if (!node_ || !node_->activeInHierarchy() || !awoken_ || destroyRequested_) return;
  // enabledCalled_ pairs the callbacks: OnDisable runs only after an OnEnable, and neither runs
  // twice in a row.
  if (on && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

void Component::CountAsTapTarget(bool on) {
  if (tapTarget_ == on) return;
  tapTarget_ = on;
  // The node keeps a count, so each component may add or take itself only once; the early return
  // above sees to that.
  if (node_) node_->CountTapTargets(on ? 1 : -1);
}

void Component::Update() {
  // Reached only when a subclass doesn't override Update, or calls this one. The first call marks
  // the component as needing no updates, which spares later frames the empty call.
  updates_ = false;
  State().updatesDropped = true;
}

void Component::SleepUpdates() {
  if (asleep_) return;
  asleep_ = true;
  if (node_) State().RefreshUpdating(this);
}

void Component::WakeUpdates() {
  if (!asleep_) return;
  asleep_ = false;
  if (node_) State().RefreshUpdating(this);
}

void Component::Invoke(const std::string& name, std::function<void()> fn, double delay, bool realtime) {
  // A rate of 0 makes the timer fire once.
  InvokeRepeating(name, std::move(fn), delay, 0, realtime);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, double delay, double rate,
                                bool realtime) {
  RuntimeState& s = State();
  if (destroyRequested_) return;
  // A negative delay is taken as 0, which makes the timer due at the present time of the chosen
  // clock.
  s.AddTimer(realtime, s.Now(realtime) + std::max(0.0, delay),
             Timer{id_, name, std::move(fn), std::max(0.0, rate), 0, {}});
}

void Component::CancelInvoke() {
  RuntimeState& s = State();
  // The timer whose callback is running is flagged as well as the queues searched, so a callback
  // can cancel its own repetition.
  if (s.firing && s.firing->owner == id_) s.firingCancelled = true;
  // Entries with a handle are passed over; only named timers are dropped here.
  for (auto& queue : s.timers)
    std::erase_if(queue, [&](const auto& entry) { return !entry.second.handle && entry.second.owner == id_; });
}

void Component::CancelInvoke(const std::string& name) {
  RuntimeState& s = State();
  if (s.firing && s.firing->owner == id_ && s.firing->name == name) s.firingCancelled = true;
  for (auto& queue : s.timers)
    std::erase_if(queue, [&](const auto& entry) {
      return !entry.second.handle && entry.second.owner == id_ && entry.second.name == name;
    });
}

bool Component::IsInvoking(const std::string& name) const {
  const RuntimeState& s = State();
  // A repeating timer counts as invoking during its own callback unless cancelled there; a
  // one-shot no longer does.
  if (s.firing && !s.firingCancelled && s.firing->repeat > 0 && s.firing->owner == id_ && s.firing->name == name)
    return true;
  for (const auto& queue : s.timers)
    for (const auto& [key, t] : queue)
      if (!t.handle && t.owner == id_ && t.name == name) return true;
  return false;
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
  RuntimeState& s = State();
  // release() hands the frame to this function, so the refusal below must destroy it or it would
  // leak.
  Sequence::Handle h = sequence.release();
  if (!h) return {};
  if (destroyRequested_ || !node_ || !node_->activeInHierarchy()) {
    // As the engine this game was designed on: a sequence cannot start on an inactive object.
    Debug::LogWarning("A sequence cannot start on the inactive node " + (node_ ? node_->name() : std::string("?")));
    h.destroy();
    return {};
  }
  const uint64_t root = s.nextRoot++;
  h.promise().root = root;
  // The root is registered before its first step runs, so that step can already be found and
  // stopped by its id.
  s.roots[root] = SequenceRoot{id_, h};
  s.ResumeRoot(root, h);
  return {root};
}

void Component::StopCoroutine(SequenceHandle handle) {
  RuntimeState& s = State();
  auto it = s.roots.find(handle.id);
  // An unknown handle, or one started by another component, is ignored.
  if (it == s.roots.end() || it->second.owner != id_) return;
  s.StopRoot(handle.id);
}

void Component::StopAllCoroutines() {
  RuntimeState& s = State();
  // The ids are gathered first because stopping a root may change the map being walked.
  std::vector<uint64_t> mine;
  for (const auto& [root, r] : s.roots)
    if (r.owner == id_) mine.push_back(root);
  for (uint64_t root : mine) s.StopRoot(root);
}

Component* FindFirstComponent(const std::function<bool(const Component*)>& match) {
  for (Component* c : State().components)
    if (!c->destroyed() && match(c)) return c;
  return nullptr;
}

Component* FindLiveComponent(uint64_t runtimeSerial, uint64_t id) {
  Runtime* runtime = Runtime::Current();
  // The serial ties an id to its runtime, so an id kept from an earlier one can't find an
  // unrelated component in the current one.
  if (!runtime || runtime->state().serial != runtimeSerial) return nullptr;
  Component* component = runtime->state().Find(id);
  return component && !component->destroyed() ? component : nullptr;
}

uint64_t CurrentRuntimeSerial() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->state().serial : 0;
}

void DestroyNodeOf(Component* component) {
  component->node()->Destroy();
}

}  // namespace engine
