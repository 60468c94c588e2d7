#pragma once
// Shows a slider's value on its bar's fill.
#include "engine/component.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

class SliderBar : public engine::Component {
 public:
  engine::Slider* slider = nullptr;
  engine::Image* fill = nullptr;

  void Update() override;
};
