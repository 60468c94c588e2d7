#pragma once
// Builders for the pictures and texts every scene lays out: a child node at a local position and size
// with its widget, ready for the scene to adjust.
#include <optional>
#include <string>

#include "engine/math.h"

namespace engine {
class Node;
class Label;
}  // namespace engine

// A bare node at a local position, shown unless asked.
engine::Node* AddChild(engine::Node* parent, const std::string& name, engine::Vector3 local = {}, bool active = true);

// A picture; it takes taps only when asked (a button's picture), so it never blocks what lies beneath.
engine::Node* AddImage(engine::Node* parent, const std::string& name, const std::string& sprite,
                       engine::Vector3 position, engine::Vector2 size, bool takesTaps = false);

// A text; without a colour it keeps the label's default dark ink.
engine::Label* AddLabel(engine::Node* parent, const std::string& name, const std::string& text,
                        engine::Vector3 position, engine::Vector2 size, int fontSize = 36,
                        std::optional<engine::Color> color = std::nullopt, bool bold = false);
