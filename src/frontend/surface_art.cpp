/*
 * Paints shapes and pictures pixel by pixel on ARGB8888 surfaces. A shape such as the capsule
 * measures the signed distance from a pixel centre to its outline, Coverage turns that into a
 * share of the pixel, and Paint walks the clipped box and passes touched pixels to BlendPixel. The
 * wheel and the cut-out run their own loops over the same kind of box. DrawFitted chains ScaleArea
 * and BlitOver, which convert a source in another format. Destinations are not converted, so they
 * must be ARGB8888 already.
 */
#include "frontend/surface_art.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

constexpr float kPi = 3.14159265358979f;

// The pitch counts bytes and can be larger than 4 * w, so the row offset is added to a byte
// pointer before the cast to pixels.
uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// Inverse of Pack: 0x80FF0000 gives a = 128, r = 255, g = b = 0. The shifts work on the pixel's
// value, so byte order in memory does not matter.
Rgba Unpack(uint32_t p) {
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          static_cast<uint8_t>(p >> 24)};
}

uint32_t Pack(Rgba c) {
  return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}

// Straight-alpha "source over destination" with the source's alpha scaled by `coverage`.
void BlendPixel(uint32_t& dst, Rgba src, float coverage) {
  if (src.a == 255 && coverage == 1.0f) {  // an opaque pixel fully covered: the blend below gives src
    dst = Pack(src);
    return;
  }
  // From here alphas are fractions: `sa` is the source's share, `da` the destination's and `oa`
  // the result's. Half-transparent red (alpha 128) over opaque blue has sa = 0.502 and oa = 1,
  // which gives r = 128, b = 127.
  const float sa = static_cast<float>(src.a) / 255.0f * coverage;
  if (sa <= 0.0f) return;
  const Rgba d = Unpack(dst);
  if (d.a == 0) {  // over nothing the blend below keeps the source's colour and its scaled alpha
    dst = Pack({src.r, src.g, src.b, static_cast<uint8_t>(std::lround(sa * 255))});
    return;
  }
  const float da = static_cast<float>(d.a) / 255.0f;
  const float oa = sa + da * (1 - sa);
  if (oa <= 0.0f) return;
  // Colours are stored unmultiplied, so each is weighted by its alpha and the sum is divided by
  // `oa`. The clamp comes before the added half: 255.5 still truncates to 255, while anything from
  // 256 up would not fit the byte.
  auto mix = [&](uint8_t s, uint8_t dd) {
    // The painters' rounding (add a half, truncate), kept so pictures stay the same.
    // NOLINTBEGIN(bugprone-incorrect-roundings)
    return static_cast<uint8_t>(
        std::clamp((static_cast<float>(s) * sa + static_cast<float>(dd) * da * (1 - sa)) / oa, 0.0f, 255.0f) + 0.5f);
    // NOLINTEND(bugprone-incorrect-roundings)
  };
  dst = Pack({mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))});
}

// Paints `fill` where `coverage(x, y)` (0..1, for the pixel centre) says, over the clipped box.
template <class Coverage>
void Paint(SDL_Surface* dst, float x0, float y0, float x1, float y1, Rgba fill, Coverage coverage) {
  // Rounds the box outwards to whole pixels and cuts it to the surface, so shapes may lie partly
  // or wholly outside; an empty range just skips the loops. The box must hold every pixel the
  // coverage function can touch, as nothing beyond it is visited.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(dst->w, static_cast<int>(std::ceil(x1))),
            iy1 = std::min(dst->h, static_cast<int>(std::ceil(y1)));
  SDL_LockSurface(dst);
  for (int y = iy0; y < iy1; ++y) {
    uint32_t* row = Row(dst, y);
    for (int x = ix0; x < ix1; ++x) {
      // Pixel (3, 2) is sampled at its centre, (3.5, 2.5), which is why shape coordinates name
      // pixel corners.
      const float c = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (c > 0) BlendPixel(row[x], fill, std::min(c, 1.0f));
    }
  }
  SDL_UnlockSurface(dst);
}

