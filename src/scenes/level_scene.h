#pragma once
// The level scene of a restaurant: its kitchen (scenes/kitchen_builder.h), the dining room with the
// customer figures and the payment pile of every seat, the HUD and every panel of the level with its
// buttons, and the level controller wired to all of it.
//
// The dining room is content: its document is read by scenes/dining_layout.h.
//
// Node paths that the map, the autoplay bot and tests use (the level controller is "Level"):
//   Canvas/InstructionPanel/Frame/Play            start the level (instruction panel)
//   Canvas/Hud/Pause                              pause; Canvas/PausePanel/Frame/{Resume,Restart,Menu,Settings}
//   Canvas/SettingsPanel                          the settings panel (scenes/settings_panel.h)
//   Canvas/Hud/{Coins,Timer,Custmers}             coins earned, countdown, customers still to pay
//   Kitchen/<seat id>                             a seat: tapping it sends the waiter to its customer;
//     its figure, while seated, is the CustmersScript under Kitchen/<seat id>/CustmerPosition
//     (read `orders` for the open order ids)
//   Kitchen/<seat id>/Tip                         the seat's payment pile (enabled while coins wait)
//   Canvas/RewardedVideoPanel/Frame/{Watch,Skip}  the second-chance offer ("TIMES UP!" / "OOPS!")
//   Canvas/WinPanel/Frame/DoubleCoins             watch a video to double the coins
//   Canvas/WinPanel/Frame/Buttons/Next            next (maybe through the rate prompt)
//   Canvas/FailPanel/Frame/Buttons/{Restart,Menu} after a lost level
//   Canvas/RateUsPanel/Frame/{Like,Feedback,NotNow}, Canvas/RateUsPanel2/Frame/{Rate,NotNow}
//   Canvas/ShopPanel (required-upgrade pop-up, Frame/Buy, Frame/Close), Canvas/ShopInstructionPanel
#include <optional>
#include <string>

#include "scenes/kitchen_builder.h"

namespace engine {
class Scene;
}
class EprisodeManager;
class CustmerManager;

struct LevelScene {
  EprisodeManager* level = nullptr;
  CustmerManager* customers = nullptr;
  KitchenScene kitchen;
};

struct LevelSceneResult {
  std::optional<LevelScene> scene;
  std::string error;
};

// Builds the level scene of restaurant `restaurant` (from 1) into `scene`. Fails, with the loader's
// message and an error panel on screen, when the kitchen or dining layout is missing or invalid.
LevelSceneResult BuildLevelScene(engine::Scene& scene, int restaurant);

// The scene name of a restaurant's level scene ("Restaurant1"); its build index is restaurant + 2.
std::string LevelSceneName(int restaurant);
