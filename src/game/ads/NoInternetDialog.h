#pragma once
// The no-internet dialog: it blocks play while the device is offline (Quillora slows the game to a
// crawl when it opens it) until the player retries with the network back, or quits.
#include "engine/component.h"

namespace engine {
class Node;
}

class NoInternetDialog : public engine::Component {
 public:
  engine::Node* landscape = nullptr;  // the dialog laid out for a landscape screen
  engine::Node* portrait = nullptr;

  // Shows the layout that fits the screen.
  void OnEnable() override;

  // Button operations.
  void quite();
  void retry();

 private:
  engine::Node* shown() const;
};
