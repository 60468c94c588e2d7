#pragma once
// Mouse and touch taps on the canvas. A press on a button shows it pressed; releasing over the same
// button taps it through the engine's hit test, which gives the tap to the topmost interactable
// button. Every release leaves a short ripple where the finger lifted. The overlay (a test ad) takes
// taps before the scene.
#include <vector>

#include "engine/math.h"

namespace engine {
class Runtime;
class Button;
}  // namespace engine

namespace frontend {

class ScreenOverlay;
class ScenePainter;
struct CanvasView;

class PointerInput {
 public:
  void Press(engine::Runtime& runtime, engine::Vector2 canvasPoint, ScreenOverlay* overlay);
  // Returns the button tapped, if any.
  engine::Button* Release(engine::Runtime& runtime, engine::Vector2 canvasPoint, ScreenOverlay* overlay, double now);
  void Cancel() { pressed_ = nullptr; }

  // The button held down (compared with live buttons only, never followed: it may be gone).
  const engine::Button* pressed() const { return pressed_; }
  void DrawRipples(ScenePainter& painter, const CanvasView& view, double now);

 private:
  struct Ripple {
    engine::Vector2 at;
    double start;
  };
  const engine::Button* pressed_ = nullptr;
  bool overlayPress_ = false;
  std::vector<Ripple> ripples_;
};

}  // namespace frontend
