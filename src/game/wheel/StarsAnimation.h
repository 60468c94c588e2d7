#pragma once
// Twinkling stars beside the wheel: each child picture starts its own endless twinkle (a fade and a
// pulse), the first at once and each next one a random min..max seconds after the one before.
#include <vector>

#include "engine/component.h"

namespace engine {
class Image;
}

class StarsAnimation : public engine::Component {
 public:
  static constexpr double kTwinkleSeconds = 0.6;

  // Set in the scene: the spread of the start delays, in seconds.
  float min = 0.1f;
  float max = 0.5f;

  // The twinkling pictures found among the children.
  std::vector<engine::Image*> Anim;
  // When each child's twinkle starts, in seconds after the first run.
  std::vector<double> startDelays;

  void Start() override;

 private:
  void Twinkle(engine::Image* star);
};
