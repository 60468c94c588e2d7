/*
 * Cycles the cake's picture index; an index without a picture still counts but leaves the image
 * unchanged.
 */
#include "game/kitchen/SetCakePieces.h"

#include "engine/ui.h"

void SetCakePieces::NextPiece() {
  current = current + 1 < maxPiece ? current + 1 : 0;
  if (Cake && current >= 0 && current < static_cast<int>(pieces.size())) Cake->sprite = pieces[current];
}
