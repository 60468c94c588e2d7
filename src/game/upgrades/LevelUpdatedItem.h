#pragma once
// What was bought during the level, for the win panel.
#include <string>

struct LevelUpdatedItem {
  bool isUpdateAnyThing = false;
  std::string updatedItemImage;  // picture
  std::string updatedItemName;
};
