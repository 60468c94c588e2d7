/*
 * Turns a picture description into a new surface of the requested pixel size. Paint picks a
 * painter by kind, and that painter layers emoji glyphs, drawn shapes, vector art or run-time
 * pixels from back to front, so the order of the calls decides what covers what. Sizes and
 * positions are largely fractions of the surface, with minimum widths that keep thin lines visible
 * in small pictures. A missing glyph, food look, pixel picture or vector drawing shows as a "?"
 * tile instead of a gap. Glyphs are kept in the painter and shared by later pictures.
 */
#include "frontend/picture_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/pictures.h"
#include "frontend/vector_art.h"

namespace frontend {

namespace {

// Treats each channel as a fraction of 255, so white leaves the other colour as it is and the
// result is never brighter than either input. 200 times 100 gives 78, rounded down.
Rgba Multiply(Rgba a, Rgba b) {
  return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
          static_cast<uint8_t>(a.b * b.b / 255), static_cast<uint8_t>(a.a * b.a / 255)};
}

Rgba Shade(Rgba c, float factor) {
  // The clamp matters for factors above 1: 230 at 1.2 would be 276, which does not fit in a byte.
  // Alpha is left alone, so shading does not change how see-through a colour is.
  auto f = [&](uint8_t v) { return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * factor, 0.0f, 255.0f)); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

constexpr Rgba kBrowned{236, 178, 118, 255};
constexpr Rgba kCharred{84, 60, 48, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

Rgba LevelColor(int level) {
  switch (level) {
    case 1:
      return {205, 127, 50, 255};  // bronze
    case 2:
      return {176, 186, 198, 255};  // silver
    case 3:
      return {242, 192, 40, 255};  // gold
    default:
      return {160, 90, 210, 255};  // beyond gold
  }
}

}  // namespace

// The cache keeps ownership, so callers must not free the result. Adding more glyphs does not move
// the surfaces, so the pointer stays good for the painter's life. A null result is stored like any
// other, so a glyph that failed is not tried again.
SDL_Surface* PicturePainter::Glyph(std::string_view emoji) {
  const std::string key(emoji);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second.get();
  SurfacePtr rendered(fonts_.RenderEmoji(key));
  SurfacePtr argb = ToArgb(rendered.get());
  return glyphs_.emplace(key, std::move(argb)).first->second.get();
}

// cx and cy are the centre of a square box, while the placeholder wants its top left corner: a box
// of 40 centred on 50 starts at 30.
void PicturePainter::PaintEmoji(SDL_Surface* dst, std::string_view emoji, float cx, float cy, float box, Rgba tint) {
  if (SDL_Surface* glyph = Glyph(emoji)) {
    DrawFitted(dst, glyph, cx, cy, box, box, tint);
  } else {
    PaintPlaceholder(dst, cx - box / 2, cy - box / 2, box, box);  // no emoji font: still visible
  }
}

SurfacePtr PicturePainter::Paint(const PictureSpec& description, int w, int h, const Pose* pose) {
  SurfacePtr out = NewSurface(w, h);
  // The caller receives null when the surface cannot be made and has to check for it.
  if (!out) return out;
  const float fw = static_cast<float>(out->w), fh = static_cast<float>(out->h);
  switch (description.kind) {
    case PictureKind::Item:
      PaintItem(out.get(), description);
      break;
    case PictureKind::Character:
      PaintCharacter(out.get(), description, pose ? *pose : Pose{});
      break;
    case PictureKind::Shape:
      PaintShape(out.get(), description);
      break;
    case PictureKind::Icon: {
      // Leaves a margin of 3% on each side of the shorter dimension: a 100 pixel icon gets a 94
      // pixel emoji. The stroke of a crossed icon is drawn afterwards so that it lies on top.
      const float box = std::min(fw, fh) * 0.94f;
      PaintEmoji(out.get(), description.emoji, fw / 2, fh / 2, box, description.tint);
      if (description.crossed)
        FillCapsule(out.get(), fw * 0.2f, fh * 0.8f, fw * 0.8f, fh * 0.2f, std::max(1.5f, box * 0.06f),
                    {220, 40, 40, 255});
      break;
    }
    case PictureKind::Pixels:
      // A name of this kind has to start with kSpritePrefix, since that many characters are cut
      // off to get the key that Find looks up.
      PaintPixels(out.get(), description.name.substr(std::string_view(engine::Pictures::kSpritePrefix).size()));
      break;
    case PictureKind::Vector:
      PaintVector(out.get(), description);
      break;
    case PictureKind::Placeholder:
      PaintPlaceholder(out.get(), 0, 0, fw, fh);
      break;
  }
  return out;
}

void PicturePainter::PaintPixels(SDL_Surface* dst, const std::string& name) {
  const float w = static_cast<float>(dst->w), h = static_cast<float>(dst->h);
  const engine::PixelPicture* picture = engine::Pictures::Find(name);
  if (!picture) {
    PaintPlaceholder(dst, 0, 0, w, h);
    return;
  }
  // This surface borrows the picture's bytes without copying or freeing them, so the picture must
  // outlive it. The const_cast is only there for SDL's signature, as the pixels are just read.
  // Rows are packed at four bytes a pixel with no padding, in the byte order R, G, B, A.
  SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture->rgba.data()), picture->width,
                                                       picture->height, 32, picture->width * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
  SurfacePtr argb = source ? ToArgb(source.get()) : nullptr;
  if (!argb) {
    PaintPlaceholder(dst, 0, 0, w, h);
    return;
  }
  DrawFitted(dst, argb.get(), w / 2, h / 2, w, h);
}

