/*
 * Applies changes to widgets and tells their listeners, with new values stored before the
 * listeners run, so a listener reads the current one.
 */
#include "engine/ui.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/sprites.h"

namespace engine {

void Image::SetNativeSize() {
  if (sprite.empty()) return;
  node()->size = Sprites::NativeSize(sprite);
}

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, minValue, maxValue);
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping: at a maximum of 1, setting 5 on a slider already at 1 calls nobody.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) {
  const float clamped = std::clamp(v, 0.0f, 1.0f);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

}  // namespace engine
