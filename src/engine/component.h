#pragma once
// A component: a piece of behaviour attached to a node. Life cycle, in order:
// Awake (when created, or when its node first becomes active), OnEnable, Start (before the first Update),
// Update (every frame while enabled and active in the hierarchy), OnDisable, OnDestroy (end of frame
// after Destroy). OnApplicationPause/OnApplicationFocus arrive when the app goes to or returns from the
// background.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/block_pool.h"
#include "engine/sequence.h"

namespace engine {

class Component;
class Node;
class Runtime;
struct RuntimeState;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;
  // Scene builds make and free components by the thousand: they come from the block pool. The
  // virtual destructor hands the concrete type's size back.
  static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { block_pool::Free(block, size); }

  Node* node() const { return node_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its node active in the hierarchy.
  inline bool isActiveAndEnabled() const;  // defined in node.h, inline: the frame asks it of every component

  // Delayed and repeating calls. They fire at their exact due time even when several fall in one frame.
  // `name` identifies the call for CancelInvoke/IsInvoking. Calls go on while the component is disabled
  // and end with the component.
  void Invoke(const std::string& name, std::function<void()> fn, double delay, bool realtime = false);
  void InvokeRepeating(const std::string& name, std::function<void()> fn, double delay, double rate,
                       bool realtime = false);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // A component whose Update has nothing to do until something happens may sleep: it leaves the frame's
  // update list and its Update is not called until it is woken. Whatever gives it work wakes it; woken
  // during the update phase by a component created before it, it updates in that same frame, as a
  // component that never slept would. Sleeping and waking do not touch the life cycle (OnEnable,
  // OnDisable, calls, sequences).
  void SleepUpdates();
  void WakeUpdates();

  // Timed sequences. A sequence belongs to this component: it stops when the component is destroyed or
  // its node becomes inactive, or when stopped by handle.
  SequenceHandle StartCoroutine(Sequence sequence);
  void StopCoroutine(SequenceHandle handle);
  void StopAllCoroutines();

  // Life-cycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();  // the default does nothing, and takes the component off the frame's update list
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  uint64_t id() const { return id_; }
  bool destroyed() const { return destroyRequested_; }

 protected:
  // Whether the component may take taps (a button; a picture or text taken as a tap target), counted
  // for its node and the node's parents.
  void CountAsTapTarget(bool on);

 private:
  friend class Node;
  friend class Runtime;
  friend struct RuntimeState;
  friend class TapTargetFlag;
  Node* node_ = nullptr;
  uint64_t id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool updates_ = true;  // false once the default Update ran: the type does not override it
  bool asleep_ = false;  // SleepUpdates until WakeUpdates
  bool listed_ = false;  // on the frame's update list (RuntimeState::RefreshUpdating)
  // Started, enabled, active in the hierarchy, not destroyed, not asleep, and of a type whose Update is
  // not the default. Defined in node.h.
  inline bool belongsOnUpdateList() const;
  uint32_t typeId_ = 0;         // the concrete type, for GetComponent (0: not known)
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyRequested_ = false;
  bool tapTarget_ = false;
};

// Whether a picture or a text takes taps. Setting it keeps its node's count of tap targets below it up
// to date, by which the hit test passes over the subtrees that hold none.
class TapTargetFlag {
 public:
  // A member of its component, made with it (before the component is attached to a node).
  TapTargetFlag(Component& owner, bool on) : owner_(owner), on_(on) { owner.tapTarget_ = on; }
  TapTargetFlag(const TapTargetFlag&) = delete;
  TapTargetFlag& operator=(const TapTargetFlag&) = delete;
  TapTargetFlag& operator=(bool on) {
    if (on != on_) {
      on_ = on;
      owner_.CountAsTapTarget(on);
    }
    return *this;
  }
  operator bool() const { return on_; }

 private:
  Component& owner_;
  bool on_;
};

// The first live component in the loaded scenes for which `match` holds, or nullptr.
Component* FindFirstComponent(const std::function<bool(const Component*)>& match);
// Destroys the node a component sits on (at the end of the frame).
void DestroyNodeOf(Component* component);

// The one singleton rule, called first when a component that the game keeps one of comes alive:
// `self` takes `slot` when it is empty; when another copy already holds it (a later scene's copy of
// something that lives on), the node of `self` is destroyed and the answer is false.
template <class T>
bool ClaimOrDestroy(T*& slot, T* self) {
  if (slot && slot != self) {
    DestroyNodeOf(self);
    return false;
  }
  slot = self;
  return true;
}

// Mixin for a component of which the game keeps one instance. `Instance()` returns the registered one
// or, when none is registered, the first found in the loaded scenes.

template <class T>
class SingleInstance {
 public:
  static T* Instance() {
    if (registered_) return registered_;
    return static_cast<T*>(FindFirstComponent([](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }));
  }
  static void Register(T* self) { registered_ = self; }
  static void Unregister(T* self) {
    if (registered_ == self) registered_ = nullptr;
  }
  static bool HasRegistered() { return registered_ != nullptr; }
  // The singleton rule above for the registered instance, called first in Awake; on false Awake
  // returns at once.
  static bool ClaimOrDestroy(T* self) { return engine::ClaimOrDestroy(registered_, self); }
  // For a component whose later copies live on beside the first: `self` becomes the instance when
  // none is registered, and the answer says whether it did.
  static bool ClaimIfFree(T* self) {
    if (registered_) return false;
    registered_ = self;
    return true;
  }

 private:
  static inline T* registered_ = nullptr;
};

}  // namespace engine
