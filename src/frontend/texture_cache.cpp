/*
 * Keeps painted textures by key and decides when they go. Get paints on a miss and stamps the
 * entry with the current frame number; EndFrame compares those stamps to pick what to drop and
 * then advances the number, so it has to run once per frame after drawing. Removal during the
 * cache's life goes through Drop, which keeps the byte total in step with the entries.
 */
#include "frontend/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace frontend {

// SDL frees a renderer's textures along with it, so the cache must be destroyed before its
// renderer.
TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

// Other formats count as not opaque, which only costs the faster copy. The scan stops at the first
// pixel whose alpha is below 255.
bool TextureCache::IsOpaque(SDL_Surface* surface) {
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  SDL_LockSurface(surface);
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

int TextureCache::QuantizeSize(float pixels) {
  const int px = std::max(1, static_cast<int>(std::lround(pixels)));
  if (px <= 24) return px;
  // The step grows with the size: at 100 pixels it is 4, so 101 becomes 100 and 102 becomes 104.
  // Up to 47 pixels the step is 1 and sizes stay exact.
  const int step = px / 24;
  return (px + step / 2) / step * step;
}

SDL_Texture* TextureCache::Get(const std::string& key, const std::function<SurfacePtr()>& paint) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SurfacePtr surface = paint();
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr;
  if (texture) {
    // Opaque pictures (floors, walls, plain rectangles) are copied without blending: much cheaper in
    // software. ScenePainter turns blending back on when it fades them.
    SDL_SetTextureBlendMode(texture, IsOpaque(surface.get()) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  const size_t bytes = surface ? static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4 : 0;
  // A failed painting is stored too, as a null texture of 0 bytes, so `paint` is not run again on
  // every frame that asks for it.
  entries_[key] = Entry{texture, frame_, bytes};
  bytes_ += bytes;
  return texture;
}

void TextureCache::Drop(std::unordered_map<std::string, Entry>::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  bytes_ -= it->second.bytes;
  entries_.erase(it);
}

void TextureCache::EndFrame(int maxIdleFrames) {
  if (bytes_ > kMaxBytes) {
    std::vector<std::unordered_map<std::string, Entry>::iterator> old;
    // Textures used in this frame are spared even if the total stays above the limit.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed < frame_) old.push_back(it);
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Erasing from an unordered_map leaves iterators to other entries valid, so the sorted list
    // can be worked through.
    for (size_t i = 0; i < old.size() && bytes_ > kMaxBytes; ++i) Drop(old[i]);
  }
  ++frame_;
  // The idle sweep runs on every 60th frame, so an entry last used in frame 0 outlives the sweep
  // at 180 and goes at 240.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    // Drop invalidates `it`, which is why the next position was taken first.
    if (frame_ - it->second.lastUsed > maxIdleFrames) Drop(it);
    it = next;
  }
}

}  // namespace frontend
