#pragma once
// A short-lived effect: the node hides itself 4 s of game time after it becomes active.
#include "engine/component.h"

class DestroyScript : public engine::Component {
 public:
  static constexpr double kLifetime = 4.0;
  void OnEnable() override;
};
