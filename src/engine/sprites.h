#pragma once
// Picture sizes by name. The game asks for a picture's own size (Image::SetNativeSize); the front end's
// sprite catalogue registers the sizes of the pictures it draws. Unknown pictures are 100 x 100.
#include <string>

#include "engine/math.h"

namespace engine {

class Sprites {
 public:
  static void SetNativeSize(const std::string& sprite, Vector2 size);
  static Vector2 NativeSize(const std::string& sprite);
};

}  // namespace engine
