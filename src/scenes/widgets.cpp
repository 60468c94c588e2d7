/*
 * Builds scene nodes under a given parent and attaches engine widgets to them. The larger widgets
 * are put together from the smaller ones: a button is a tap-taking picture with a button component
 * and perhaps a label, a fill bar is one picture inside another, and a panel is a backdrop picture
 * holding a frame picture. Each function returns the part the caller is expected to adjust next.
 */
#include "scenes/widgets.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/node.h"
#include "engine/ui.h"

engine::Node* AddChild(engine::Node* parent, const std::string& name, engine::Vector3 local, bool active) {
  engine::Node* node = parent->CreateChild(name);
  node->localPosition = local;
  node->SetActive(active);
  return node;
}

engine::Node* AddImage(engine::Node* parent, std::string_view name, std::string_view sprite, engine::Vector3 position,
                       engine::Vector2 size, bool takesTaps) {
  engine::Node* node = parent->CreateChild(std::string(name));
  node->localPosition = position;
  node->size = size;
  auto* image = node->AddComponent<engine::Image>(takesTaps);
  image->sprite = sprite;
  return node;
}

engine::Label* AddLabel(engine::Node* parent, std::string_view name, std::string_view text, engine::Vector3 position,
                        engine::Vector2 size, int fontSize, std::optional<engine::Color> color, bool bold) {
  engine::Node* node = parent->CreateChild(std::string(name));
  node->localPosition = position;
  node->size = size;
  auto* label = node->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = fontSize;
  if (color) label->color = *color;
  label->bold = bold;
  return label;
}

engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                          engine::Vector3 position, engine::Vector2 size, std::function<void()> onClick,
                          const std::string& caption, int captionSize) {
  engine::Node* node = AddImage(parent, name, sprite, position, size, true);
  auto* button = node->AddComponent<engine::Button>();
  // An empty function is not registered, because calling an empty std::function throws.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (!caption.empty()) {
    // The height-based size is cut to a whole number, then held within 30 to 48: a height of 90
    // gives 37, 60 gives 25 and is raised to 30, 150 gives 63 and is lowered to 48.
    const int fontSize = captionSize > 0 ? captionSize : std::clamp(static_cast<int>(size.y * 0.42f), 30, 48);
    AddLabel(node, "Caption", caption, {0, 0, 0}, size, fontSize, engine::Color::white(), true);
  }
  return button;
}

engine::Image* AddFillBar(engine::Node* parent, const std::string& name, engine::Vector3 position,
                          engine::Vector2 size) {
  engine::Node* back = AddImage(parent, name, "bar_grey", position, size);
  auto* fill = AddImage(back, "Fill", "bar_green", {0, 0, 0}, size)->GetComponent<engine::Image>();
  fill->filled = true;
  fill->fillAmount = 0;
  return fill;
}

Panel AddPanel(engine::Node* parent, const std::string& name, engine::Vector2 frameSize, const PanelLook& look,
               const std::string& title) {
  // The screen size is read once, here, so the backdrop keeps the size the screen had when the
  // panel was built.
  engine::Node* root =
      AddImage(parent, name, look.backdrop, {0, 0, 0}, {engine::Screen::width, engine::Screen::height}, true);
  root->GetComponent<engine::Image>()->color = look.backdropTint;
  engine::Node* frame = AddImage(root, "Frame", look.frame, {0, 0, 0}, frameSize);
  // The title's centre lies 70 below the frame's top edge, with 40 free on each side: a frame of
  // 800 by 600 puts it at y 230, 720 wide.
  if (!title.empty())
    AddLabel(frame, "Title", title, {0, frameSize.y / 2 - 70, 0}, {frameSize.x - 80, 80}, 52)->bold = true;
  root->SetActive(false);
  return {root, frame};
}
