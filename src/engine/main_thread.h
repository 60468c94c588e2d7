#pragma once
// The main thread of a runtime and the one way work from other threads reaches it. Outside services
// answer from their own threads; what they hand over is posted here and runs on the main thread at the
// start of the next frame (or at once, when the caller already is on the main thread), so scene, UI,
// preference and saved-game work always happens in frames.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // Runs `work` now when called on the main thread, else queues it for the next frame. Safe from any thread.
  void Run(std::function<void()> work);
  // Runs what other threads queued, oldest first (main thread only).
  void Drain();

 private:
  const std::thread::id mainThread_;
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::atomic<bool> hasPending_{false};  // pending_ is not empty: Drain, run every frame, looks here first
};

struct MainThread {
  // The queue of the current runtime (created on the runtime's thread with it).
  static std::shared_ptr<MainThreadQueue> Queue();
  // Runs what other threads queued for the current runtime (main thread only), as Queue()->Drain()
  // does without taking a share of the queue.
  static void Drain();
  // True on the current runtime's main thread.
  static bool IsCurrent();
};

}  // namespace engine
