#pragma once
// A place where the waiter may stand to use a tappable place. The corners are those of the waiter's
// walking rectangle next to this point when the way runs to the right and to the left.
#include "engine/component.h"

class LocationScript : public engine::Component {
 public:
  int rightCorner = 0;  // 0..3
  int leftCorner = 0;   // 0..3
};
