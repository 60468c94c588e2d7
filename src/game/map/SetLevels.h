#pragma once
// Makes the map's level buttons from a template, one slot at a time as the map needs them: the button of
// slot k sits at local (120 + 220 k, -230) under the node the template puts it in and is named by what
// slot k shows (LevelButtonName), which its two number labels show too (a slot that shows no level has
// empty labels).
#include <functional>

#include "engine/component.h"

class LevelScript;

class SetLevels : public engine::Component {
 public:
  static constexpr float kStartX = 120;
  static constexpr float kStepX = 220;
  static constexpr float kY = -230;

  // Makes the button of one slot, under the node where that slot belongs; the button carries a
  // LevelScript with its two number labels.
  std::function<LevelScript*(int slot)> levelTemplate;

  // The button of slot k from the template, placed, named and numbered.
  LevelScript* Make(int slot) const;
};
