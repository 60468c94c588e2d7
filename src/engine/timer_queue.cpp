/*
 * Keeps timers in reusable pool slots and orders only small key-and-slot entries in a heap, so
 * sorting never moves a timer. A slot belongs to one heap entry from Push until Free.
 */
#include "engine/timer_queue.h"

#include <algorithm>

namespace engine {

void TimerQueue::Push(TimerKey key, Timer timer) {
  uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<uint32_t>(pool_.size());
    pool_.push_back(std::move(timer));
  } else {
    slot = free_.back();
    free_.pop_back();
    pool_[slot] = std::move(timer);
  }
  heap_.push_back({key, slot});
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

std::pair<TimerKey, Timer> TimerQueue::Pop() {
  std::pop_heap(heap_.begin(), heap_.end(), Later);
  const Entry first = heap_.back();
  heap_.pop_back();
  // Moved out before Free, which overwrites the slot with an empty timer.
  std::pair<TimerKey, Timer> out{first.key, std::move(pool_[first.slot])};
  Free(first.slot);
  return out;
}

void TimerQueue::Free(uint32_t slot) {
  pool_[slot] = Timer{};  // what the call holds goes now, as it would with the call
  free_.push_back(slot);
}

// Erasing from the middle breaks the heap order, so it is rebuilt whole.
void TimerQueue::Reorder() {
  std::make_heap(heap_.begin(), heap_.end(), Later);
}

void TimerQueue::ForEachInOrder(const std::function<void(const TimerKey&, const Timer&)>& visit) const {
  // Sorts a copy, since a heap only guarantees its front.
  std::vector<Entry> ordered = heap_;
  std::sort(ordered.begin(), ordered.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (const Entry& e : ordered) visit(e.key, pool_[e.slot]);
}

}  // namespace engine
