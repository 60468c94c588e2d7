#pragma once
// One way to a location point, stored from the destination backwards: the destination first, the first
// corner to walk to last.
#include <vector>

#include "engine/math.h"

struct Route {
  std::vector<engine::Vector3> route;
  float routedis = 0;
};
