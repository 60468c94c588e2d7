/*
 * Routes one pointer's gesture to the overlay, the map's drag or the scene's buttons. Press
 * decides who gets the gesture and records it in pressed_, overlayPress_ and held_; Move reads
 * held_, and Release consumes and resets the three. A press taken by a covering overlay leaves
 * held_ false, so the map sees neither its moves nor its end.
 */
#include "frontend/pointer_input.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/runtime.h"
#include "frontend/scene_painter.h"
#include "frontend/screen_overlay.h"
#include "game/map/PositionScript.h"

namespace frontend {

namespace {
constexpr double kRippleSeconds = 0.3;
constexpr float kWheelNotch = 120;  // canvas units a wheel notch moves the map

}  // namespace

void PointerInput::ToMap(MapPointer event, float x) {
  PositionScript* drag = PositionScript::Find();
  if (!drag) return;
  // The listener hears an event only when there is a PositionScript to receive it, and just before
  // the script acts on it.
  if (onMap_) onMap_(event, x);
  drag->Apply(event, x);
}

void PointerInput::Press(engine::Runtime& runtime, engine::Vector2 p, ScreenOverlay* overlay) {
  overlayPress_ = overlay && overlay->CoversScene();
  pressed_ = overlayPress_ ? nullptr : runtime.HitTest(p);
  held_ = !overlayPress_;
  if (held_) ToMap(MapPointer::Down, p.x);
}

void PointerInput::Move(engine::Vector2 p) {
  if (held_) ToMap(MapPointer::Move, p.x);
}

void PointerInput::Wheel(float notches, ScreenOverlay* overlay) {
  if (overlay && overlay->CoversScene()) return;
  ToMap(MapPointer::Scroll, notches * kWheelNotch);
}

engine::Button* PointerInput::Release(engine::Runtime& runtime, engine::Vector2 p, ScreenOverlay* overlay, double now) {
  const engine::Button* pressed = pressed_;
  const bool overlayPress = overlayPress_;
  // The press is copied to locals and cleared first, so none of the early returns below can leave
  // a stale button behind.
  pressed_ = nullptr;
  overlayPress_ = false;
  if (held_) ToMap(MapPointer::Up, 0);
  held_ = false;
  ripples_.push_back({p, now});
  // An overlay that covered the scene at the press or covers it now takes the tap, so closing or
  // opening it mid-press cannot tap a button beneath.
  if (overlay && (overlayPress || overlay->CoversScene())) {
    overlay->Tap(p);
    return nullptr;
  }
  if (overlay && overlay->Tap(p)) return nullptr;  // a banner lies over the scene here
  // A press that slid off its button, or began on nothing, taps nothing.
  if (!pressed || runtime.HitTest(p) != pressed) return nullptr;
  return runtime.Tap(p);
}

void PointerInput::DrawRipples(ScenePainter& painter, const CanvasView& view, double now) {
  std::erase_if(ripples_, [&](const Ripple& r) { return now - r.start > kRippleSeconds; });
  for (const auto& r : ripples_) {
    // t runs from 0 to 1 over a ripple's life: 0.15 s in, it is 80 canvas units wide at alpha
    // 0.225.
    const float t = static_cast<float>((now - r.start) / kRippleSeconds);
    Placement at;
    at.center = view.ToPixels(r.at);
    at.w = at.h = (40 + 80 * t) * view.scale;
    painter.DrawPicture("circle", at, {1, 1, 1, 0.45f * (1 - t)});
  }
}

}  // namespace frontend
