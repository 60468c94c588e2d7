#pragma once
// The tutorial speech bubble. On levels 16 and 31 it sits 500 units lower, out of the way of what those
// levels' tutorials point at. Wherever a step asks it to be, it stays on screen and off the point the
// hand shows.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Label;
}

class TutorialPopUp : public engine::Component {
 public:
  static constexpr float kLoweredBy = 500;
  static constexpr float kClearance = 170;  // units kept free around the point the hand shows

  engine::Label* TutorialText = nullptr;

  void Show_TutorialText(const std::string& text);
  // Shows the bubble `shift` away from where the scene put it, moved off `target` (a scene position) when
  // it would cover it.
  void ShowAwayFrom(engine::Vector3 target, engine::Vector3 shift = {});
  void Start() override;

 private:
  void KeepRest();
  engine::Vector3 rest_{};
  bool restKnown_ = false;
};