// Signed distance to a rounded rectangle (negative inside).
float RoundedRectDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
  // `qx` and `qy` measure how far the point lies beyond the inner box that remains once the corner
  // radius is taken off each side. With hw = 10, hh = 5, r = 2, a point 10 to the right of the
  // centre has qx = 2, qy = -3 and distance 2 + 0 - 2 = 0, on the edge; the centre itself gives 0
  // - 3 - 2 = -5.
  const float qx = std::abs(px - cx) - (hw - r), qy = std::abs(py - cy) - (hh - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Approximate signed distance to an ellipse, good enough for one pixel of anti-aliasing.
float EllipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
  // `k` is 1 on the outline, below 1 inside and above 1 outside. Dividing by the gradient turns
  // that ratio into pixels; when rx equals ry the result is exactly the distance to a circle.
  const float nx = (px - cx) / rx, ny = (py - cy) / ry;
  const float k = std::sqrt(nx * nx + ny * ny);
  const float gx = nx / rx, gy = ny / ry;
  const float grad = std::sqrt(gx * gx + gy * gy);
  // At the very centre the gradient is zero and the quotient undefined, so the shorter radius
  // stands in as the depth.
  return grad > 0 ? (k - 1) * k / grad : -std::min(rx, ry);
}

float Coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

// Null when SDL cannot create the surface. Painters rely on the zero fill: ScaleArea leaves the
// pixels it skips as they are.
SurfacePtr NewSurface(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
  if (s) SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

// The result is a new surface even when the format already matches; the caller keeps ownership of
// `source`. Null in or a failed conversion gives null out.
SurfacePtr ToArgb(SDL_Surface* source) {
  if (!source) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
}

// Each output pixel averages the source rectangle that maps onto it. Going from 109 to 40 pixels,
// sx is 2.725, so output column 1 spans 2.725 to 5.45 and takes source columns 2 to 5 with weights
// 0.275, 1, 1 and 0.45. When enlarging, the span is narrower than a source pixel, so most of the
// picture is repeated pixels with no smoothing.
SurfacePtr ScaleArea(SDL_Surface* source, int w, int h) {
  SurfacePtr src = ToArgb(source);
  SurfacePtr out = NewSurface(w, h);
  // With no usable source the caller gets the blank surface, or null if that could not be made
  // either.
  if (!src || !out) return out;
  // NewSurface raises sizes below 1, so the real size is read back before dividing by it.
  w = out->w;
  h = out->h;
  const float sx = static_cast<float>(src->w) / static_cast<float>(w),
              sy = static_cast<float>(src->h) / static_cast<float>(h);
  SDL_LockSurface(src.get());
  SDL_LockSurface(out.get());
  for (int y = 0; y < h; ++y) {
    const float fy0 = static_cast<float>(y) * sy, fy1 = static_cast<float>(y + 1) * sy;
    uint32_t* outRow = Row(out.get(), y);
    for (int x = 0; x < w; ++x) {
      const float fx0 = static_cast<float>(x) * sx, fx1 = static_cast<float>(x + 1) * sx;
      // Premultiplied sums over the source area under this pixel, weighted by overlap.
      float r = 0, g = 0, b = 0, a = 0, area = 0;
      // The limit to src->h matters because rounding can push the end of the last span slightly
      // past the source.
      for (int yy = static_cast<int>(fy0); yy < std::min(src->h, static_cast<int>(std::ceil(fy1))); ++yy) {
        const float wy = std::min(fy1, static_cast<float>(yy) + 1.0f) - std::max(fy0, static_cast<float>(yy));
        const uint32_t* srcRow = Row(src.get(), yy);
        for (int xx = static_cast<int>(fx0); xx < std::min(src->w, static_cast<int>(std::ceil(fx1))); ++xx) {
          const float wgt = wy * (std::min(fx1, static_cast<float>(xx) + 1.0f) - std::max(fx0, static_cast<float>(xx)));
          const Rgba p = Unpack(srcRow[xx]);
          // Weighting colour by alpha keeps the hidden colour of transparent pixels from bleeding
          // into the edges.
          const float pa = static_cast<float>(p.a) * wgt;
          r += static_cast<float>(p.r) * pa;
          g += static_cast<float>(p.g) * pa;
          b += static_cast<float>(p.b) * pa;
          a += pa;
          area += wgt;
        }
      }
      // Nothing visible under this pixel: it stays transparent, and the division by `a` below is
      // avoided.
      if (a <= 0 || area <= 0) continue;
      // The painters' rounding (add a half, truncate), kept so pictures stay the same.
      // NOLINTBEGIN(bugprone-incorrect-roundings)
      outRow[x] = Pack({static_cast<uint8_t>(r / a + 0.5f), static_cast<uint8_t>(g / a + 0.5f),
                        static_cast<uint8_t>(b / a + 0.5f), static_cast<uint8_t>(std::min(255.0f, a / area + 0.5f))});
      // NOLINTEND(bugprone-incorrect-roundings)
    }
  }
  SDL_UnlockSurface(out.get());
  SDL_UnlockSurface(src.get());
  return out;
}

// Clips by starting inside the source when the position is negative: y = -3 skips its first three
// rows. Either surface may be null, which draws nothing.
void BlitOver(SDL_Surface* dst, SDL_Surface* src, int x, int y, Rgba tint) {
  if (!dst || !src) return;
  // Owns the converted copy until the function returns, since `src` is pointed at it.
  SurfacePtr converted;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = ToArgb(src);
    src = converted.get();
  }
  SDL_LockSurface(dst);
  SDL_LockSurface(src);
  for (int sy = std::max(0, -y); sy < src->h && y + sy < dst->h; ++sy) {
    const uint32_t* srcRow = Row(src, sy);
    uint32_t* dstRow = Row(dst, y + sy);
    for (int sx = std::max(0, -x); sx < src->w && x + sx < dst->w; ++sx) {
      Rgba p = Unpack(srcRow[sx]);
      if (p.a == 0) continue;
      // A tint of 255 leaves a channel unchanged and 0 removes it; in between the result is
      // truncated, so 200 with a tint of 128 becomes 100.
      p = {static_cast<uint8_t>(p.r * tint.r / 255), static_cast<uint8_t>(p.g * tint.g / 255),
           static_cast<uint8_t>(p.b * tint.b / 255), static_cast<uint8_t>(p.a * tint.a / 255)};
      BlendPixel(dstRow[x + sx], p, 1.0f);
    }
  }
  SDL_UnlockSurface(src);
  SDL_UnlockSurface(dst);
}

