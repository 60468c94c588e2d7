#pragma once
// Pictures made while the game runs (a profile picture received from a service), kept by name for the
// run. An image shows one with the sprite name Pictures::SpriteName(name).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PixelPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
};

class Pictures {
 public:
  static constexpr const char* kSpritePrefix = "picture:";
  // Keeps the picture under `name`, replacing one of that name; a picture whose pixels do not match its
  // size is refused (false).
  static bool Put(const std::string& name, PixelPicture picture);
  static const PixelPicture* Find(const std::string& name);
  static std::string SpriteName(const std::string& name) { return kSpritePrefix + name; }
};

}  // namespace engine
