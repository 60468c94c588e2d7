#pragma once
// The rewarded side offers of a level: small buttons that pop up at the side of the screen, 10 s after
// the level scene starts and then every 40 s, each for 40 to 69 s. Tapping one opens its dialog; a
// completed rewarded video grants it (a booster for the rest of the level, every waiting customer
// served, 2 gems or 200 coins), pauses the level behind a confirmation and takes the offer away for
// the rest of the level. No offer shows in the tutorial level.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

enum class OfferType : int { doubleCoins = 0, serveAll = 1, noBurn = 2, fastCook = 3, freeGems = 4, freeCoins = 5 };

// One offer button.
class GamePlaySideOffer : public engine::Component {
 public:
  OfferType offerType = OfferType::doubleCoins;
  bool isAvalable = true;
  int offerTime = 0;  // seconds left while shown
  bool isActive = false;
  bool isNotIntrested = false;  // gone for the rest of the level

  void ShowOffer(int time);
  void Off();
  bool IsOfferAvalable() const { return !isActive && !isNotIntrested && isAvalable; }

 private:
  void Tick();
};

class SideOffersHandler : public engine::Component {
 public:
  static constexpr double kFirstOffer = 10, kOfferEvery = 40, kNextAfterUse = 10;
  static constexpr int kGems = 2, kCoins = 200;

  std::vector<GamePlaySideOffer*> sideOffers;
  engine::Node* dialouge = nullptr;
  engine::Node* coinPanel = nullptr;
  engine::Node* otherPanel = nullptr;
  engine::Label* discription = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Label* rewardText = nullptr;
  std::vector<std::string> rewardSprites;  // 0 gems, 1 coins
  std::string s;                           // picture of an order served by the serve-all offer
  engine::Label* videoCompleteText = nullptr;

  void ShowOffer();
  void ClickOnOffer(GamePlaySideOffer* offer);
  void ShowRewardedVideo();
  void NotIntrested();
  void CloseVideoCompleteDailouge();
  // The rewarded video of the clicked offer was watched to the end: grants it (ShowRewardedVideo's
  // completion).
  void OnRewardedVideoComplete();

  void OnEnable() override;
  void OnDestroy() override { *alive_ = false; }

 private:
  void Grant(OfferType type);
  engine::Node* ConfirmationDialog() const;

  GamePlaySideOffer* currentClickedOffer = nullptr;
  std::string videoCompleteString;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the ad layer may call back after the scene
};
