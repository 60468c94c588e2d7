/*
 * Reveal converts the screen's width into the layer's local x, widens it by the overhang and turns
 * it into a range of piece indices, of which made_ lets each through once.
 */
#include "game/map/RevealStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/node.h"

void RevealStrip::Reveal() {
  if (!makePiece || made_.empty()) return;
  // The screen's stretch of the canvas, in the layer's own x.
  const float x = node()->position().x, scale = node()->lossyScale().x;
  if (scale == 0) return;
  // A negative scale swaps the two ends, hence the min and max below.
  const float a = (-engine::Screen::width / 2.0f - x) / scale, b = (engine::Screen::width / 2.0f - x) / scale;
  const float left = std::min(a, b) - overhang, right = std::max(a, b) + overhang;
  const int last = static_cast<int>(made_.size()) - 1;
  const int from = std::max(0, static_cast<int>(std::floor((left - firstLeft) / pieceWidth)));
  const int to = std::min(last, static_cast<int>(std::floor((right - firstLeft) / pieceWidth)));
  for (int i = from; i <= to; ++i) {
    if (made_[static_cast<size_t>(i)]) continue;
    // Marked before the call, so a nested Reveal cannot make the piece twice.
    made_[static_cast<size_t>(i)] = true;
    makePiece(i);
  }
}
