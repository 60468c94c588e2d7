#pragma once
// Mouse and touch taps on the canvas. A press on a button shows it pressed; releasing over the same
// button taps it through the engine's hit test, which gives the tap to the topmost interactable
// button. Every release leaves a short ripple where the finger lifted. The overlay (a test ad) takes
// taps before the scene. The same press, moves and release drag the map (its PositionScript) as a
// finger does, and the mouse wheel scrolls it.
#include <functional>
#include <vector>

#include "engine/math.h"
#include "game/map/PositionScript.h"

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
  // The held pointer moved (mouse with the button down, or finger).
  void Move(engine::Vector2 canvasPoint);
  // The wheel turned `notches` (positive: away from the player, towards the map's start).
  void Wheel(float notches, ScreenOverlay* overlay);
  // Told of every pointer event handed to the map's drag (a session recorder keeps them).
  void set_map_listener(std::function<void(MapPointer, float)> listener) { onMap_ = std::move(listener); }

  // The button held down (compared with live buttons only, never followed: it may be gone).
  const engine::Button* pressed() const { return pressed_; }
  void DrawRipples(ScenePainter& painter, const CanvasView& view, double now);

 private:
  struct Ripple {
    engine::Vector2 at;
    double start;
  };
  void ToMap(MapPointer event, float x);

  std::function<void(MapPointer, float)> onMap_;
  const engine::Button* pressed_ = nullptr;
  bool overlayPress_ = false;
  bool held_ = false;
  std::vector<Ripple> ripples_;
};

}  // namespace frontend
