#pragma once
// The tutorial speech bubble. On levels 16 and 31 it sits 500 units lower, out of the way of what those
// levels' tutorials point at.
#include <string>

#include "engine/component.h"

namespace engine {
class Label;
}

class TutorialPopUp : public engine::Component {
 public:
  static constexpr float kLoweredBy = 500;

  engine::Label* TutorialText = nullptr;

  void Show_TutorialText(const std::string& text);
  void Start() override;
};
