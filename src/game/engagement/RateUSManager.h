#pragma once
// The game's own five-star rating dialog (the ad layer's RateUsDialog, on its kept node). Opening it
// hides the filled stars and labels the second button "Not Now"; tapping an empty star fills that many
// and relabels it "Submit". Leaving with "Submit" records the rating ("UserRatedInGame", and
// "userhasreviewed" = 1 so that the dialog is not offered again): fewer than 4 stars sends
// "BadRatingGiven"; 4 or 5 send "GoodRatingGiven" and ask for the store's review prompt on the next
// frame. "Not Now" without a star and the close button record nothing.
#include <vector>

#include "engine/component.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

class RateUSManager : public engine::Component {
 public:
  // Set in the scene.
  std::vector<engine::Node*> filledStars;  // five, in order
  engine::Label* NotNowButtonTxt = nullptr;
  engine::Button* NotNowBtn = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::Node* parentObj = nullptr;  // the dialog's outer node

  int mIndex = 0;  // stars chosen

  void onRateClicked(int count);
  void closePanel();
  void closeButtonPressed();

  void OnEnable() override;
  void OnDisable() override;
};

// One of the five empty-star buttons.
class EmptyStarModel : public engine::Component {
 public:
  RateUSManager* manager = nullptr;
  int currentIndex = 1;  // the star count this button stands for, 1 to 5
  void Clicked() {
    if (manager) manager->onRateClicked(currentIndex);
  }
};
