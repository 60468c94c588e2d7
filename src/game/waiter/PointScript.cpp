/*
 * Bounces a place's item pictures in turn, each step scheduling the next with a short delay.
 * isInAnim is set at the start and cleared when the last picture has landed, so a new ripple is
 * refused meanwhile.
 */
#include "game/waiter/PointScript.h"

#include <string>

#include "engine/motions.h"
#include "engine/node.h"

namespace {
constexpr const char* kRipple = "ripple";

constexpr double kRippleHalf = 0.4;
constexpr float kStyle1Height = 20;
constexpr double kStyle1Stagger = 0.1;
constexpr double kStyle2Stagger = 0.0001;
}  // namespace

void PointScript::Ripple() {
  if (Item.empty() || isInAnim) return;
  isInAnim = true;
  RippleNode(0);
}

void PointScript::RippleNode(size_t k) {
  engine::Node* n = Item[k];
  const bool last = k + 1 == Item.size();
  // Style 2 bounces higher with each picture: 10, 15, 20.
  const float height = anim == 2 ? 5.0f * static_cast<float>(k) + 10.0f : kStyle1Height;
  if (n) {
    const engine::Vector3 rest = n->localPosition;
    engine::Bounce(n, rest, height, kRippleHalf).OnComplete([this, last] {
      if (last) isInAnim = false;
    });
  } else if (last) {
    // An empty last slot has no bounce to clear the flag, and without this the place would never
    // ripple again.
    isInAnim = false;
  }
  if (!last)
    Invoke(
        kRipple + std::to_string(k + 1), [this, k] { RippleNode(k + 1); }, anim == 2 ? kStyle2Stagger : kStyle1Stagger);
}
