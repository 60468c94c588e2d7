/*
 * Draws from one generator in the runtime state, so calls share a sequence and their order affects
 * the results.
 */
#include "engine/random.h"

#include <random>

#include "engine/runtime_state.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range draws nothing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(State().random);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 random bits give every float step of [0, 1], both ends included.
  const auto bits = State().random() >> 40;
  // The largest draw, 16777215, divides to exactly 1.
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
