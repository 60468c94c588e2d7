#pragma once
// Wall-clock time. Game rules that span hours (supplies, the daily wheel, ad spacing) read the clock
// through here, so tests and headless runs can move it forward without waiting.
#include <cstdint>

namespace engine {

class Clock {
 public:
  // Milliseconds since the Unix epoch, UTC.
  static int64_t UtcNowMs();
  // Local wall-clock milliseconds: UTC shifted by the local time zone offset.
  static int64_t LocalNowMs();
};

}  // namespace engine
