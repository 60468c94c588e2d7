#pragma once
// The level-info panel: what a level asks for, and its play and store buttons.
#include <vector>

namespace engine {
class Node;
class Label;
class Image;
class Button;
}  // namespace engine

struct LevelInfoItems {
  engine::Node* panel = nullptr;              // the panel opened with the panel animation
  std::vector<engine::Node*> stars;           // three star pictures
  engine::Node* storeBtnIndigater = nullptr;  // animated pointer; its parent is the store button
  engine::Button* PlayBtn = nullptr;
  engine::Label* levelNo = nullptr;
  engine::Label* coinText = nullptr;
  engine::Label* customersText = nullptr;
  engine::Label* timeText = nullptr;
  engine::Label* extraMissionText = nullptr;
  engine::Image* progressbar = nullptr;  // filled 0, 0.5 or 1 by the stars earned
};
