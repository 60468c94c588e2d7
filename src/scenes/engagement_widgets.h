#pragma once
// The pieces the settings, consent, rating and sign-in panels are made of: a button with its click
// sound and caption, and a pop-up (a dimmed backdrop that blocks what lies beneath, its frame as
// child 0) drawn above the scene's own panels.
#include <functional>
#include <string>

#include "engine/math.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

engine::Button* AddTapButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                             engine::Vector3 position, engine::Vector2 size, std::function<void()> onClick,
                             const std::string& caption = "");

// Turns `root` into a hidden pop-up with a frame of `frameSize` titled `title`; returns the frame.
engine::Node* MakePopUp(engine::Node* root, engine::Vector2 frameSize, const std::string& title);
