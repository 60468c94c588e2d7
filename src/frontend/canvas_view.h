#pragma once
// Where the 1920 x 1080 design canvas (origin at the centre, y up) lands in a window of any size:
// scaled to fit and centred, with bars on the sides that do not match.
#include <SDL2/SDL_rect.h>

#include "engine/math.h"

namespace frontend {

struct CanvasView {
  int pixelWidth = 1920, pixelHeight = 1080;
  float scale = 1;          // pixels per canvas unit
  float left = 0, top = 0;  // pixel position of the canvas's top-left corner

  static CanvasView Fit(int pixelWidth, int pixelHeight);

  SDL_FPoint ToPixels(engine::Vector2 canvas) const;
  engine::Vector2 ToCanvas(float x, float y) const;
  bool InsideCanvas(float x, float y) const;
  SDL_Rect CanvasRect() const;  // the canvas area in pixels
};

}  // namespace frontend
