#pragma once
// The cut cake beside an endless cake source: each take shows the next piece picture, wrapping to 0.
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Image;
}

class SetCakePieces : public engine::Component {
 public:
  int maxPiece = 6;
  std::vector<std::string> pieces;  // pictures, one per piece state
  engine::Image* Cake = nullptr;
  int current = 0;

  // Advances to the next piece and shows it.
  void NextPiece();
};