void PicturePainter::PaintItem(SDL_Surface* dst, const PictureSpec& description) {
  const float w = static_cast<float>(dst->w), h = static_cast<float>(dst->h);
  const float s = std::min(w, h), cx = w / 2, cy = h / 2;
  const auto& pieces = description.pieces;
  if (pieces.size() == 1) {
    PaintPiece(dst, pieces[0], description.burned, cx, cy, s * 0.84f);
  } else {
    // A dish is served on a plate; its base (bread, bun, ...) lies at the bottom and the other pieces
    // sit on it, left to right.
    FillEllipse(dst, cx, cy + s * 0.3f, s * 0.46f, s * 0.15f, {255, 255, 255, 255}, std::max(1.0f, s * 0.02f),
                {190, 196, 204, 255});
    FillEllipse(dst, cx, cy + s * 0.3f, s * 0.3f, s * 0.09f, {238, 241, 244, 255});
    // The first piece marked as a base wins; when none is marked, piece 0 takes the bottom place.
    size_t base = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].look && pieces[i].look->isBase) {
        base = i;
        break;
      }
    }
    PaintPiece(dst, pieces[base], description.burned, cx, cy + s * 0.1f, s * 0.78f);
    const int toppings = static_cast<int>(pieces.size()) - 1;
    // Toppings shrink as their number grows, to 56%, 48% and then 42% of the shorter side, so that
    // they still fit side by side.
    const float size = toppings == 1 ? 0.56f * s : toppings == 2 ? 0.48f * s : 0.42f * s;
    int j = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i == base) continue;
      // t runs from 0 at the left to 1 at the right. A lone topping takes 0.5, which centres it
      // and avoids dividing by zero. With s = 100 and three toppings of size 42, the centres lie
      // at cx - 27.55, cx and cx + 27.55.
      const float t = toppings == 1 ? 0.5f : static_cast<float>(j) / static_cast<float>(toppings - 1);
      const float x = cx + (t - 0.5f) * (s - size) * 0.95f;
      // From three toppings on, every second one is raised by 8% of s, so more of each stays
      // visible where neighbours overlap.
      const float y = cy - s * 0.12f - (toppings > 2 && j % 2 == 1 ? s * 0.08f : 0.0f);
      PaintPiece(dst, pieces[i], description.burned, x, y, size);
      ++j;
    }
  }
  // Drawn after all the pieces so that the smoke and the thin dark haze lie over the whole dish.
  if (description.burned) {
    PaintEmoji(dst, "💨", cx + s * 0.26f, cy - s * 0.3f, s * 0.42f, {150, 150, 150, 255});
    FillEllipse(dst, cx, cy - s * 0.1f, s * 0.34f, s * 0.22f, {70, 70, 70, 60});
  }
}

