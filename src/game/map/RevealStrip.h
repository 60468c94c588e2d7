#pragma once
// Makes the pieces of a wide layer that scrolls sideways the first time each comes into view, so that a
// visit to the map builds, hit-tests and tears down only what the player has looked at. The layer is cut
// into pieces of equal width along its local x; piece i covers [firstLeft + i w, firstLeft + (i + 1) w] and
// its pictures reach at most `overhang` beyond that either side. A piece once made stays.
//
// Whoever moves the layer calls Reveal() afterwards (the map's drag and scroll bar do).
#include <functional>
#include <vector>

#include "engine/component.h"

class RevealStrip : public engine::Component {
 public:
  float firstLeft = 0;
  float pieceWidth = 1;
  float overhang = 0;
  std::function<void(int piece)> makePiece;

  void SetPieceCount(int count) { made_.assign(static_cast<size_t>(count), false); }
  // Makes every piece not made yet that the screen shows where the layer is now.
  void Reveal();

 private:
  std::vector<bool> made_;
};
