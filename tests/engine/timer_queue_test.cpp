#include "engine/timer_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Timer;
using engine::TimerKey;
using engine::TimerQueue;

// Timers scheduled out of order, many due at the same time, some taken back out and some added while
// the queue is being emptied: they come out by due time, and among equal times in the order they were
// scheduled, as the visit in due order shows them.
TEST(TimerQueue, TimersComeOutByDueTimeThenByScheduling) {
  TimerQueue queue;
  uint64_t order = 0;
  const double dues[] = {3, 1, 2, 1, 5, 0, 2, 2, 4, 1, 0.5, 3};
  for (double due : dues) {
    ++order;
    queue.Push({due, order}, Timer{order, std::to_string(order), {}, 0, 0, {}});
  }
  queue.EraseIf([](const Timer& t) { return t.owner % 4 == 0; });  // 4, 8 and 12 are cancelled
  EXPECT_TRUE(queue.AnyOf([](const Timer& t) { return t.name == "7"; }));
  EXPECT_FALSE(queue.AnyOf([](const Timer& t) { return t.name == "8"; }));

  std::vector<TimerKey> visited;
  queue.ForEachInOrder([&](const TimerKey& key, const Timer&) { visited.push_back(key); });
  const std::vector<TimerKey> expected = {{0, 6}, {0.5, 11}, {1, 2}, {1, 10}, {2, 3}, {2, 7}, {3, 1}, {4, 9}, {5, 5}};
  EXPECT_EQ(visited, expected);

  std::vector<TimerKey> popped;
  while (!queue.empty()) {
    const double due = queue.nextDue();
    auto [key, timer] = queue.Pop();
    EXPECT_EQ(key.first, due);
    const uint64_t scheduledAs = key == TimerKey{2, 13} ? 2 : key.second;  // the repeat keeps its timer
    EXPECT_EQ(timer.owner, scheduledAs) << "the timer comes out with its own key";
    popped.push_back(key);
    if (key == TimerKey{1, 2}) queue.Push({2, ++order}, std::move(timer));  // a repeat, after the 2s already in
  }
  std::vector<TimerKey> withRepeat = expected;
  withRepeat.insert(withRepeat.begin() + 6, TimerKey{2, 13});
  EXPECT_EQ(popped, withRepeat);
}

}  // namespace
