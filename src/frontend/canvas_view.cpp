/*
 * Converts between window pixels, with y down, and canvas units, with y up, using one scale and
 * offset set by Fit.
 */
#include "frontend/canvas_view.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"

namespace frontend {

namespace {
constexpr float kWidth = engine::Screen::width, kHeight = engine::Screen::height;
}

CanvasView CanvasView::Fit(int pixelWidth, int pixelHeight) {
  CanvasView v;
  v.pixelWidth = std::max(1, pixelWidth);
  v.pixelHeight = std::max(1, pixelHeight);
  // The smaller ratio fits both sides: at 1920 x 1200 the scale is 1 and top is 60.
  v.scale = std::min(v.pixelWidth / kWidth, v.pixelHeight / kHeight);
  v.left = (v.pixelWidth - kWidth * v.scale) / 2;
  v.top = (v.pixelHeight - kHeight * v.scale) / 2;
  return v;
}

SDL_FPoint CanvasView::ToPixels(engine::Vector2 canvas) const {
  return {left + (canvas.x + kWidth / 2) * scale, top + (kHeight / 2 - canvas.y) * scale};
}

// The inverse of ToPixels; a point on the bars lands beyond the canvas edges.
engine::Vector2 CanvasView::ToCanvas(float x, float y) const {
  return {(x - left) / scale - kWidth / 2, kHeight / 2 - (y - top) / scale};
}

bool CanvasView::InsideCanvas(float x, float y) const {
  // The right and bottom edges are outside: in that window y = 60 is inside and 1140 is not.
  return x >= left && y >= top && x < left + kWidth * scale && y < top + kHeight * scale;
}

SDL_Rect CanvasView::CanvasRect() const {
  return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
          static_cast<int>(std::lround(kWidth * scale)), static_cast<int>(std::lround(kHeight * scale))};
}

}  // namespace frontend
