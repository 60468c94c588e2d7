/*
 * Makes sounding tap buttons and hidden pop-ups out of image, label and button components. A
 * pop-up is the caller's own root node, sized to 1920 by 1080 and dimmed; content goes into the
 * returned frame, and the root must be activated to show it.
 */
#include "scenes/engagement_widgets.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/level/SoundManager.h"
#include "scenes/widgets.h"

namespace {
constexpr int kPopUpSortingOrder = 200;  // above the map's and the level's panels
}  // namespace

engine::Button* AddTapButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                             engine::Vector3 position, engine::Vector2 size, std::function<void()> onClick,
                             const std::string& caption) {
  engine::Node* node = AddImage(parent, name, sprite, position, size, true);
  auto* button = node->AddComponent<engine::Button>();
  // The sound comes before the action, and an empty action is allowed: such a button only clicks.
  button->onClick.AddListener([onClick = std::move(onClick)] {
    SoundManager::PlayEvent(&EventSounds::buttonClick);
    if (onClick) onClick();
  });
  if (!caption.empty()) AddLabel(node, "Caption", caption, {0, 0, 0}, size, 40, engine::Color::white(), true);
  return button;
}

engine::Node* MakePopUp(engine::Node* root, engine::Vector2 frameSize, const std::string& title) {
  root->SetActive(false);
  root->size = {1920, 1080};
  root->overrideSorting = true;
  root->sortingOrder = kPopUpSortingOrder;
  auto* backdrop = root->AddComponent<engine::Image>();
  backdrop->sprite = "rect_black";
  backdrop->color = {1, 1, 1, 0.55f};
  engine::Node* frame = AddImage(root, "Frame", "panel_cream", {0, 0, 0}, frameSize);
  // The root may already have children, so the frame is moved ahead of them to be child 0.
  frame->SetAsFirstSibling();
  if (!title.empty())
    AddLabel(frame, "Title", title, {0, frameSize.y / 2 - 70, 0}, {frameSize.x - 160, 80}, 56, std::nullopt, true);
  return frame;
}
