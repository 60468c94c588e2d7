#include "frontend/surface_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frontend_test_support.h"

namespace {

using frontend::Rgba;
using frontend_test::PixelAt;

// A point at `turn` (radians clockwise from the top) and `distance` from the centre, as a pixel.
void PixelOf(float cx, float cy, float turn, float distance, int& x, int& y) {
  x = static_cast<int>(std::floor(cx + distance * std::sin(turn)));
  y = static_cast<int>(std::floor(cy - distance * std::cos(turn)));
}

TEST(SurfaceArt, EveryWedgeOfAWheelIsPaintedInItsOwnColourUpToItsEdges) {
  struct Case {
    int segments;
    int size;
    uint8_t alpha;  // the sunburst's rays are translucent, the spin wheel's wedges opaque
  };
  const Case cases[] = {{8, 200, 255}, {16, 864, 150}, {5, 301, 40}, {3, 97, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.segments << " wedges, " << c.size << " px");
    Rgba colors[16];
    for (int i = 0; i < c.segments; ++i)
      colors[i] = {static_cast<uint8_t>(20 + 13 * i), static_cast<uint8_t>(200 - 9 * i), 90, c.alpha};
    auto surface = frontend::NewSurface(c.size, c.size);
    const float centre = static_cast<float>(c.size) / 2.0f, radius = centre;
    frontend::FillWheel(surface.get(), centre, centre, radius, colors, c.segments);
    const float wedge = 2 * std::numbers::pi_v<float> / static_cast<float>(c.segments);
    // Every pixel well inside the disc has the colour of the wedge its centre's angle falls in (either
    // neighbour within a hair of an edge).
    int wrong = 0;
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) {
        const double dx = x + 0.5 - centre, dy = centre - (y + 0.5);
        if (std::hypot(dx, dy) > radius - 1.5 || std::hypot(dx, dy) < 2) continue;
        double turn = std::atan2(dx, dy);
        if (turn < 0) turn += 2 * std::numbers::pi;
        const double at = turn / (2 * std::numbers::pi) * c.segments;
        const int i = static_cast<int>(at) % c.segments;
        const double fromEdge = std::min(at - std::floor(at), std::ceil(at) - at) * wedge;
        const Rgba got = PixelAt(surface.get(), x, y);
        const bool ok = got == colors[i] || (fromEdge < 1e-4 && (got == colors[(i + 1) % c.segments] ||
                                                                 got == colors[(i + c.segments - 1) % c.segments]));
        wrong += ok ? 0 : 1;
      }
    EXPECT_EQ(wrong, 0);
    for (int i = 0; i < c.segments; ++i) {
      // Its middle, and just inside both of its edges (a few degrees in, well out from the centre).
      const float from = wedge * static_cast<float>(i);
      for (float turn : {from + wedge / 2, from + 0.06f, from + wedge - 0.06f}) {
        int x = 0, y = 0;
        PixelOf(centre, centre, turn, radius * 0.7f, x, y);
        EXPECT_EQ(PixelAt(surface.get(), x, y), colors[i]) << "wedge " << i << " at " << x << ", " << y;
      }
    }
    EXPECT_EQ(PixelAt(surface.get(), 0, 0).a, 0) << "outside the disc nothing is painted";
    bool partial = false;  // going out across the rim, some pixel is only partly covered
    for (float d = radius - 3; d < radius + 1; d += 0.25f) {
      int x = 0, y = 0;
      PixelOf(centre, centre, wedge * 0.5f + 0.01f, d, x, y);
      const uint8_t a = PixelAt(surface.get(), x, y).a;
      partial |= a > 0 && a < c.alpha;
    }
    EXPECT_TRUE(partial) << "the rim is anti-aliased";
  }
}

TEST(SurfaceArt, PaintOverPaintBlendsAndOpaquePaintCovers) {
  auto surface = frontend::NewSurface(40, 40);
  frontend::FillRoundedRect(surface.get(), 0, 0, 40, 40, 0, {200, 0, 0, 255});
  frontend::FillRoundedRect(surface.get(), 0, 0, 20, 40, 0, {0, 0, 200, 255});
  frontend::FillRoundedRect(surface.get(), 20, 0, 20, 40, 0, {0, 200, 0, 128});
  EXPECT_EQ(PixelAt(surface.get(), 10, 20), (Rgba{0, 0, 200, 255}));
  const Rgba mixed = PixelAt(surface.get(), 30, 20);
  EXPECT_EQ(mixed.a, 255);
  EXPECT_NEAR(mixed.r, 100, 2);
  EXPECT_NEAR(mixed.g, 100, 2);
}

}  // namespace