void DrawFitted(SDL_Surface* dst, SDL_Surface* src, float cx, float cy, float boxW, float boxH, Rgba tint) {
  if (!dst || !src || boxW < 1 || boxH < 1) return;
  // The tighter side decides: a 200 x 100 picture in a 50 x 50 box gets scale 0.25 and becomes 50
  // x 25. Centred on (100, 100), its corner lands at (75, 88), as 87.5 rounds up.
  const float scale = std::min(boxW / static_cast<float>(src->w), boxH / static_cast<float>(src->h));
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(src->w) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(src->h) * scale)));
  SurfacePtr scaled = ScaleArea(src, w, h);
  BlitOver(dst, scaled.get(), static_cast<int>(std::lround(cx - static_cast<float>(w) / 2.0f)),
           static_cast<int>(std::lround(cy - static_cast<float>(h) / 2.0f)), tint);
}

void FillRoundedRect(SDL_Surface* dst, float x, float y, float w, float h, float radius, Rgba fill, float border,
                     Rgba borderColor) {
  const float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
  // A radius beyond half the shorter side would turn the inner box inside out. Capped, a 40 x 20
  // rectangle asked for radius 30 gets 10 and has fully round ends.
  const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
  // The border is the whole shape in the border colour with a smaller shape painted over it, so a
  // translucent fill lets the border colour show through.
  if (border > 0) {
    Paint(dst, x - 1, y - 1, x + w + 1, y + h + 1, borderColor,
          [&](float px, float py) { return Coverage(RoundedRectDistance(px, py, cx, cy, hw, hh, r)); });
    // Taking the border off the radius keeps the ring equally thick round the corners: radius 8
    // with border 3 leaves 5 inside.
    const float ir = std::max(0.0f, r - border);
    Paint(dst, x - 1, y - 1, x + w + 1, y + h + 1, fill, [&](float px, float py) {
      return Coverage(RoundedRectDistance(px, py, cx, cy, hw - border, hh - border, ir));
    });
    return;
  }
  Paint(dst, x - 1, y - 1, x + w + 1, y + h + 1, fill,
        [&](float px, float py) { return Coverage(RoundedRectDistance(px, py, cx, cy, hw, hh, r)); });
}

