#pragma once
// The decorations of a level scene that follow the restaurant's theme: the back wall, a dining table
// at every seat, and three table tops (front, centre, back) along the dining room.
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// `room` is the scene's backdrop with its "Wall"; `seats` the seat places (the tables go beneath them).
void AddRestaurantDecor(engine::Scene& scene, engine::Node* room, const std::vector<engine::Node*>& seats);
