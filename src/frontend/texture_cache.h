#pragma once
// Textures of painted pictures and texts, kept at the size they are drawn. Painting happens once per
// picture and size; entries that go unused for a while (a panel that closed, a size a tween passed
// through) are dropped, and past `kMaxBytes` of pixels the least recently used go first.
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "frontend/surface_art.h"

namespace frontend {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The texture under `key`, painted by `paint` when missing. nullptr when painting fails.
  SDL_Texture* Get(const std::string& key, const std::function<SurfacePtr()>& paint);
  static constexpr size_t kMaxBytes = size_t{48} << 20;

  // Marks the end of a frame; drops textures unused for `maxIdleFrames` frames, and the least recently
  // used ones not drawn in this frame while the pixels held exceed kMaxBytes.
  void EndFrame(int maxIdleFrames = 180);
  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

  // Drawn sizes are rounded to steps of about 4 %, so a picture growing in a tween reuses a few textures
  // instead of painting one per frame.
  static int QuantizeSize(float pixels);
  static bool IsOpaque(SDL_Surface* surface);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
    size_t bytes = 0;
  };
  void Drop(std::unordered_map<std::string, Entry>::iterator it);
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  long frame_ = 0;
  size_t bytes_ = 0;
};

}  // namespace frontend
