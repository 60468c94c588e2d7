#include "engine/clock.h"

#include <chrono>

#include "engine/runtime_state.h"

namespace engine {

int64_t Clock::UtcNowMs() {
  const RuntimeState& s = State();
  if (s.options.simulatedClock) return s.startUtcMs + static_cast<int64_t>(s.realTime * 1000.0) + s.wallOffsetMs;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + s.wallOffsetMs;
}

int64_t Clock::LocalNowMs() {
  return UtcNowMs() + State().localOffsetMs;
}

}  // namespace engine
