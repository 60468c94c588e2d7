/*
 * Work from other threads gathers in a locked list that Drain empties on the main thread; a flag
 * lets Drain skip the lock when nothing waits.
 */
#include "engine/main_thread.h"

#include "engine/runtime_state.h"

namespace engine {

void MainThreadQueue::Run(std::function<void()> work) {
  if (isMainThread()) {
    work();
    return;
  }
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
  hasPending_.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
  if (!hasPending_.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> ready;
  {
    // The flag is cleared under the lock that guards the swap, so work posted meanwhile sets it
    // again and waits for the next Drain.
    std::lock_guard lock(mutex_);
    ready.swap(pending_);
    hasPending_.store(false, std::memory_order_relaxed);
  }
  // Runs unlocked, so other threads can post meanwhile.
  for (auto& work : ready) work();
}

std::shared_ptr<MainThreadQueue> MainThread::Queue() {
  return State().mainThread;
}

void MainThread::Drain() {
  State().mainThread->Drain();
}

bool MainThread::IsCurrent() {
  return State().mainThread->isMainThread();
}

}  // namespace engine
