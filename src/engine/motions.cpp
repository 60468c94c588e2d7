#include "engine/motions.h"

#include "engine/node.h"

namespace engine {

Tween Bounce(Node* node, Vector3 rest, float height, double halfSeconds) {
  Tween bounce = Tween::Value(
      0, height, halfSeconds,
      [node, rest](float y) {
        node->localPosition = rest + Vector3{0, y, 0};
      },
      node);
  bounce.SetLoops(2, LoopType::Yoyo);
  return bounce;
}

Sequence FlyTo(Node* piece, Vector3 end, Flight flight) {
  for (size_t i = 0; i < flight.pops.size(); ++i) {
    const float s = flight.pops[i].scale;
    if (!co_await Tween::Scale(piece, {s, s, s}, flight.pops[i].seconds)) co_return;
    if (i == 0 && flight.popped) flight.popped();
  }
  if (!co_await Tween::Move(piece, end, flight.flySeconds)) co_return;
  co_await Tween::Scale(piece, {0, 0, 0}, flight.vanishSeconds);
}

}  // namespace engine
