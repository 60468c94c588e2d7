/*
 * Reads pixels back from drawn surfaces, compares them with an expected colour, and places
 * pictures in test scenes. The region count is built on the single-pixel read and the tolerance
 * comparison, so all colour checks share one idea of a match.
 */
#include "frontend_test_support.h"

#include <cstdlib>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace frontend_test {

// Rows are found through the pitch, since a row may be padded beyond its pixels. Coordinates are
// not checked: x and y must lie inside the surface.
frontend::Rgba PixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 pixel = 0;
  SDL_LockSurface(surface);
  const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
  SDL_memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  SDL_UnlockSurface(surface);
  frontend::Rgba c;
  SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Alpha is left out of the comparison. The tolerance is inclusive and applies per channel: with
// 24, a red of 100 matches 124 but not 125.
bool Near(frontend::Rgba a, frontend::Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The right and bottom edges are exclusive, and an empty rectangle gives 0. The rectangle is not
// clipped, so it must lie within the surface.
int CountDiffering(SDL_Surface* surface, SDL_Rect rect, frontend::Rgba color, int tolerance) {
  int count = 0;
  for (int y = rect.y; y < rect.y + rect.h; ++y)
    for (int x = rect.x; x < rect.x + rect.w; ++x)
      if (!Near(PixelAt(surface, x, y), color, tolerance)) ++count;
  return count;
}

// The sprite name also becomes the node's name, so two images of one sprite under the same parent
// share a path. The position is local to the parent.
engine::Node* AddImage(engine::Scene& scene, engine::Node* parent, const std::string& sprite, engine::Vector2 at,
                       engine::Vector2 size, engine::Color color) {
  engine::Node* node = scene.CreateNode(sprite, parent);
  node->localPosition = {at.x, at.y, 0};
  node->size = size;
  auto* image = node->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  return node;
}

}  // namespace frontend_test
