#pragma once
// The decorations of a level scene that follow the restaurant's theme: the back wall and the table at
// every seat (both drawn by the restaurant's look), and three table tops (front, centre, back) along
// the dining room.
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// `room` is the scene's backdrop with its "Wall"; `seats` the seat places, each with its "Table".
void AddRestaurantDecor(engine::Scene& scene, engine::Node* room, const std::vector<engine::Node*>& seats);
