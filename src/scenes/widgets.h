#pragma once
// The widget vocabulary every scene lays out with: a child node at a local position and size with its
// widget (picture, text, button, fill bar, pop-up panel), ready for the scene to adjust.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {
class Node;
class Label;
class Image;
class Button;
}  // namespace engine

// A bare node at a local position, shown unless asked.
engine::Node* AddChild(engine::Node* parent, const std::string& name, engine::Vector3 local = {}, bool active = true);

// A picture; it takes taps only when asked (a button's picture), so it never blocks what lies beneath.
engine::Node* AddImage(engine::Node* parent, std::string_view name, std::string_view sprite, engine::Vector3 position,
                       engine::Vector2 size, bool takesTaps = false);

// A text; without a colour it keeps the label's default dark ink.
engine::Label* AddLabel(engine::Node* parent, std::string_view name, std::string_view text, engine::Vector3 position,
                        engine::Vector2 size, int fontSize = 36, std::optional<engine::Color> color = std::nullopt,
                        bool bold = false);

// A button: a picture that takes taps, with its click call (none when empty) and, when given, a white
// bold caption over it ("Caption"); a caption size of 0 follows the button's height.
engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                          engine::Vector3 position, engine::Vector2 size, std::function<void()> onClick,
                          const std::string& caption = "", int captionSize = 0);

// A horizontal fill bar: a grey backing and its green "Fill", empty. Returns the fill.
engine::Image* AddFillBar(engine::Node* parent, const std::string& name, engine::Vector3 position,
                          engine::Vector2 size);

// How a scene's pop-ups look: the full-screen backdrop's picture and tint, and the frame's picture.
struct PanelLook {
  std::string backdrop;
  engine::Color backdropTint;
  std::string frame;
};

// A pop-up: its root, a tinted full-screen backdrop that blocks what lies beneath, and its frame.
struct Panel {
  engine::Node* root;
  engine::Node* frame;
};

// A hidden pop-up with its frame ("Frame", the part that animates) as child 0, and a bold title along
// the frame's top when one is given.
Panel AddPanel(engine::Node* parent, const std::string& name, engine::Vector2 frameSize, const PanelLook& look,
               const std::string& title = "");
