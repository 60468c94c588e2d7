#pragma once
// Wall-clock time. Game rules that span hours (supplies, the daily wheel, ad spacing) read the clock
// through here, so tests and headless runs can move it forward without waiting.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  // Milliseconds since the Unix epoch, UTC.
  static int64_t UtcNowMs();
  // Local wall-clock milliseconds: UTC shifted by the local time zone offset.
  static int64_t LocalNowMs();
};

// A steady clock read in a few nanoseconds, to within a few milliseconds: for the short real-time
// waits that are checked every frame (grouping saves and preference writes), where the precise clock's
// reading would cost more than the check itself.
struct CoarseSteadyClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<CoarseSteadyClock>;
  static constexpr bool is_steady = true;
  static time_point now() noexcept;
};

}  // namespace engine
