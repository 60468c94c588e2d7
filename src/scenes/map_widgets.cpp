/*
 * Builds the map's ready-made buttons, fill bars and pop-ups out of plain image and label nodes,
 * and hands back the component or nodes the caller goes on to change.
 */
#include "scenes/map_widgets.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/ui.h"
#include "scenes/widgets.h"

using engine::Node;
using engine::Vector2;
using engine::Vector3;

engine::Button* AddButton(Node* parent, const std::string& name, const std::string& sprite, Vector3 position,
                          Vector2 size, std::function<void()> onClick, const std::string& caption) {
  Node* node = AddImage(parent, name, sprite, position, size, true);
  auto* button = node->AddComponent<engine::Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The caption's font size is 42% of the button height, held between 30 and 48: a height of 80
  // gives 33, while 60 gives 25 and is raised to 30.
  if (!caption.empty()) {
    engine::Label* label =
        AddLabel(node, "Caption", caption, {0, 0, 0}, size, std::clamp(static_cast<int>(size.y * 0.42f), 30, 48));
    label->color = engine::Color::white();
    label->bold = true;
  }
  return button;
}

engine::Image* AddFillBar(Node* parent, const std::string& name, Vector3 position, Vector2 size) {
  Node* back = AddImage(parent, name, "bar_grey", position, size);
  auto* fill = AddImage(back, "Fill", "bar_green", {0, 0, 0}, size)->GetComponent<engine::Image>();
  fill->filled = true;
  fill->fillAmount = 0;
  return fill;
}

Panel AddPanel(Node* parent, const std::string& name, Vector2 frameSize, const std::string& title) {
  Node* root = AddImage(parent, name, "rect_black", {0, 0, 0}, {1920, 1080}, true);
  root->GetComponent<engine::Image>()->color = {1, 1, 1, 0.55f};
  // The frame is the first node added to the root, which makes it child 0; anything else put on
  // the root has to come after it.
  Node* frame = AddImage(root, "Frame", "panel_cream", {0, 0, 0}, frameSize);
  if (!title.empty())
    AddLabel(frame, "Title", title, {0, frameSize.y / 2 - 70, 0}, {frameSize.x - 80, 80}, 52)->bold = true;
  root->SetActive(false);
  return {root, frame};
}
