#pragma once
// Paints a catalogue picture at the pixel size it is drawn: emoji scaled from the 109 px glyphs, dishes
// layered, cooked/burned/level looks, character poses, drawn shapes and the placeholder.
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/fonts.h"
#include "frontend/poses.h"
#include "frontend/sprite_catalogue.h"
#include "frontend/surface_art.h"

namespace frontend {

class PicturePainter {
 public:
  explicit PicturePainter(FontBook& fonts) : fonts_(fonts) {}

  // A w x h picture; `pose` applies to characters only.
  SurfacePtr Paint(const PictureSpec& description, int w, int h, const Pose* pose = nullptr);

 private:
  SDL_Surface* Glyph(std::string_view emoji);  // the emoji at 109 px, kept for later sizes
  void PaintEmoji(SDL_Surface* dst, std::string_view emoji, float cx, float cy, float box, Rgba tint = {});
  void PaintItem(SDL_Surface* dst, const PictureSpec& description);
  // A picture made at run time, fitted to the surface (a placeholder while it is unknown).
  void PaintPixels(SDL_Surface* dst, const std::string& name);
  void PaintPiece(SDL_Surface* dst, const ItemPiece& piece, bool dishBurned, float cx, float cy, float size);
  void PaintLevelBadge(SDL_Surface* dst, int level, float cx, float cy, float radius);
  void PaintCharacter(SDL_Surface* dst, const PictureSpec& description, const Pose& pose);
  void PaintShape(SDL_Surface* dst, const PictureSpec& description);
  void PaintVector(SDL_Surface* dst, const PictureSpec& description);
  void PaintPlaceholder(SDL_Surface* dst, float x, float y, float w, float h);
  void PaintCenteredText(SDL_Surface* dst, const std::string& text, float cx, float cy, float height, Rgba color);

  FontBook& fonts_;
  std::unordered_map<std::string, SurfacePtr> glyphs_;
};

}  // namespace frontend