// Has its own loop because Paint can only blend over a pixel, which never lowers its alpha.
void ClearRoundedRect(SDL_Surface* dst, float x, float y, float w, float h, float radius) {
  const float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
  const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
  const int ix0 = std::max(0, static_cast<int>(std::floor(x - 1))),
            iy0 = std::max(0, static_cast<int>(std::floor(y - 1)));
  const int ix1 = std::min(dst->w, static_cast<int>(std::ceil(x + w + 1))),
            iy1 = std::min(dst->h, static_cast<int>(std::ceil(y + h + 1)));
  SDL_LockSurface(dst);
  for (int py = iy0; py < iy1; ++py) {
    uint32_t* row = Row(dst, py);
    for (int px = ix0; px < ix1; ++px) {
      const float c = Coverage(
          RoundedRectDistance(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f, cx, cy, hw, hh, r));
      if (c <= 0) continue;
      Rgba p = Unpack(row[px]);
      // Only the alpha shrinks; the colour stays. An opaque pixel half covered by the edge drops
      // from 255 to 127, giving the opening a smooth rim.
      p.a = static_cast<uint8_t>(static_cast<float>(p.a) * (1 - c));
      row[px] = Pack(p);
    }
  }
  SDL_UnlockSurface(dst);
}

void FillEllipse(SDL_Surface* dst, float cx, float cy, float rx, float ry, Rgba fill, float border, Rgba borderColor) {
  if (rx <= 0 || ry <= 0) return;
  if (border > 0) {
    Paint(dst, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, borderColor,
          [&](float px, float py) { return Coverage(EllipseDistance(px, py, cx, cy, rx, ry)); });
    rx -= border;
    ry -= border;
    // A border as thick as a radius leaves no interior, so the ellipse stays all border; going on
    // would divide by zero or a negative radius.
    if (rx <= 0 || ry <= 0) return;
  }
  Paint(dst, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, fill,
        [&](float px, float py) { return Coverage(EllipseDistance(px, py, cx, cy, rx, ry)); });
}

// Measures the distance to the nearest point of the segment, found by projecting the pixel onto
// it. For a line from (0, 0) to (10, 0), the point (14, 3) projects past the end, t is held at 1
// and the distance to (10, 0) is 5; holding t is what makes the ends round.
void FillCapsule(SDL_Surface* dst, float x0, float y0, float x1, float y1, float radius, Rgba fill) {
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  Paint(dst, std::min(x0, x1) - radius - 1, std::min(y0, y1) - radius - 1, std::max(x0, x1) + radius + 1,
        std::max(y0, y1) + radius + 1, fill, [&](float px, float py) {
          // Equal end points have no direction to project on, so t stays 0 and a dot is drawn.
          const float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
          const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
          return Coverage(std::sqrt(ex * ex + ey * ey) - radius);
        });
}

void FillTriangle(SDL_Surface* dst, float x0, float y0, float x1, float y1, float x2, float y2, Rgba fill) {
  // Twice the signed area. Its sign tells which way round the corners were given, and multiplying
  // by it makes distances positive inside for both orders.
  const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  // Corners in one line enclose nothing, and two equal corners would make an edge of length zero
  // to divide by.
  if (area == 0) return;
  const float sign = area > 0 ? 1.0f : -1.0f;
  // Distance to each edge, positive inside: the smallest one gives the coverage.
  auto edge = [&](float ax, float ay, float bx, float by, float px, float py) {
    const float ex = bx - ax, ey = by - ay;
    return sign * (ex * (py - ay) - ey * (px - ax)) / std::sqrt(ex * ex + ey * ey);
  };
  Paint(dst, std::min({x0, x1, x2}) - 1, std::min({y0, y1, y2}) - 1, std::max({x0, x1, x2}) + 1,
        std::max({y0, y1, y2}) + 1, fill, [&](float px, float py) {
          const float d =
              std::min({edge(x0, y0, x1, y1, px, py), edge(x1, y1, x2, y2, px, py), edge(x2, y2, x0, y0, px, py)});
          // The sign is the reverse of Coverage's, since inside is positive here: d = 0 is again
          // half covered.
          return std::clamp(d + 0.5f, 0.0f, 1.0f);
        });
}

namespace {
// atan2(x, y) within 2e-5 of the library's, for picking a pixel's wedge away from the wedge edges.
float RoughAngle(float x, float y) {
  const float ax = std::abs(x), ay = std::abs(y);
  const float lo = std::min(ax, ay), hi = std::max(ax, ay);
  if (hi == 0) return 0;
  // The polynomial only handles ratios from 0 to 1, so the angle is worked out in one eighth of
  // the circle and unfolded by the three steps below. For x = 1, y = -1, `a` starts near pi/4 and
  // the second step makes it 3 pi/4.
  const float t = lo / hi, t2 = t * t;
  float a =
      t * (0.99997726f +
           t2 * (-0.33262347f + t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f + t2 * -0.01172120f)))));
  if (ax > ay) a = kPi / 2 - a;
  if (y < 0) a = kPi - a;
  return x < 0 ? -a : a;
}
}  // namespace

