#pragma once
// A weak handle to a component: it holds the component's id and its runtime's serial, never a pointer,
// and gives the component back only while it lives (null once it is destroyed, or when its runtime is
// gone). Main thread only, like every other reach into the scene.
#include <cstdint>

#include "engine/component.h"

namespace engine {

// The live, not destroyed component with this id in the current runtime of this serial, or nullptr.
Component* FindLiveComponent(uint64_t runtimeSerial, uint64_t id);
uint64_t CurrentRuntimeSerial();

template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(const T* component)
      : serial_(component ? CurrentRuntimeSerial() : 0), id_(component ? component->id() : 0) {}

  T* get() const { return id_ ? static_cast<T*>(FindLiveComponent(serial_, id_)) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  uint64_t serial_ = 0;
  uint64_t id_ = 0;
};

}  // namespace engine
