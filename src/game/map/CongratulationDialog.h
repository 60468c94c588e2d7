#pragma once
// A pop-up that congratulates the player with a text, closed by its own button.
#include <string>

#include "engine/component.h"

namespace engine {
class Label;
}

class CongratulationDialog : public engine::Component {
 public:
  engine::Node* popUp = nullptr;  // the panel opened with the panel animation
  engine::Label* text = nullptr;

  void ShowPopUp(const std::string& message);
  void Close();
};
