#pragma once
// A tutorial dialog's wrapper: while it is active the HUD is hidden; when it goes away the dialog is
// hidden and the HUD comes back.
#include "engine/component.h"

class TutorialCheck : public engine::Component {
 public:
  engine::Node* Tutorial_Dialog = nullptr;
  engine::Node* Hud = nullptr;

  void OnEnable() override;
  void OnDisable() override;
};
