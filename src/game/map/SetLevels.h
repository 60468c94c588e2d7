#pragma once
// Makes the map's 300 level buttons from a template, in slot order: copy k sits at
// local (120 + 220 k, -230) under the node the template puts it in and is named by what slot k shows (LevelButtonName),
// which its two number labels show too (a slot that shows no level has empty labels).
#include <functional>
#include <vector>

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
  bool isset = false;  // generate on the next Generate()
  std::vector<LevelScript*> Levels;

  // With `isset`: removes the buttons made before, makes the 300 and clears `isset`.
  void Generate();
};
