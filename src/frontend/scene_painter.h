#pragma once
// Draws the node tree of the loaded scenes with an SDL renderer, back to front in the engine's draw
// order: images (picture, colour, alpha, horizontal/vertical/radial fill, mirroring, rotation), labels
// in DejaVu Sans, characters in the pose of their animation, buttons pressed or disabled, and canvas
// groups fading whole panels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/math.h"
#include "frontend/canvas_view.h"
#include "frontend/fonts.h"
#include "frontend/picture_painter.h"
#include "frontend/sprite_catalogue.h"
#include "frontend/texture_cache.h"

namespace engine {
class Runtime;
class Node;
class Image;
class Label;
class Button;
}  // namespace engine

namespace frontend {

// A rectangle on screen: centre and size in pixels, turned counter-clockwise by `degrees`.
struct Placement {
  SDL_FPoint center{0, 0};
  float w = 0, h = 0;
  float degrees = 0;
  bool mirrored = false;
};

class ScenePainter {
 public:
  ScenePainter(SDL_Renderer* renderer, FontBook& fonts, SpriteCatalogue& catalogue);

  // Clears the target (bars black, canvas dark) and draws every node of the loaded scenes. When the
  // first thing drawn is an opaque picture covering the canvas (a floor), only the bars are cleared.
  // `pressed` is the button under a held pointer (drawn pressed); `seconds` (game time) drives the poses.
  void DrawScene(const engine::Runtime& runtime, const CanvasView& view, const engine::Button* pressed, double seconds);
  // Ends the frame for the texture cache.
  void EndFrame();

  // Building blocks, shared with the overlays.
  void DrawPicture(const std::string& sprite, const Placement& at, engine::Color color);
  void DrawText(const std::string& text, int pixelSize, bool bold, engine::Color color, const Placement& box,
                int align /*0 left, 1 centre, 2 right*/);

  TextureCache& cache() { return cache_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  void DrawNode(const engine::Node& node, const CanvasView& view, const engine::Button* pressed, double seconds);
  // `tint` is the button's and the canvas group's part; the image's own colour is applied inside.
  void DrawImage(const engine::Image& image, const engine::Node& node, Placement at, engine::Color tint,
                 double seconds);
  void DrawLabel(const engine::Label& label, const Placement& at, float alpha, float pixelScale);
  // `shapeColor`: a drawn shape painted in that colour instead of its own; `palette`: the colours of
  // vector art that names no palette of its own.
  SDL_Texture* PictureTexture(const std::string& sprite, int w, int h, const Pose* pose,
                              const Rgba* shapeColor = nullptr, const std::string& palette = {});
  void Blit(SDL_Texture* texture, const Placement& at, engine::Color color, float u0, float v0, float u1, float v1);
  void BlitRadial(SDL_Texture* texture, const Placement& at, engine::Color color, float amount, int origin,
                  bool clockwise);
  // Before the scene's first drawing: clears what `covered` (an opaque rectangle about to be drawn,
  // or nullptr) leaves showing.
  void ClearBeneath(const SDL_Rect* covered);
  // The size an image's picture is painted at: its exact drawn size while the size holds still from
  // one frame to the next, steps of about 4 % while it changes (a tween), so that a still picture is
  // copied pixel for pixel and a growing one reuses a few textures.
  std::pair<int, int> PaintedSize(uint64_t imageId, float w, float h);

  struct DrawnSize {
    float w = 0, h = 0;
    long frame = 0;
  };

  SDL_Renderer* renderer_;
  FontBook& fonts_;
  SpriteCatalogue& catalogue_;
  PicturePainter painter_;
  TextureCache cache_;
  std::unordered_map<uint64_t, DrawnSize> drawnSizes_;  // by image component id
  long frame_ = 0;
  bool clearPending_ = false;  // inside DrawScene, until the first drawing
  SDL_Rect canvas_{0, 0, 0, 0};
};

}  // namespace frontend
