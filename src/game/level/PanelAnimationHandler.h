#pragma once
// The pop used to open and close every panel: the panel's child at `child` grows to 1.2 in 0.3 s, then
// settles at 1 (opening) or shrinks to 0.6 (closing) in 0.3 s; a closed panel is hidden at the end and
// its child's scale put back to 1. The tweens run in game time, so a panel takes 0.6 s to open and
// stands still while the game is frozen.
namespace engine {
class Node;
}

class PanelAnimationHandler {
 public:
  static constexpr double kStepSeconds = 0.3;
  static constexpr double kOpenSeconds = 2 * kStepSeconds;

  static void PanelOnOff(engine::Node* panel, bool isOn, int child = 0);
};
