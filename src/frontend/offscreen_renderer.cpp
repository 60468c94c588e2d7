/*
 * Draws scenes and overlay into a surface it owns, which can then be written out as PNG. When the
 * constructor fails there is no painter and Render returns null, so ok() is to be checked first.
 * Each Render draws over the surface that earlier calls returned.
 */
#include "frontend/offscreen_renderer.h"

#include <SDL2/SDL_image.h>

#include "engine/runtime.h"

namespace frontend {

OffscreenRenderer::OffscreenRenderer(int width, int height, OverlaySources overlay)
    : target_(NewSurface(width, height)), overlay_(overlay) {
  if (target_) renderer_ = SDL_CreateSoftwareRenderer(target_.get());
  if (!renderer_) {
    error_ = std::string("cannot start the software renderer: ") + SDL_GetError();
    return;
  }
  painter_ = std::make_unique<ScenePainter>(renderer_, fonts_, catalogue_);
}

// This body runs before the members are destroyed, so target_ still exists while the renderer
// drawing into it is taken down.
OffscreenRenderer::~OffscreenRenderer() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

SDL_Surface* OffscreenRenderer::Render(const engine::Runtime& runtime, double seconds) {
  if (!renderer_) return nullptr;
  const CanvasView view = CanvasView::Fit(target_->w, target_->h);
  painter_->DrawScene(runtime, view, nullptr, seconds);
  overlay_.Draw(*painter_, view);
  painter_->EndFrame();
  SDL_RenderPresent(renderer_);
  return target_.get();
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) {
  if (!target_) return false;
  if (IMG_SavePNG(target_.get(), file.string().c_str()) != 0) {
    error_ = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace frontend
