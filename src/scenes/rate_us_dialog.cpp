/*
 * Builds the rating pop-up and connects it to a RateUSManager. Each star is a button whose
 * EmptyStarModel holds the star's number and the manager, so a tap goes from the button to the
 * model's Clicked. The second button and the close button get empty handlers here and are handed
 * to the manager instead.
 */
#include "scenes/rate_us_dialog.h"

#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/engagement/RateUSManager.h"
#include "scenes/engagement_widgets.h"
#include "scenes/widgets.h"

engine::Node* AddRateUsDialog(engine::Node* layerNode) {
  engine::Node* root = layerNode->CreateChild("RateUsDialog");
  engine::Node* frame = MakePopUp(root, {1100, 640}, "ENJOYING EMBERFOLD?");
  AddLabel(frame, "Text", "Tap a star to rate the game.", {0, 150, 0}, {900, 60}, 38);
  auto* manager = root->AddComponent<RateUSManager>();
  manager->parentObj = root;
  for (int count = 1; count <= 5; ++count) {
    engine::Button* star = AddTapButton(frame, "Star" + std::to_string(count), "star_empty",
                                        {-360.0f + 180.0f * static_cast<float>(count - 1), 20, 0}, {150, 150}, {});
    auto* model = star->node()->AddComponent<EmptyStarModel>();
    model->manager = manager;
    // Numbers start at 1 while filledStars starts at 0: star 3 finds its filled picture at
    // filledStars[2].
    model->currentIndex = count;
    star->onClick.AddListener([model] { model->Clicked(); });
    manager->filledStars.push_back(AddImage(star->node(), "Filled", "star", {0, 0, 0}, {150, 150}));
  }
  manager->NotNowBtn = AddTapButton(frame, "NotNow", "button_green", {0, -200, 0}, {340, 110}, {}, "Not Now");
  manager->NotNowButtonTxt = manager->NotNowBtn->node()->Find("Caption")->GetComponent<engine::Label>();
  manager->CloseBtn = AddTapButton(frame, "CloseButton", "close", {500, 270, 0}, {80, 80}, {});
  return root;
}
