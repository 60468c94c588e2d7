#pragma once
// UI widgets: image, label, button, toggle, slider, scroll bar, canvas group. Taps reach the topmost
// widget that takes taps (Runtime::Tap); a button there, or on one of its parents, is clicked when
// interactable. A tap that lands on a non-button widget is blocked, as a panel blocks what lies beneath.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture named by the sprite catalogue, drawn at its node's rectangle.
class Image : public Component {
 public:
  Image() = default;
  explicit Image(bool takesTaps) : raycastTarget{*this, takesTaps} {}
  std::string sprite;  // picture name; empty draws nothing
  Color color;
  float fillAmount = 1.0f;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin =
      0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;
  TapTargetFlag raycastTarget{*this, true};
  // The colours of a drawn picture that names none of its own (a counter, a stove): a restaurant's
  // palette, so the sprite the game sets keeps the room's colours. Empty: the picture's own.
  std::string palette;
  // Sets the node's size to the picture's own size.
  void SetNativeSize();
};

enum class TextAlign { Left, Center, Right };

class Label : public Component {
 public:
  std::string text;
  int fontSize = 36;
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAlign align = TextAlign::Center;
  bool bold = false;
  TapTargetFlag raycastTarget{*this, false};
};

// Listener lists that can be added to and cleared, as UI events need.
template <class... Args>
class Event {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) {
    const auto copy = listeners_;  // a listener may change the list
    for (const auto& fn : copy) fn(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

class Button : public Component {
 public:
  static constexpr bool kAlwaysTapTarget = true;
  Button() { CountAsTapTarget(true); }
  bool interactable = true;
  Event<> onClick;
  // Presses the button as a tap would: only when interactable, enabled and active.
  bool Press();
};

class Toggle : public Component {
 public:
  bool interactable = true;
  Event<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // calls the listeners when the value changes
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 private:
  bool isOn_ = false;
};

class Slider : public Component {
 public:
  bool interactable = true;
  float minValue = 0, maxValue = 1;
  Event<float> onValueChanged;
  float value() const { return value_; }
  void SetValue(float v);  // clamped; calls the listeners when the value changes
  void SetValueWithoutNotify(float v);

 private:
  float value_ = 0;
};

class Scrollbar : public Component {
 public:
  float size = 0.2f;
  Event<float> onValueChanged;
  float value() const { return value_; }
  void SetValue(float v);

 private:
  float value_ = 0;
};

// Fades and locks a whole panel.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
