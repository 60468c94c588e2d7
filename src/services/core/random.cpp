/*
 * Turns a run seed and a stream name into a repeatable sequence: the hashed name picks the
 * starting state, and each draw advances it once.
 */
#include "services/core/random.h"

namespace services {

namespace {

std::uint64_t hashName(std::string_view name) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace

Random::Random(std::uint64_t seed, std::string_view streamName) : state_(seed ^ hashName(streamName)) {}

// splitmix64: small, fast and identical on every platform, unlike the standard distributions.
std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double Random::uniform() {
  // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53
  // and never 1.
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double Random::uniform(double min, double max) {
  return min + (max - min) * uniform();
}

bool Random::chance(double probability) {
  // The strict comparison makes probability 0 never true and 1 always true.
  return uniform() < probability;
}

}  // namespace services
