#pragma once
// The level scene's panels, labels and pictures that the level controller drives. All set by the scene
// builder; a reference left empty is skipped.
#include <array>
#include <string>
#include <vector>

namespace engine {
class Node;
class Label;
class Image;
class ParticleSystem;
class AudioSource;
}  // namespace engine
class PopUpItems;

struct Panels {
  engine::Node* winPanel = nullptr;
  engine::Node* failPanel = nullptr;
  engine::Node* RewardedVideoPanel = nullptr;  // the second-chance offer
  engine::Node* pausePanel = nullptr;
  engine::Node* instructionPanel = nullptr;
  engine::Node* shopInstructionPanel = nullptr;
  PopUpItems* shopPanel = nullptr;  // the required-upgrade buy pop-up (on its panel node)
  engine::Node* loadingPanel = nullptr;
  engine::Node* RateUsPanel = nullptr;   // "do you like the game?"
  engine::Node* RateUsPanel2 = nullptr;  // "rate us in the store"
};

struct HudUi {
  engine::Label* coinsText = nullptr;
  engine::Label* timerText = nullptr;
  engine::Label* custmerCountText = nullptr;
  engine::Image* specialTaskImage = nullptr;
  std::vector<std::string> specialTaskSprites;  // one per extra-mission picture (five)
  // Booster markers.
  engine::Node* noBurn = nullptr;
  engine::Node* noAngery = nullptr;
  engine::Node* instantCook = nullptr;
  engine::Node* speedUp = nullptr;
  engine::Node* doubleCoin = nullptr;
  engine::Node* coin_blink = nullptr;  // highlight of the coin counter
};

struct InstructionPanelItems {
  engine::Label* instructionCoinsText = nullptr;
  engine::Label* instructionTimeText = nullptr;
  engine::Label* instructionCustmersText = nullptr;
  engine::Label* extraMissionText = nullptr;
  engine::Image* specialTaskImage = nullptr;
};

struct OtherPanelsItems {
  engine::Node* StoreSkipBtn = nullptr;
  engine::Image* loadingFillBar = nullptr;
};

struct FailanelItems {
  engine::Label* EarnCoinText = nullptr;
  engine::Label* ReqCoinText = nullptr;
  engine::Label* ReasonText = nullptr;  // why the level was lost
  engine::Node* Handle = nullptr;       // marker riding on the bar
  engine::Image* Bar = nullptr;
};

struct WinPanelItems {
  engine::Label* winPanelEarneCoinText = nullptr;
  engine::Label* updatedItemText = nullptr;
  engine::Label* nextUnlockItemText = nullptr;
  engine::Image* UpdatedItemImage = nullptr;
  engine::Image* nextUnlockItemImage = nullptr;
  engine::ParticleSystem* confinitePartical = nullptr;
  engine::ParticleSystem* coinsParticals = nullptr;
  engine::Node* coinsParent = nullptr;  // parent of the coin pictures of the double-coins shower
  std::array<engine::Node*, 3> stars{};
  engine::Node* doubleCoinsBtn = nullptr;
  engine::Node* buttons = nullptr;
  engine::AudioSource* CounterSound = nullptr;
  engine::AudioSource* StarSound = nullptr;
  engine::Node* Coins = nullptr;  // the bouncing coin picture
  engine::Node* AcheivementTag = nullptr;
};

struct RewardedVideoPanelItems {
  engine::Label* timer = nullptr;
  engine::Label* title = nullptr;
};

struct UiItems {
  Panels panels;
  HudUi hudUi;
  InstructionPanelItems instructionPanelItems;
  WinPanelItems winPanelItems;
  FailanelItems failPanelItems;
  OtherPanelsItems otherPanelsItems;
  RewardedVideoPanelItems rewardedVideoPanelItems;
};
