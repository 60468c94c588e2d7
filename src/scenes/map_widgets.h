#pragma once
// The map's buttons, bars and pop-ups, shared by the map scene and the panels that plug into it.
#include <functional>
#include <string>

#include "engine/math.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

// A picture that takes taps with a button on it, and an optional white caption over it.
engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                          engine::Vector3 position, engine::Vector2 size, std::function<void()> onClick,
                          const std::string& caption = "");

// A grey bar with a green fill (child "Fill"), empty at first; returns the fill.
engine::Image* AddFillBar(engine::Node* parent, const std::string& name, engine::Vector3 position,
                          engine::Vector2 size);

// A pop-up: a dark backdrop that blocks the map, and its animated frame as child 0. Hidden at first.
struct Panel {
  engine::Node* root;
  engine::Node* frame;
};
Panel AddPanel(engine::Node* parent, const std::string& name, engine::Vector2 frameSize, const std::string& title);
