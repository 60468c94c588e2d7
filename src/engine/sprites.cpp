#include "engine/sprites.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// Sizes are facts about the shipped pictures, the same for every runtime.
std::mutex g_mutex;
std::unordered_map<std::string, Vector2>& Table() {
  static std::unordered_map<std::string, Vector2> table;
  return table;
}
}  // namespace

void Sprites::SetNativeSize(const std::string& sprite, Vector2 size) {
  std::lock_guard lock(g_mutex);
  Table()[sprite] = size;
}

Vector2 Sprites::NativeSize(const std::string& sprite) {
  std::lock_guard lock(g_mutex);
  auto it = Table().find(sprite);
  return it == Table().end() ? Vector2{100, 100} : it->second;
}

}  // namespace engine
