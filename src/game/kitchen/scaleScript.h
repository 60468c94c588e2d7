#pragma once
// A pulsing node: scales up by 0.1 in 0.5 s and back, forever, from the scale it had when activated.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween.h"

class scaleScript : public engine::Component {
 public:
  engine::Vector3 startscale, endScale;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween pulse_;
};
