/*
 * Stores pictures by name in the current runtime's state; Find returns a pointer into that map, or
 * null.
 */
#include "engine/pictures.h"

#include "engine/runtime_state.h"

namespace engine {

bool Pictures::Put(const std::string& name, PixelPicture picture) {
  // Widening first avoids int overflow; 2 by 3 pixels need 24 bytes.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
    return false;
  State().pictures[name] = std::move(picture);
  return true;
}

const PixelPicture* Pictures::Find(const std::string& name) {
  const auto& pictures = State().pictures;
  const auto it = pictures.find(name);
  return it == pictures.end() ? nullptr : &it->second;
}

}  // namespace engine
