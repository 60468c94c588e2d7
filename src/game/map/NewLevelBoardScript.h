#pragma once
// A sign that pulses: its board grows to `value` over `speed` seconds and back, for ever.
#include "engine/component.h"
#include "engine/math.h"

class NewLevelBoardScript : public engine::Component {
 public:
  engine::Node* board = nullptr;
  engine::Vector3 value{1.1f, 1.1f, 1.1f};
  int speed = 1;

  void Start() override;
};
