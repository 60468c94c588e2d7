#pragma once
// Seeded random numbers. Integer ranges exclude their upper bound; float ranges include both ends.
namespace engine {

class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // in [0, 1]
};

}  // namespace engine