void PicturePainter::PaintPiece(SDL_Surface* dst, const ItemPiece& piece, bool dishBurned, float cx, float cy,
                                float size) {
  if (!piece.look) {
    PaintPlaceholder(dst, cx - size * 0.4f, cy - size * 0.4f, size * 0.8f, size * 0.8f);
    return;
  }
  const FoodLook& look = *piece.look;
  const bool ownCookedPicture = piece.cooked && !look.cookedEmoji.empty();
  Rgba tint = look.tint;
  // Browning stands in for a cooked picture, so food that has its own is not tinted for being
  // cooked. Charring multiplies on top of it: a red channel of 255 becomes 236 when cooked and 77
  // when burned as well.
  if (piece.cooked && !ownCookedPicture) tint = Multiply(tint, kBrowned);
  const bool burned = piece.burned || dishBurned;
  if (burned) tint = Multiply(tint, kCharred);
  PaintEmoji(dst, ownCookedPicture ? look.cookedEmoji : look.emoji, cx, cy, size, tint);
  // The accent does not take the food's own tint; it keeps its colours unless the piece is burned.
  if (!look.accent.empty())
    PaintEmoji(dst, look.accent, cx + size * 0.3f, cy + size * 0.28f, size * 0.42f, burned ? kCharred : kWhite);
  // Marks food whose cooked state would otherwise show only in the tint. Burned food gets smoke
  // instead.
  if (piece.cooked && !ownCookedPicture && !burned)
    PaintEmoji(dst, "♨️", cx - size * 0.32f, cy - size * 0.32f, size * 0.36f);
  // A dish that is burned as a whole gets a single puff from PaintItem, so its pieces add none of
  // their own.
  if (piece.burned && !dishBurned)
    PaintEmoji(dst, "💨", cx + size * 0.3f, cy - size * 0.32f, size * 0.4f, {150, 150, 150, 255});
  if (piece.level > 0)
    PaintLevelBadge(dst, piece.level, cx + size * 0.36f, cy + size * 0.34f, std::max(5.0f, size * 0.17f));
}

void PicturePainter::PaintLevelBadge(SDL_Surface* dst, int level, float cx, float cy, float radius) {
  FillEllipse(dst, cx, cy, radius, radius, LevelColor(level), std::max(1.0f, radius * 0.16f), {255, 255, 255, 255});
  PaintCenteredText(dst, std::to_string(level), cx, cy, radius * 1.5f, {35, 28, 20, 255});
}

void PicturePainter::PaintCharacter(SDL_Surface* dst, const PictureSpec& description, const Pose& pose) {
  const float w = static_cast<float>(dst->w), h = static_cast<float>(dst->h);
  // The body is a square limited by the width or by 80% of the height, and its lower edge sits at
  // 92% of the height whichever limit applies. On a 100 x 200 surface the body is 100 and its
  // centre is at y = 134.
  const float body = std::min(w, h * 0.8f);
  FillEllipse(dst, w / 2, h * 0.93f, body * 0.36f, h * 0.05f, {0, 0, 0, 60});  // ground shadow
  const float bodyY = h * 0.92f - body / 2;
  PaintEmoji(dst, description.emoji, w / 2, bodyY, body, pose.tint);
  const float hand = body * 0.32f;
  if (pose.hands == Hands::Left || pose.hands == Hands::Both)
    PaintEmoji(dst, "✋", w / 2 - body * 0.42f, bodyY - body * 0.05f, hand);
  if (pose.hands == Hands::Right || pose.hands == Hands::Both)
    PaintEmoji(dst, "🤚", w / 2 + body * 0.42f, bodyY - body * 0.05f, hand);
  if (!pose.badge.empty()) PaintEmoji(dst, pose.badge, w / 2 + body * 0.36f, bodyY - body * 0.4f, body * 0.34f);
}

