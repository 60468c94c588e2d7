#include "frontend/texture_cache.h"

#include <algorithm>
#include <cmath>

namespace frontend {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

int TextureCache::QuantizeSize(float pixels) {
  const int px = std::max(1, static_cast<int>(std::lround(pixels)));
  if (px <= 24) return px;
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
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  entries_[key] = Entry{texture, frame_};
  return texture;
}

void TextureCache::EndFrame(int maxIdleFrames) {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > maxIdleFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace frontend
