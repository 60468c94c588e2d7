#pragma once
// Seeded random numbers for the sandboxes. Every service draws from its own stream, so what one service
// does never shifts the numbers another one gets, and a seed replays a whole run.
#include <cstdint>
#include <string_view>

namespace services {

class Random {
 public:
  // The stream of one service under one run seed.
  Random(std::uint64_t seed, std::string_view streamName);

  std::uint64_t next();
  double uniform();                        // in [0, 1)
  double uniform(double min, double max);  // in [min, max)
  // True with the given probability. Always draws, so a changed rate never shifts later numbers.
  bool chance(double probability);

 private:
  std::uint64_t state_;
};

}  // namespace services
