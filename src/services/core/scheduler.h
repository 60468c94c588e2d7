#pragma once
// Simulated time for the sandboxes. The host calls pump(now) once a frame with its real (unscaled) time;
// every answer of a service is an event due at a simulated time, never at wall-clock time, so a headless
// run that simulates hours in seconds sees exactly what a windowed run sees.
//
// Events are delivered in due-time order. Main-thread events run inside pump() on the caller's thread
// (what an SDK gives on the main thread); worker events run on the delivery worker thread (what an SDK
// gives from its own threads), while pump() waits, so runs stay deterministic and the hand-over between
// the two threads is synchronised.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace services {

enum class Delivery { MainThread, WorkerThread };

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Delivers every event due at or before `nowSeconds`, events scheduled by them included. Time never runs
  // back: an earlier `nowSeconds` than the last one delivers nothing new. An exception thrown by a worker
  // event is raised here, on the caller's thread.
  void pump(double nowSeconds);

  // The simulated time: the due time of the event being delivered, else the time of the last pump.
  double now() const;

  void after(double delaySeconds, Delivery delivery, std::function<void()> action);

  bool onWorkerThread() const;

  // Drops every event not delivered yet (what they hold is released outside the lock).
  void discardPending();

 private:
  struct Item {
    Delivery delivery;
    std::function<void()> action;
  };
  using Key = std::pair<double, std::uint64_t>;  // due time, then scheduling order

  void workerLoop();
  bool nextDue(Delivery delivery) const;  // the earliest event is due and has this delivery
  std::function<void()> takeNext();       // removes the earliest event and moves the clock to it
  void noteFirstDue();                    // after a change of the queue, under the lock

  mutable std::mutex mutex_;
  std::condition_variable turnChanged_;
  std::map<Key, Item> queue_;
  std::uint64_t sequence_ = 0;
  // The due time of the earliest event (infinity when none): a pump with nothing due moves the clock
  // without taking the lock, as most frames do.
  std::atomic<double> firstDue_{std::numeric_limits<double>::infinity()};
  std::atomic<double> clock_{0.0};  // written under the lock, or by the pump's lock-free path
  double target_ = 0.0;
  bool pumping_ = false;
  bool workerTurn_ = false;
  bool stopping_ = false;
  std::exception_ptr workerError_;
  std::thread worker_;
};

}  // namespace services
