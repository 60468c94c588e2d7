#pragma once
// The booster row of the map's level-info panel: one button per booster with its count and a tick.
// A tap chooses an owned booster for the level (its GameManager flag; the count shown drops by one,
// the saved count only when the level starts) or un-chooses it; with none owned it opens the buy
// dialog (one booster for 25 gems). A booster opens once the first restaurant has opened its
// `unlockAt` levels; the first time, the map's pointer and bubble announce it.
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/rewards/Boosts.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine
class MapSelectionScript;

// One booster button (its own picture shows the booster).
class Boost : public engine::Component {
 public:
  Boosts boosterType = Boosts::None;
  engine::Label* countText = nullptr;  // inside its badge node
  engine::Node* tickImage = nullptr;   // shown while chosen
  int unlockAt = 1;
  std::string lockedSprite = "lock";
  std::string boosterSprite;  // the picture while open
  std::string TutorialDesc;   // the announcement's text
};

class BoosterManager : public engine::Component {
 public:
  static constexpr int kPrice = 25;  // gems for one booster
  static constexpr const char* kLastUnlockBoostKey = "LastUnlockBoost";

  std::vector<Boost*> boostButtons;
  engine::Node* boosterBuyDialouge = nullptr;
  engine::Label* price = nullptr;
  engine::Image* boosterImage = nullptr;
  engine::Button* buyGemsBtn = nullptr;
  Boosts currentBoosterClicked = Boosts::None;
  MapSelectionScript* mSS = nullptr;
  engine::Label* UnlocksAtlevel = nullptr;

  void SetValues();
  void ClickOnBoostBtn(Boost* booster);
  void ClickOnBuyBtn();
  static void AddBooster(Boosts boostType, int amount);
  static void AddAllBoosters(int amount);

  void OnEnable() override;

 private:
  void Announce(Boost* booster);
};
