#pragma once
// Shows a toggle as the "ON"/"OFF" label of its switch, on a green or grey button.
#include "engine/component.h"

namespace engine {
class Image;
class Label;
class Toggle;
}  // namespace engine

class ToggleLabel : public engine::Component {
 public:
  engine::Toggle* toggle = nullptr;
  engine::Label* label = nullptr;
  engine::Image* picture = nullptr;

  void Update() override;
};
