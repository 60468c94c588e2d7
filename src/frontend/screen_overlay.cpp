/*
 * Draws banners, a full-screen ad and a toast over the game in canvas units, and decides which
 * taps belong to them. The ads and the toast live in the ad screen and the platform sandbox; the
 * overlay asks for them again on each call and keeps just two pointers and a listener. Taps and
 * drawing take their rectangles from the same helpers and button constants, so the touched area
 * matches the picture. A tap on an ad button goes to the listener first and then to the ad screen,
 * which settles the ad.
 */
#include "frontend/screen_overlay.h"

#include <cmath>
#include <string>

#include "engine/application.h"
#include "frontend/scene_painter.h"
#include "services/core/ad_screen.h"
#include "services/platform/platform_sandbox.h"

namespace frontend {

namespace {

// Banner sizes are in density-independent pixels; a phone held sideways shows about 411 of them over
// the canvas's 1080 units.
constexpr float kUnitsPerDp = 2.625f;

// The edges count as inside. For the close button, centred at (800, 490) and sized 260 by 80, that
// means x from 670 to 930 and y from 450 to 530.
bool Inside(engine::Vector2 p, engine::Vector2 center, engine::Vector2 size) {
  return std::abs(p.x - center.x) <= size.x / 2 && std::abs(p.y - center.y) <= size.y / 2;
}

// The centre goes through the view's full mapping, but a size has no position and takes the scale
// alone: at scale 0.5 a 260-unit button is 130 pixels wide.
Placement At(const CanvasView& view, engine::Vector2 center, engine::Vector2 size) {
  Placement p;
  p.center = view.ToPixels(center);
  p.w = size.x * view.scale;
  p.h = size.y * view.scale;
  return p;
}

// The canvas origin is the middle of the screen and y grows upwards. On a 1920 by 1080 screen an
// 840 by 131.25 banner at TopLeft gets x = -960 + 420 = -540 and y = 540 - 65.625 = 474.375, flush
// with both edges.
engine::Vector2 BannerCenter(const services::BannerOnScreen& banner, engine::Vector2 size) {
  const float halfW = engine::Screen::width / 2.0f, halfH = engine::Screen::height / 2.0f;
  float x = 0, y = 0;
  switch (banner.position) {
    case services::ScreenAnchor::TopLeft:
    case services::ScreenAnchor::CenterLeft:
    case services::ScreenAnchor::BottomLeft:
      x = -halfW + size.x / 2;
      break;
    case services::ScreenAnchor::TopRight:
    case services::ScreenAnchor::CenterRight:
    case services::ScreenAnchor::BottomRight:
      x = halfW - size.x / 2;
      break;
    default:
      break;
  }
  // The vertical part is settled apart from the horizontal one. An anchor missing from one of the
  // switches keeps 0 there, so CenterLeft stays at mid-height and TopCenter at mid-width.
  switch (banner.position) {
    case services::ScreenAnchor::TopLeft:
    case services::ScreenAnchor::TopCenter:
    case services::ScreenAnchor::TopRight:
      y = halfH - size.y / 2;
      break;
    case services::ScreenAnchor::BottomLeft:
    case services::ScreenAnchor::BottomCenter:
    case services::ScreenAnchor::BottomRight:
      y = -halfH + size.y / 2;
      break;
    default:
      break;
  }
  return {x, y};
}

// A 320 by 50 banner becomes 840 by 131.25 canvas units.
engine::Vector2 BannerSize(const services::BannerOnScreen& banner) {
  return {banner.width * kUnitsPerDp, banner.height * kUnitsPerDp};
}

std::string FormatTitle(services::AdFormat format) {
  switch (format) {
    case services::AdFormat::Interstitial:
      return "Interstitial";
    case services::AdFormat::Rewarded:
      return "Rewarded video";
    case services::AdFormat::RewardedInterstitial:
      return "Rewarded interstitial";
    case services::AdFormat::AppOpen:
      return "App-open ad";
    default:
      return std::string(services::adFormatName(format));
  }
}

}  // namespace

bool ScreenOverlay::CoversScene() const {
  return sources_.adScreen && sources_.adScreen->current().has_value();
}

bool ScreenOverlay::Tap(engine::Vector2 p) {
  if (!sources_.adScreen) return false;
  if (sources_.adScreen->current()) {
    std::optional<OverlayAction> action;
    if (Inside(p, kCloseCenter, kCloseSize))
      action = OverlayAction::CloseAd;
    else if (Inside(p, kLearnMoreCenter, kLearnMoreSize))
      action = OverlayAction::ClickAd;
    // The listener runs before close() or click(), so it hears of the action before the ad screen
    // changes. Outside both buttons the optional stays empty and equals neither action, so nothing
    // is settled, yet the tap is still taken.
    if (action && onAction_) onAction_(*action);
    if (action == OverlayAction::CloseAd) sources_.adScreen->close();
    if (action == OverlayAction::ClickAd) sources_.adScreen->click();
    return true;
  }
  for (const auto& banner : sources_.adScreen->banners()) {
    const engine::Vector2 size = BannerSize(banner);
    // A banner swallows the tap without clicking anything, and the listener isn't told.
    if (Inside(p, BannerCenter(banner, size), size)) return true;
  }
  return false;
}

// The order of drawing is the stacking order: banners lowest, then the ad's backdrop and panel,
// then the toast.
void ScreenOverlay::Draw(ScenePainter& painter, const CanvasView& view) {
  const engine::Color white{1, 1, 1, 1}, ink{0.12f, 0.12f, 0.14f, 1};
  if (sources_.adScreen) {
    for (const auto& banner : sources_.adScreen->banners()) {
      const engine::Vector2 size = BannerSize(banner);
      const engine::Vector2 center = BannerCenter(banner, size);
      painter.DrawPicture("rect", At(view, center, size), {0.98f, 0.96f, 0.86f, 1});
      painter.DrawPicture("frame_orange", At(view, center, size), white);
      // Text height is 28% of the banner's, at most 40 units, before scaling: 131.25 units give
      // 36.75, which at scale 0.5 is 18 pixels. The floor of 6 below keeps text from vanishing on
      // tiny views.
      const int px = static_cast<int>(std::min(size.y * 0.28f, 40.0f) * view.scale);
      painter.DrawText("TEST BANNER · " + banner.network, std::max(6, px), true, ink,
                       At(view, center, {size.x * 0.94f, size.y}), 1);
    }
    if (auto ad = sources_.adScreen->current()) {
      const float s = view.scale;
      painter.DrawPicture("rect", At(view, {0, 0}, {1920, 1080}), {0.06f, 0.06f, 0.09f, 0.96f});
      painter.DrawPicture("rect", At(view, {0, 490}, {1920, 100}), {0.98f, 0.8f, 0.1f, 1});
      // The title box is shifted left and spans x from -820 to 580, which leaves room for the
      // close button starting at 670.
      painter.DrawText("TEST AD — sandbox, not a real advertisement", static_cast<int>(44 * s), true, ink,
                       At(view, {-120, 490}, {1400, 100}), 1);
      painter.DrawPicture("panel", At(view, {0, 40}, {1200, 560}), white);
      painter.DrawText(FormatTitle(ad->format) + " from " + ad->network, static_cast<int>(60 * s), true, ink,
                       At(view, {0, 230}, {1100, 90}), 1);
      painter.DrawText("Unit " + ad->unitId, static_cast<int>(32 * s), false, {0.3f, 0.3f, 0.35f, 1},
                       At(view, {0, 160}, {1100, 60}), 1);
      const bool rewarded = services::isRewarded(ad->format);
      // Rounding up keeps the countdown at 1 until the time has run out: 0.2 seconds left still
      // shows "1 s", and 0 means the wait is over.
      const int left = static_cast<int>(std::ceil(ad->secondsLeft));
      std::string countdown;
      if (rewarded)
        countdown = ad->rewardEarned ? "Reward earned ✓" : "Reward in " + std::to_string(left) + " s";
      else
        countdown = left > 0 ? "Ad ends in " + std::to_string(left) + " s" : "You can close the ad";
      painter.DrawText(countdown, static_cast<int>(96 * s), true, {0.75f, 0.3f, 0.05f, 1},
                       At(view, {0, 0}, {1100, 150}), 1);
      if (rewarded && !ad->rewardEarned)
        painter.DrawText("Closing now gives no reward", static_cast<int>(34 * s), false, {0.35f, 0.3f, 0.3f, 1},
                         At(view, {0, -120}, {1100, 60}), 1);
      painter.DrawPicture("button_grey", At(view, kCloseCenter, kCloseSize), white);
      painter.DrawText("✕ Close", static_cast<int>(44 * s), true, white, At(view, kCloseCenter, kCloseSize), 1);
      painter.DrawPicture("button_blue", At(view, kLearnMoreCenter, kLearnMoreSize), white);
      painter.DrawText("Learn more", static_cast<int>(48 * s), true, white, At(view, kLearnMoreCenter, kLearnMoreSize),
                       1);
    }
  }
  if (sources_.platform) {
    if (auto toast = sources_.platform->visibleToast()) {
      // The bar grows with the text up to a cap: size 20 gives 120 + 480 = 600 units, and from
      // size 66 on the width stays 1700.
      const float width = std::min(1700.0f, 120.0f + 24.0f * static_cast<float>(toast->text.size()));
      painter.DrawPicture("bar_dark", At(view, {0, -430}, {width, 96}), {1, 1, 1, 0.92f});
      painter.DrawText(toast->text, static_cast<int>(38 * view.scale), false, white,
                       At(view, {0, -430}, {width - 60, 90}), 1);
    }
  }
}

}  // namespace frontend
