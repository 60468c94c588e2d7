#pragma once
// Draws frames of the loaded scenes with SDL's software renderer into a surface: no window and no
// display needed. Screenshots, tests and the render benchmark use it; it keeps its texture cache
// between frames as the window does.
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/fonts.h"
#include "frontend/scene_painter.h"
#include "frontend/screen_overlay.h"
#include "frontend/sprite_catalogue.h"
#include "frontend/surface_art.h"

namespace engine {
class Runtime;
}

namespace frontend {

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height, OverlaySources overlay = {});
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
  ~OffscreenRenderer();

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Draws one frame; `seconds` (game time) drives the characters' motion. Returns the drawn surface.
  SDL_Surface* Render(const engine::Runtime& runtime, double seconds);
  SDL_Surface* surface() const { return target_.get(); }
  // Writes the last frame as PNG. False, with error(), when it cannot.
  bool SavePng(const std::filesystem::path& file);

 private:
  SurfacePtr target_;
  SDL_Renderer* renderer_ = nullptr;
  FontBook fonts_;
  SpriteCatalogue catalogue_;
  std::unique_ptr<ScenePainter> painter_;
  ScreenOverlay overlay_;
  std::string error_;
};

}  // namespace frontend
