#pragma once
// A tappable place: a seat, a food source, a station, a storage spot, the bin or a counter space. Its
// button press queues it on the waiter. The item pictures of the place ripple when it is tapped or used.
#include <vector>

#include "engine/component.h"
#include "game/waiter/PointType.h"

namespace engine {
class Node;
}
class LocationScript;

class PointScript : public engine::Component {
 public:
  std::vector<LocationScript*> LocationPoints;  // at least one
  PointType pointType = PointType::Custmer;
  std::vector<engine::Node*> Item;  // pictures that ripple
  bool isInAnim = false;
  int anim = 1;  // ripple style 1 or 2

  // Ripples the item pictures one after the other; nothing without pictures or while one runs.
  void Ripple();

 private:
  void RippleNode(size_t k);
};
