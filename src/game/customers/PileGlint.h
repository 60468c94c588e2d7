#pragma once
// The glint on a payment pile that waits to be tapped: a sparkle beside the pile that swells, turns and
// fades in a loop while the pile shows, and is gone once it is collected. It runs in game time, so a
// pause or a shown ad holds it still. Between piles it sleeps: whatever lays the pile wakes it.
#include "engine/component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class PileGlint : public engine::Component {
 public:
  static constexpr double kPeriod = 1.2;  // seconds of one swell and fade

  engine::Image* pile = nullptr;  // the pile it follows
  engine::Node* sparkle = nullptr;

  void Update() override;

 private:
  // One frame of the sparkle's loop while the pile waits; hides the sparkle once it no longer does.
  void Glint(bool waiting);
};
