/*
 * Moves control between coroutines and the scheduler. Awaiting a nested sequence jumps straight
 * into it, and its end jumps back to the awaiting one. The waits instead store the handle in the
 * runtime state, to be resumed from there.
 */
#include "engine/sequence.h"

#include "engine/runtime_state.h"

namespace engine {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  // Waits inside the nested sequence are then filed under the top-level root.
  handle_.promise().root = parent.promise().root;
  handle_.promise().continuation = parent;
  return handle_;
}

void Sequence::await_resume() {
  // An exception that ended the nested sequence surfaces at the co_await in its parent.
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void Wait::await_suspend(Sequence::Handle h) const {
  RuntimeState& s = State();
  // A negative wait counts as zero: Wait(-1) at game time 5 is due at 5.
  s.AddTimer(false, s.gameTime + std::max(0.0, seconds), Timer{0, {}, {}, 0, h.promise().root, h});
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
  RuntimeState& s = State();
  s.AddTimer(true, s.realTime + std::max(0.0, seconds), Timer{0, {}, {}, 0, h.promise().root, h});
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  RuntimeState& s = State();
  s.frameWaits.push_back({h.promise().root, h, {}, s.frameCount});
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
  RuntimeState& s = State();
  s.frameWaits.push_back({h.promise().root, h, predicate, s.frameCount});
}

}  // namespace engine
