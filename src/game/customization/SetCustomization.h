#pragma once
// On a decoration picture of a level scene: shows the element `uiType` of the theme its restaurant
// uses (GameManager::CurrentRestorent).
#include "engine/component.h"

enum class UiType { frontTable = 0, centerTable = 1, backTable = 2, dinningTable = 3, bg = 4 };

class SetCustomization : public engine::Component {
 public:
  UiType uiType = UiType::bg;

  void Start() override;
};
