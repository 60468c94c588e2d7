/*
 * Assembles the economy's pop-ups and captioned buttons from plain image and label nodes. A pop-up
 * is a full-screen backdrop with a frame inside; callers fill the frame and usually finish with
 * the close button, which works on the pair AddPopUp returned.
 */
#include "scenes/economy/panel_widgets.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/level/PanelAnimationHandler.h"
#include "scenes/widgets.h"

PopUp AddPopUp(engine::Node* parent, const std::string& name, engine::Vector2 frameSize, const std::string& title) {
  engine::Node* root = AddImage(parent, name, "rect_black", {0, 0, 0}, {1920, 1080}, true);
  root->GetComponent<engine::Image>()->color = {1, 1, 1, 0.55f};
  engine::Node* frame = AddImage(root, "Frame", "panel_cream", {0, 0, 0}, frameSize);
  // The title's centre lies 60 below the frame's top edge: a frame 960 high puts it at 480 - 60 =
  // 420.
  if (!title.empty())
    AddLabel(frame, "Title", title, {0, frameSize.y / 2 - 60, 0}, {frameSize.x - 160, 80}, 50, std::nullopt, true);
  root->SetActive(false);
  return {root, frame};
}

engine::Button* AddCaptionButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                                 engine::Vector3 position, engine::Vector2 size, std::function<void()> onClick,
                                 const std::string& caption) {
  engine::Node* node = AddImage(parent, name, sprite, position, size, true);
  auto* button = node->AddComponent<engine::Button>();
  // An empty handler is skipped, so a caller can pass nullptr and add its listener later.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The font is 40% of the button's height, kept within 26 to 44: a height of 90 gives 36, and 120
  // would give 48 but is held at 44.
  if (!caption.empty())
    AddLabel(node, "Caption", caption, {0, 0, 0}, size, std::clamp(static_cast<int>(size.y * 0.4f), 26, 44),
             engine::Color::white(), true);
  return button;
}

engine::Button* AddPopUpClose(PopUp popUp) {
  const engine::Vector2 size = popUp.frame->size;
  // The centre is 50 in from the top and right edges, so a 900 by 640 frame has it at (400, 270).
  // Only the root pointer is copied into the handler.
  return AddCaptionButton(popUp.frame, "Close", "close", {size.x / 2 - 50, size.y / 2 - 50, 0}, {80, 80},
                          [root = popUp.root] { PanelAnimationHandler::PanelOnOff(root, false, 0); });
}
