#include "engine/clock.h"

#include <time.h>

#include "engine/runtime_state.h"

namespace engine {

// The same reading with or without the simulated clock: the frames move it, and a run on the system's
// clock is brought back to it once a frame (a recorded session plays back to the same readings).
int64_t Clock::UtcNowMs() {
  const RuntimeState& s = State();
  return s.startUtcMs + static_cast<int64_t>(s.realTime * 1000.0) + s.wallOffsetMs;
}

int64_t Clock::LocalNowMs() {
  return UtcNowMs() + State().localOffsetMs;
}

CoarseSteadyClock::time_point CoarseSteadyClock::now() noexcept {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
#else
  return time_point(std::chrono::duration_cast<duration>(std::chrono::steady_clock::now().time_since_epoch()));
#endif
}

}  // namespace engine
