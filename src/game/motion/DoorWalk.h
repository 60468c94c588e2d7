#pragma once
// Draws a customer walking through a doorway of the room on the way to its seat and back out, while
// play moves the figure straight from its start point: the drawn figure covers the same share of the
// way as the real one at every moment (same start, same arrival), so only the picture takes the
// detour. It sets the figure's draw offset and nothing that play reads.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Node;
}
class CustmersScript;

class DoorWalk : public engine::Component {
 public:
  struct Doorway {
    engine::Vector3 at;       // in the room
    engine::Vector3 outside;  // beyond the canvas edge
  };
  std::vector<Doorway> doors;

  // A walk between `seat` and the outside of `door`, through it; its legs' lengths are worked out once.
  struct Way {
    Way() = default;
    Way(const Doorway& door, engine::Vector3 seat, bool leaving);
    // The drawn point at `share` (0 to 1) of the way.
    engine::Vector3 At(float share) const;

    engine::Vector3 first, door, last;
    float toDoor = 0, fromDoor = 0;
  };
  // The doorway nearest the start point `outside`; between equally near ones, the one nearest `seat`.
  static const Doorway* NearestDoor(const std::vector<Doorway>& doors, engine::Vector3 outside, engine::Vector3 seat);

  // Between walks it sleeps; the figure's script wakes it when a walk starts.
  void Update() override;

 private:
  // The figure's script, looked up once; kept out of Update so that its usual frame stays a few checks.
  [[gnu::noinline]] const CustmersScript* FindScript();
  // One frame of a walk: the drawn point on the way.
  void Follow(const CustmersScript& script, engine::Node* figure, const engine::Node* parent);

  const CustmersScript* script_ = nullptr;    // the figure's own, on this node: it lives as long as this
  const engine::Node* walkParent_ = nullptr;  // the parent the current walk goes to; null between walks
  float walkLength_ = 0;
  bool leaving_ = false;
  bool seated_ = false;   // the last walk in reached its seat
  engine::Vector3 seat_;  // the seat of the current visit
  Way way_;
};
