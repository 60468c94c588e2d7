#pragma once
// Motions the game's pictures share, built on tweens so they keep one timing model: a bounce, a pop, a
// fade in, and a picture's flight to a point.
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/tween.h"

namespace engine {

class Node;

// Up by `height` from the local position `rest` and back down to it, `halfSeconds` each way: one tween
// (it dies with the node; await it, or give it a completion call).
Tween Bounce(Node* node, Vector3 rest, float height, double halfSeconds);

// Grows from nothing to a little over its size and settles at its size, after `delay` seconds: a star
// or a badge popping in. Until then it is drawn at zero size.
void PopIn(Node* node, double delay);

// Fades the node and its children in from transparent over `seconds` (through its CanvasGroup, added
// when it has none). Killing the node's tweens leaves it where the fade got to.
Tween FadeIn(Node* node, double seconds);

// How a picture flies: it pops to each scale of `pops` in turn, flies to the point, then shrinks away.
struct Flight {
  struct Pop {
    float scale;
    double seconds;
  };
  std::vector<Pop> pops{{0.75f, 0.05}};
  std::function<void()> popped;  // runs when the first pop is done
  double flySeconds = 0.5;
  double vanishSeconds = 0.1;
};

// The flight of `piece` to the world point `end`: each step is a tween on the piece that starts when
// the one before completes, so the flight dies with the piece and ends where a killed step leaves it.
void FlyTo(Node* piece, Vector3 end, Flight flight = {});

}  // namespace engine