void PicturePainter::PaintShape(SDL_Surface* dst, const PictureSpec& description) {
  const float w = static_cast<float>(dst->w), h = static_cast<float>(dst->h), m = std::min(w, h);
  const Rgba c = description.color;
  const Rgba edge = Shade(c, 0.6f);
  switch (description.shape) {
    case Shape::Panel: {
      const float border = std::max(2.0f, m * 0.025f);
      FillRoundedRect(dst, 0, 0, w, h, m * 0.08f, c, border, edge);
      FillRoundedRect(dst, border * 2, border * 2, w - border * 4, std::max(1.0f, h * 0.1f), m * 0.05f,
                      {255, 255, 255, 50});
      break;
    }
    case Shape::Button: {
      const float border = std::max(2.0f, m * 0.05f);
      FillRoundedRect(dst, 0, 0, w, h, m * 0.3f, c, border, edge);
      FillRoundedRect(dst, border * 1.5f, border * 1.5f, w - border * 3, h * 0.4f, m * 0.2f, {255, 255, 255, 70});
      FillRoundedRect(dst, border, h * 0.78f, w - border * 2, h * 0.22f - border, m * 0.2f, {0, 0, 0, 40});
      break;
    }
    case Shape::Bar:
      FillRoundedRect(dst, 0, 0, w, h, h / 2, c, std::max(1.0f, h * 0.08f), Shade(c, 0.7f));
      break;
    case Shape::Circle:
      FillEllipse(dst, w / 2, h / 2, w / 2, h / 2, c);
      break;
    case Shape::Rect:
      // SDL_FillRect writes the colour without blending, so a see-through c is stored with its
      // alpha.
      SDL_FillRect(dst, nullptr, SDL_MapRGBA(dst->format, c.r, c.g, c.b, c.a));
      break;
    case Shape::Frame: {
      const float border = std::max(2.0f, m * 0.05f);
      FillRoundedRect(dst, 0, 0, w, h, m * 0.1f, c);
      // Cuts the middle out of the filled shape, leaving it transparent. The inner radius is
      // smaller by the border so that the band keeps its width around the corners: for m = 100 the
      // border is 5, the outer radius 10 and the inner one 5.
      ClearRoundedRect(dst, border, border, w - border * 2, h - border * 2, m * 0.1f - border);
      break;
    }
    case Shape::Bubble: {
      const float tail = h * 0.18f;
      // The order makes tail and bubble look like one outline. The dark tail goes first, the body
      // covers its top, and the smaller light triangle then paints over the body's lower border
      // where the two join.
      FillTriangle(dst, w * 0.16f, h - tail - 2, w * 0.34f, h - tail - 2, w * 0.1f, h, Shade(c, 0.75f));
      FillRoundedRect(dst, 0, 0, w, h - tail, m * 0.18f, c, std::max(2.0f, m * 0.02f), Shade(c, 0.75f));
      FillTriangle(dst, w * 0.18f, h - tail - 4, w * 0.32f, h - tail - 4, w * 0.12f, h - 3, c);
      break;
    }
    case Shape::Wheel: {
      const Rgba segments[8] = {{232, 76, 61, 255},  {241, 196, 15, 255}, {46, 204, 113, 255}, {52, 152, 219, 255},
                                {155, 89, 182, 255}, {230, 126, 34, 255}, {26, 188, 156, 255}, {236, 112, 160, 255}};
      const float r = m / 2;
      FillEllipse(dst, w / 2, h / 2, r, r, {240, 190, 40, 255});
      // Drawn at 90% of the radius so that the gold disc underneath remains visible as a rim. The
      // hub comes last and covers the point where the segments meet.
      FillWheel(dst, w / 2, h / 2, r * 0.9f, segments, 8);
      FillEllipse(dst, w / 2, h / 2, r * 0.14f, r * 0.14f, {255, 255, 255, 255}, std::max(1.0f, r * 0.03f),
                  {180, 140, 30, 255});
      break;
    }
    case Shape::Sunburst: {
      Rgba rays[16];
      // Strong and faint rays take turns. The count must be even, or two equal rays would meet
      // where the circle closes.
      for (int i = 0; i < 16; ++i) rays[i] = i % 2 == 0 ? Rgba{c.r, c.g, c.b, 150} : Rgba{c.r, c.g, c.b, 40};
      FillWheel(dst, w / 2, h / 2, m / 2, rays, 16);
      break;
    }
    case Shape::Stove: {
      FillRoundedRect(dst, 0, 0, w, h, m * 0.1f, c, std::max(2.0f, m * 0.03f), Shade(c, 0.6f));
      for (float x : {w * 0.3f, w * 0.7f}) {
        FillEllipse(dst, x, h * 0.45f, w * 0.16f, h * 0.26f, {40, 36, 40, 255}, std::max(2.0f, m * 0.04f),
                    {200, 70, 50, 255});
      }
      for (float x : {w * 0.2f, w * 0.4f, w * 0.6f, w * 0.8f})
        FillEllipse(dst, x, h * 0.86f, m * 0.04f, m * 0.04f, {200, 200, 200, 255});
      break;
    }
    case Shape::Counter:
      FillRoundedRect(dst, 0, 0, w, h, m * 0.06f, c, std::max(2.0f, m * 0.03f), Shade(c, 0.6f));
      FillRoundedRect(dst, 0, 0, w, h * 0.25f, m * 0.06f, Shade(c, 1.2f));
      break;
    case Shape::Table:
      FillEllipse(dst, w / 2, h / 2, w / 2, h / 2, c, std::max(2.0f, m * 0.04f), Shade(c, 0.6f));
      break;
    case Shape::Tray:
      FillRoundedRect(dst, 0, 0, w, h, m * 0.2f, c, std::max(2.0f, m * 0.05f), Shade(c, 0.7f));
      break;
    case Shape::Board:
      FillRoundedRect(dst, 0, 0, w, h, m * 0.15f, c, std::max(2.0f, m * 0.03f), Shade(c, 0.7f));
      FillEllipse(dst, w * 0.88f, h / 2, m * 0.06f, m * 0.06f, Shade(c, 0.6f));
      break;
    case Shape::Floor: {
      const int columns = 12;
      const float tile = w / columns;
      SDL_FillRect(dst, nullptr, SDL_MapRGBA(dst->format, c.r, c.g, c.b, 255));
      const Rgba other = Shade(c, 0.9f);
      for (int ty = 0; static_cast<float>(ty) * tile < h; ++ty)
        for (int tx = ty % 2; tx < columns; tx += 2) {
          // Positions are cut to whole pixels, so each tile is made up to a pixel larger to close
          // the gaps. At w = 100 a tile is 8.33: column 1 starts at 8 and is 9 wide, and column 2
          // starts at 16.
          SDL_Rect r{static_cast<int>(static_cast<float>(tx) * tile), static_cast<int>(static_cast<float>(ty) * tile),
                     static_cast<int>(tile + 1), static_cast<int>(tile + 1)};
          SDL_FillRect(dst, &r, SDL_MapRGBA(dst->format, other.r, other.g, other.b, 255));
        }
      break;
    }
    case Shape::Wall: {
      SDL_FillRect(dst, nullptr, SDL_MapRGBA(dst->format, c.r, c.g, c.b, 255));
      const Rgba base = Shade(c, 0.65f);
      // The extra pixel makes up for rounding down: at h = 90 the strip starts at 79 and is 11
      // high, which reaches the bottom edge exactly.
      SDL_Rect r{0, static_cast<int>(h * 0.88f), static_cast<int>(w), static_cast<int>(h * 0.12f + 1)};
      SDL_FillRect(dst, &r, SDL_MapRGBA(dst->format, base.r, base.g, base.b, 255));
      break;
    }
  }
}

