#pragma once
// A free counter space where the player parks one item. Filled and emptied only by the waiter.
#include <string>

#include "engine/component.h"

namespace engine {
class Image;
}

class EmptySpaceScript : public engine::Component {
 public:
  engine::Image* itemImage = nullptr;
  std::string currentItemId;  // "" when empty
  std::string name;
  bool isUnlocked = true;

  // Stores the id and shows `picture` opaque at its own size.
  void OnReciveItem(const std::string& id, const std::string& picture);
  // Empties the space: id "", picture transparent.
  void OnDeliverItem();
};
