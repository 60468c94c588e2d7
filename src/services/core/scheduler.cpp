#include "services/core/scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace services {

namespace {

// Releases the lock around a call and takes it back afterwards, also when the call throws.
class Unlocked {
 public:
  explicit Unlocked(std::unique_lock<std::mutex>& lock) : lock_(lock) { lock_.unlock(); }
  ~Unlocked() { lock_.lock(); }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;

 private:
  std::unique_lock<std::mutex>& lock_;
};

}  // namespace

Scheduler::Scheduler() : worker_([this] { workerLoop(); }) {}

Scheduler::~Scheduler() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  turnChanged_.notify_all();
  worker_.join();
}

double Scheduler::now() const {
  return clock_.load(std::memory_order_acquire);
}

void Scheduler::discardPending() {
  for (;;) {
    std::map<Key, Item> dropped;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      dropped.swap(queue_);
      noteFirstDue();
    }
  }
}

bool Scheduler::onWorkerThread() const {
  return std::this_thread::get_id() == worker_.get_id();
}

void Scheduler::after(double delaySeconds, Delivery delivery, std::function<void()> action) {
  std::lock_guard lock(mutex_);
  const double due = clock_.load(std::memory_order_relaxed) + std::max(0.0, delaySeconds);
  queue_.emplace(Key{due, sequence_++}, Item{delivery, std::move(action)});
  noteFirstDue();
}

void Scheduler::noteFirstDue() {
  firstDue_.store(queue_.empty() ? std::numeric_limits<double>::infinity() : queue_.begin()->first.first,
                  std::memory_order_release);
}

bool Scheduler::nextDue(Delivery delivery) const {
  return !queue_.empty() && queue_.begin()->first.first <= target_ && queue_.begin()->second.delivery == delivery;
}

std::function<void()> Scheduler::takeNext() {
  auto node = queue_.extract(queue_.begin());
  noteFirstDue();
  clock_.store(std::max(clock_.load(std::memory_order_relaxed), node.key().first), std::memory_order_release);
  return std::move(node.mapped().action);
}

void Scheduler::pump(double nowSeconds) {
  if (pumping_) throw std::logic_error("services: pump() called from inside a delivered event");
  // Only the pumping thread writes the target; the worker reads it only while this thread waits for
  // it inside a pump.
  if (const double target = std::max(target_, nowSeconds); target < firstDue_.load(std::memory_order_acquire)) {
    // Nothing is due yet: only the clock moves.
    target_ = target;
    clock_.store(target, std::memory_order_release);
    return;
  }
  std::unique_lock lock(mutex_);
  pumping_ = true;
  struct EndPump {
    Scheduler& self;
    ~EndPump() { self.pumping_ = false; }
  } endPump{*this};

  target_ = std::max(target_, nowSeconds);
  while (!queue_.empty() && queue_.begin()->first.first <= target_) {
    if (nextDue(Delivery::MainThread)) {
      std::function<void()> action = takeNext();
      Unlocked unlocked(lock);
      // Declared after the unlock, so the action (and what it holds) dies outside the lock.
      const std::function<void()> run = std::move(action);
      run();
      continue;
    }
    workerTurn_ = true;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [this] { return !workerTurn_; });
    if (workerError_) std::rethrow_exception(std::exchange(workerError_, nullptr));
  }
  clock_.store(target_, std::memory_order_release);
}

void Scheduler::workerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    turnChanged_.wait(lock, [this] { return workerTurn_ || stopping_; });
    if (stopping_) return;
    // Deliver the run of worker events that comes next; a due main-thread event hands the turn back.
    while (!workerError_ && nextDue(Delivery::WorkerThread)) {
      std::function<void()> action = takeNext();
      std::exception_ptr error;
      {
        Unlocked unlocked(lock);
        const std::function<void()> run = std::move(action);
        try {
          run();
        } catch (...) {
          error = std::current_exception();
        }
      }
      workerError_ = error;
    }
    workerTurn_ = false;
    turnChanged_.notify_all();
  }
}

}  // namespace services
