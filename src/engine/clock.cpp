#include "engine/clock.h"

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

}  // namespace engine
