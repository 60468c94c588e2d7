#pragma once
// A picture of an upgradeable item that changes with the owned level.
#include <string>
#include <vector>

namespace engine {
class Image;
}

struct ImagestoUpdate {
  std::vector<std::string> updateSprites;  // one per owned level, index level - 1
  engine::Image* ItemImage = nullptr;
};
