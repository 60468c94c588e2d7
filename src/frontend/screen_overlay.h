#pragma once
// What the sandbox services put over the game: a shown full-screen ad as a clearly marked test ad with
// its countdown, a close button and a "learn more" button; visible banners; and the toast on screen.
// The overlay settles ads itself (AdScreen::close/click), so the window makes the ad screen interactive.
#include <functional>
#include <optional>

#include "engine/math.h"
#include "frontend/canvas_view.h"

namespace services {
class AdScreen;
namespace platform {
class PlatformSandbox;
}
}  // namespace services

namespace frontend {

class ScenePainter;

// Where the overlay reads from; either may be missing (nothing of that kind is drawn).
struct OverlaySources {
  services::AdScreen* adScreen = nullptr;
  const services::platform::PlatformSandbox* platform = nullptr;
};

// What a tap on a full-screen ad did.
enum class OverlayAction { CloseAd, ClickAd };

class ScreenOverlay {
 public:
  explicit ScreenOverlay(OverlaySources sources) : sources_(sources) {}
  // The services may come and go with scenes: the window hands over the current ones every frame.
  void set_sources(OverlaySources sources) { sources_ = sources; }

  // A full-screen ad covers the game: taps go to the ad, not the scene.
  bool CoversScene() const;
  // A tap at a canvas point; true when the overlay took it (an ad, or a banner's area).
  bool Tap(engine::Vector2 canvasPoint);
  void Draw(ScenePainter& painter, const CanvasView& view);
  // Told of every ad the player's tap closed or clicked (a session recorder keeps them).
  void set_action_listener(std::function<void(OverlayAction)> listener) { onAction_ = std::move(listener); }

  // Canvas rectangles of the ad's buttons (centre and size), for the drawing and for taps.
  static constexpr engine::Vector2 kCloseCenter{800, 490}, kCloseSize{260, 80};  // in the banner, right
  static constexpr engine::Vector2 kLearnMoreCenter{0, -300}, kLearnMoreSize{420, 110};

 private:
  OverlaySources sources_;
  std::function<void(OverlayAction)> onAction_;
};

}  // namespace frontend
