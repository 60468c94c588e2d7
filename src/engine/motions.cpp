/*
 * Builds each motion from tweens that write into a node or its CanvasGroup. Longer motions chain
 * through completion callbacks, each starting the next tween, so killing one ends the chain.
 */
#include "engine/motions.h"

#include <memory>
#include <utility>

#include "engine/node.h"
#include "engine/ui.h"

namespace engine {

Tween Bounce(Node* node, Vector3 rest, float height, double halfSeconds) {
  Tween bounce = Tween::Value(
      0, height, halfSeconds,
      [node, rest](float y) {
        node->localPosition = rest + Vector3{0, y, 0};
      },
      node);
  // The second loop plays the first backwards, so the whole bounce takes twice halfSeconds.
  bounce.SetLoops(2, LoopType::Yoyo);
  return bounce;
}

void PopIn(Node* node, double delay) {
  node->localScale = {0, 0, 0};
  Tween::Scale(node, {1.2f, 1.2f, 1.2f}, 0.18).SetDelay(delay).SetEase(Ease::OutQuad).OnComplete([node] {
    Tween::Scale(node, Vector3::one(), 0.12);
  });
}

Tween FadeIn(Node* node, double seconds) {
  auto* group = node->GetComponent<CanvasGroup>();
  if (!group) group = node->AddComponent<CanvasGroup>();
  // Set at once, so the node is already transparent before the tween's first update.
  group->alpha = 0;
  return Tween::Value(
      0, 1, seconds, [group](float alpha) { group->alpha = alpha; }, node);
}

namespace {

// Step `step` of a flight: its pops, then the flight, then the shrink.
void FlightStep(Node* piece, Vector3 end, const std::shared_ptr<const Flight>& flight, size_t step) {
  // With the default single pop, step 0 pops, step 1 flies and step 2 shrinks. The callbacks share
  // one Flight, which keeps it alive between steps. With no pops, step 0 is the flight and
  // `popped` does not run.
  const size_t pops = flight->pops.size();
  if (step < pops) {
    const float s = flight->pops[step].scale;
    Tween::Scale(piece, {s, s, s}, flight->pops[step].seconds).OnComplete([piece, end, flight, step] {
      if (step == 0 && flight->popped) flight->popped();
      FlightStep(piece, end, flight, step + 1);
    });
  } else if (step == pops) {
    Tween::Move(piece, end, flight->flySeconds).OnComplete([piece, end, flight, step] {
      FlightStep(piece, end, flight, step + 1);
    });
  } else {
    Tween::Scale(piece, {0, 0, 0}, flight->vanishSeconds);
  }
}

}  // namespace

void FlyTo(Node* piece, Vector3 end, Flight flight) {
  FlightStep(piece, end, std::make_shared<const Flight>(std::move(flight)), 0);
}

}  // namespace engine