void PicturePainter::PaintVector(SDL_Surface* dst, const PictureSpec& description) {
  const float w = static_cast<float>(dst->w), h = static_cast<float>(dst->h);
  // Rendered at the exact size of the target, so it is laid on at the corner without scaling.
  SurfacePtr art = VectorArt::Shared().Render(description.art, description.palette, dst->w, dst->h);
  if (!art) {
    PaintPlaceholder(dst, 0, 0, w, h);
    return;
  }
  BlitOver(dst, art.get(), 0, 0);
  // The upgrade level in the top right corner, where it stays clear of what the place holds.
  if (description.level > 0) {
    // 13% of the shorter side, held between 7 and 22 so that the number is readable on small
    // pictures and modest on large ones: 100 pixels give 13, 400 give 22. The centre sits radius +
    // 2 from both edges, leaving a gap of 2 pixels.
    const float radius = std::clamp(std::min(w, h) * 0.13f, 7.0f, 22.0f);
    PaintLevelBadge(dst, description.level, w - radius - 2, radius + 2, radius);
  }
}

// Unlike the emoji and badge painters, this takes the top left corner. If the text cannot be
// rendered, the coloured tile still shows without its "?".
void PicturePainter::PaintPlaceholder(SDL_Surface* dst, float x, float y, float w, float h) {
  const float m = std::min(w, h);
  FillRoundedRect(dst, x, y, w, h, m * 0.12f, {236, 0, 140, 255}, std::max(1.5f, m * 0.06f), {30, 0, 20, 255});
  PaintCenteredText(dst, "?", x + w / 2, y + h / 2, m * 0.7f, {255, 255, 255, 255});
}

void PicturePainter::PaintCenteredText(SDL_Surface* dst, const std::string& text, float cx, float cy, float height,
                                       Rgba color) {
  // Very small badges would round down to an unusable font size, so 4 pixels is the least asked
  // for.
  const int px = std::max(4, static_cast<int>(std::lround(height)));
  SurfacePtr rendered(fonts_.RenderText(text, px, true, 0, 0));
  if (!rendered) return;
  BlitOver(dst, rendered.get(), static_cast<int>(std::lround(cx - static_cast<float>(rendered->w) / 2.0f)),
           static_cast<int>(std::lround(cy - static_cast<float>(rendered->h) / 2.0f)), color);
}

}  // namespace frontend
