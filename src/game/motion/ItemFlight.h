#pragma once
// The picture of an item flying from the waiter's hand to where it was put: a customer's table, a
// station, a counter space. Purely a picture: the hand-over has already happened when it starts.
#include <string>

#include "engine/math.h"

namespace engine {
class Image;
}

inline constexpr double kItemFlightSeconds = 0.25;

// Shows `picture` on `piece` at the world point `from` and flies it to `to`, where it shrinks away.
// A flight still under way on the same piece is cut short.
void FlyItem(engine::Image* piece, const std::string& picture, engine::Vector3 from, engine::Vector3 to);
