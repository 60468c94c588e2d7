#pragma once
// Internal state of one tween, shared by tween.cpp and the runtime's frame loop.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/tween.h"

namespace engine {

struct TweenState {
  Node* target = nullptr;            // the tween dies with this node
  std::function<void()> begin;       // captures start values when the tween starts moving
  std::function<void(float)> apply;  // applies the eased progress 0..1
  std::function<void()> complete;
  double duration = 0;
  double elapsed = 0;
  double delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  bool realtime = false;
  bool begun = false;
  bool killed = false;
  bool completed = false;  // ran to its end (or was killed with `complete`)
  int loopsDone = 0;
  // The sequence awaiting the tween's end (Tween::await_suspend).
  uint64_t waitingRoot = 0;
  std::coroutine_handle<> waiting;
};

}  // namespace engine
