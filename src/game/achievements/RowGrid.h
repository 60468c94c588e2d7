#pragma once
// Keeps the rows of the achievements list in two columns in their sibling order, so a row moved to the
// top shows first.
#include "engine/component.h"

class RowGrid : public engine::Component {
 public:
  static constexpr int kRowsPerColumn = 7;
  static constexpr float kRowStep = 108;
  static constexpr float kFirstRowY = 250;

  void Update() override;
};
