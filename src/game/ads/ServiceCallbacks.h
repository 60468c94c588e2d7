#pragma once
// The one way a service's answer reaches a component. Outside services call back from their own threads
// and after the component may be gone; ForComponent wraps a component's handler so that the call is
// handed to the main thread (to run in a frame) and reaches the handler only while the component lives.
// ServiceSubscriptions subscribes such handlers to SDK events; the component drops them in OnDestroy.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/main_thread.h"
#include "services/core/event.h"

template <class C, class F>
auto ForComponent(C* self, F handler) {
  return [target = engine::Handle<C>(self), queue = engine::MainThread::Queue(),
          handler = std::move(handler)](auto&&... args) {
    queue->Run([target, handler, ... copies = std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))] {
      if (target.get()) handler(copies...);
    });
  };
}

class ServiceSubscriptions {
 public:
  ServiceSubscriptions() = default;
  ServiceSubscriptions(const ServiceSubscriptions&) = delete;
  ServiceSubscriptions& operator=(const ServiceSubscriptions&) = delete;

  // Subscribes `handler` to `event` for `self`: it runs on the main thread while `self` lives.
  template <class C, class... Args, class F>
  void on(services::Event<Args...>& event, C* self, F handler) {
    const int id = event.subscribe(ForComponent(self, std::move(handler)));
    unsubscribe_.push_back([&event, id] { event.unsubscribe(id); });
  }
  bool empty() const { return unsubscribe_.empty(); }
  void dropAll() {
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
    unsubscribe_.clear();
  }

 private:
  std::vector<std::function<void()>> unsubscribe_;
};
