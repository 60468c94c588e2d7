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
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(pending_);
  }
  for (auto& work : ready) work();
}

std::shared_ptr<MainThreadQueue> MainThread::Queue() {
  return State().mainThread;
}

bool MainThread::IsCurrent() {
  return State().mainThread->isMainThread();
}

}  // namespace engine
