#pragma once
// The runtime's scheduled calls and timed waits, in due order. A binary heap of small keys over a pool
// of timers: scheduling allocates nothing once the pool has grown, and a repeating call goes back in
// without a node of its own.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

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

class TimerQueue {
 public:
  bool empty() const { return heap_.empty(); }
  size_t size() const { return heap_.size(); }
  // The due time of the first timer; only when not empty.
  double nextDue() const { return heap_.front().key.first; }

  void Push(TimerKey key, Timer timer);
  // Takes the first timer out; only when not empty.
  std::pair<TimerKey, Timer> Pop();

  template <class Pred>
  void EraseIf(Pred pred) {
    const auto erased = [&](const Entry& e) {
      if (!pred(std::as_const(pool_[e.slot]))) return false;
      Free(e.slot);
      return true;
    };
    if (std::erase_if(heap_, erased) > 0) Reorder();
  }
  template <class Pred>
  bool AnyOf(Pred pred) const {
    for (const Entry& e : heap_)
      if (pred(pool_[e.slot])) return true;
    return false;
  }
  // Visits every timer with its key, in due order.
  void ForEachInOrder(const std::function<void(const TimerKey&, const Timer&)>& visit) const;

 private:
  struct Entry {
    TimerKey key;
    uint32_t slot;  // in pool_
  };
  // The heap's order: the earliest key at the front.
  static bool Later(const Entry& a, const Entry& b) { return b.key < a.key; }
  void Free(uint32_t slot);
  void Reorder();

  std::vector<Entry> heap_;
  std::vector<Timer> pool_;
  std::vector<uint32_t> free_;  // pool slots not in use
};

}  // namespace engine