// `colors` must hold at least `segments` entries. Each pixel is blended at most once, so
// translucent wedges do not add up along their shared edges.
void FillWheel(SDL_Surface* dst, float cx, float cy, float radius, const Rgba* colors, int segments) {
  if (segments <= 0) return;
  // One pass over the disc: each pixel's angle picks its wedge (a pass per wedge cost a full-screen
  // sunburst 16 passes of atan2 and was most of the splash's first frame). A rough angle settles the
  // wedge of a pixel clearly inside one; only pixels near a wedge edge take the exact atan2 and the
  // edge comparisons, and only pixels near the rim the distance, so the picture is the same.
  auto edge = [&](int i) { return 2 * kPi * static_cast<float>(i) / static_cast<float>(segments); };
  constexpr float kRoughMargin = 1e-3f;  // radians, far above the rough angle's error
  const float wedge = 2 * kPi / static_cast<float>(segments);
  const float inner = std::max(0.0f, radius - 1.0f);  // inside it a pixel is fully covered
  const float inner2 = inner * inner;
  const int ix0 = std::max(0, static_cast<int>(std::floor(cx - radius - 1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(cy - radius - 1)));
  const int ix1 = std::min(dst->w, static_cast<int>(std::ceil(cx + radius + 1)));
  const int iy1 = std::min(dst->h, static_cast<int>(std::ceil(cy + radius + 1)));
  SDL_LockSurface(dst);
  for (int y = iy0; y < iy1; ++y) {
    uint32_t* row = Row(dst, y);
    for (int x = ix0; x < ix1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float dx = px - cx, dy = py - cy;
      // Comparing squares spares the square root for pixels more than one pixel inside the rim,
      // whose coverage is 1 anyway.
      const float c = dx * dx + dy * dy < inner2 ? 1.0f : Coverage(std::hypot(dx, dy) - radius);
      if (c <= 0) continue;
      // Angle measured clockwise from the top, in screen coordinates (y down).
      float rough = RoughAngle(dx, cy - py);
      if (rough < 0) rough += 2 * kPi;
      // With 8 segments a wedge is 0.785 wide, so an angle of 2.0 gives 2.54 and wedge 2, which
      // runs from 1.571 to 2.356. That is well clear of both edges, so the guess stands.
      const int guess = static_cast<int>(rough / wedge);
      int i = -1;
      if (guess >= 0 && guess < segments && rough - edge(guess) > kRoughMargin &&
          edge(guess + 1) - rough > kRoughMargin) {
        i = guess;
      } else {
        float a = std::atan2(dx, cy - py);
        if (a < 0) a += 2 * kPi;
        // The division may land one wedge off through rounding; the two loops then move the index
        // until it agrees with the edges.
        i = std::clamp(static_cast<int>(a / (2 * kPi) * static_cast<float>(segments)), 0, segments - 1);
        while (i > 0 && a < edge(i)) --i;  // the same wedge edges as a comparison per wedge
        while (i < segments - 1 && a >= edge(i + 1)) ++i;
        if (a < edge(i) || a >= edge(i + 1)) continue;
      }
      BlendPixel(row[x], colors[i], std::min(c, 1.0f));
    }
  }
  SDL_UnlockSurface(dst);
}

// Alpha is kept. A factor above 1 brightens instead, and the cap stops 200 * 1.5 from overflowing
// the byte.
void Darken(SDL_Surface* dst, float factor) {
  SDL_LockSurface(dst);
  for (int y = 0; y < dst->h; ++y) {
    uint32_t* row = Row(dst, y);
    for (int x = 0; x < dst->w; ++x) {
      Rgba p = Unpack(row[x]);
      p.r = static_cast<uint8_t>(std::min(255.0f, static_cast<float>(p.r) * factor));
      p.g = static_cast<uint8_t>(std::min(255.0f, static_cast<float>(p.g) * factor));
      p.b = static_cast<uint8_t>(std::min(255.0f, static_cast<float>(p.b) * factor));
      row[x] = Pack(p);
    }
  }
  SDL_UnlockSurface(dst);
}

}  // namespace frontend
