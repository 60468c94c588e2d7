#pragma once
// One level button of the map. Its node's name is the global number of the level it opens.
#include <vector>

#include "engine/component.h"

namespace engine {
class Label;
}
class MapSelectionScript;

class LevelScript : public engine::Component {
 public:
  std::vector<engine::Node*> Stars;     // star pictures, in order
  std::vector<engine::Label*> LevelNo;  // the two labels that show the number
  int starEarned = 0;
  bool isUnlocked = false;
  MapSelectionScript* mSS = nullptr;
  engine::Node* ProPic = nullptr;    // the player marker: the button's last child
  engine::Node* lockIcon = nullptr;  // shown while the level is locked
  float scrollValue = 0;             // scroll-bar value that brings the button into view

  void Awake() override;
  // The button's click: opens the level-info panel for this level.
  void BtnClicked();
};
