#pragma once
// Painting on software surfaces (32-bit ARGB, straight alpha): scaling emoji to the size they are
// drawn, compositing with a tint, and anti-aliased shapes. Pictures are painted once per drawn size
// and then cached as textures, so none of this runs per frame.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>

namespace frontend {

struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Rgba, Rgba) = default;
};

// Owns a surface.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A transparent surface of w x h (at least 1 x 1).
SurfacePtr NewSurface(int w, int h);
// Converts any surface to the ARGB format the painters use.
SurfacePtr ToArgb(SDL_Surface* source);
// Area-averaged scaling (sharp and alias-free when shrinking a 109 px emoji to 40 px).
SurfacePtr ScaleArea(SDL_Surface* source, int w, int h);

// Draws `src` over `dst` with its top-left at (x, y), colours multiplied by `tint` (alpha included).
void BlitOver(SDL_Surface* dst, SDL_Surface* src, int x, int y, Rgba tint = {});
// Scales `src` to fit a box (keeping its aspect), centred on (cx, cy), and draws it over `dst`.
void DrawFitted(SDL_Surface* dst, SDL_Surface* src, float cx, float cy, float boxW, float boxH, Rgba tint = {});

// Anti-aliased shapes. Coordinates are pixels of `dst`; `border` is drawn inside the shape's edge.
void FillRoundedRect(SDL_Surface* dst, float x, float y, float w, float h, float radius, Rgba fill, float border = 0,
                     Rgba borderColor = {});
void FillEllipse(SDL_Surface* dst, float cx, float cy, float rx, float ry, Rgba fill, float border = 0,
                 Rgba borderColor = {});
// Makes a rounded rectangle transparent again (cuts a frame's opening).
void ClearRoundedRect(SDL_Surface* dst, float x, float y, float w, float h, float radius);
// A thick line with round ends.
void FillCapsule(SDL_Surface* dst, float x0, float y0, float x1, float y1, float radius, Rgba fill);
void FillTriangle(SDL_Surface* dst, float x0, float y0, float x1, float y1, float x2, float y2, Rgba fill);
// A disc split into `segments` coloured wedges (the spin wheel), starting at the top, clockwise.
void FillWheel(SDL_Surface* dst, float cx, float cy, float radius, const Rgba* colors, int segments);
// Multiplies the colour of every pixel (a lighting or darkening pass).
void Darken(SDL_Surface* dst, float factor);

}  // namespace frontend
