#pragma once
// The pop-ups and buttons of the economy's panels (shop, boosters, side offers): a dimmed backdrop that
// blocks what lies beneath with its animated frame as child 0, and a picture button with a caption.
#include <functional>
#include <string>

#include "engine/math.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

struct PopUp {
  engine::Node* root;   // opened and closed with the panel animation
  engine::Node* frame;  // child 0 of root
};

// A hidden pop-up with a title along the top of its frame (none when empty).
PopUp AddPopUp(engine::Node* parent, const std::string& name, engine::Vector2 frameSize, const std::string& title);

// A button picture with an optional caption in white.
engine::Button* AddCaptionButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                                 engine::Vector3 position, engine::Vector2 size, std::function<void()> onClick,
                                 const std::string& caption = "");

// The round close button in the frame's top right corner; it closes the pop-up with the panel animation.
engine::Button* AddPopUpClose(PopUp popUp);
