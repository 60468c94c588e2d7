#pragma once
// The map controller: start-up and restaurant unlocking, the lock and star state of the level buttons,
// the level-info panel, starting a level (supplies, the interstitial, the level scene load), the return
// to a restarted level, the first-run and store tutorials, gems for a video, and the map's small panels.
//
// Every operation that changes saved data reloads the saved game first and saves it after.
//
// For a player (or the autoplay bot) the map is driven by:
//   OnLevelClick(button node)        tap a level button: fills and opens the level-info panel
//   OnLevelsPanelPlayBtnClicked()    the panel's play button: pays 10 supplies and loads the level
//   header.Item(HeaderItems::...)    the totals shown in the header
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sequence.h"
#include "game/map/Header.h"
#include "game/map/LevelInfoItems.h"
#include "game/tutorial/SceneButtons.h"

namespace engine {
class Button;
class Image;
class Label;
class Scrollbar;
struct AsyncOperation;
}  // namespace engine
class LevelScript;
class RestaurantShop;
class TutorialPopUp;
class TutorialCheck;
class CongratulationDialog;

class MapSelectionScript : public engine::Component, public engine::SingleInstance<MapSelectionScript> {
 public:
  static constexpr int kVideoGems = 5;

  // The map controller of the loaded map scene, or nullptr.
  static MapSelectionScript* Instance();

  // Set in the scene.
  Header header;
  std::vector<engine::Node*> levelsParent;  // per restaurant: the node holding its level buttons
  std::vector<RestaurantShop*> shops;       // per restaurant; empty until the upgrade shop plugs in
  std::vector<LevelScript*> Ls;             // the level buttons, by map slot; nullptr until made
  // Makes the level buttons of a restaurant record's row, the first time the row is shown.
  std::function<void(int record)> makeRow;
  std::vector<engine::Node*> loadingPanel;  // per restaurant
  std::vector<engine::Image*> FillBar;      // per restaurant: the loading panel's progress
  LevelInfoItems levelinfo;
  engine::Node* tutorialImage = nullptr;     // the pointing hand
  ::TutorialPopUp* TutorialPopUp = nullptr;  // the tutorial speech bubble
  TutorialCheck* tutorialCheck = nullptr;    // shows the header again during the achievement tutorial
  engine::Label* timerText = nullptr;        // supplies countdown; its parent is shown and hidden
  engine::Node* supplyFinishPanle = nullptr;
  engine::Node* supplyBuyPanle = nullptr;
  engine::Node* NotEnought = nullptr;
  engine::Node* customizationBtn = nullptr;  // nullptr while customization is not part of the game
  engine::Node* NewRestorentDailoge = nullptr;
  engine::Node* allLevelsPlayed = nullptr;  // shown once the last level of the last restaurant is won
  CongratulationDialog* CongratsDialog = nullptr;
  engine::Scrollbar* scrollBar = nullptr;
  std::vector<engine::Node*> Bag;  // supply-bag pictures of the level-start animation
  engine::Node* position1 = nullptr;
  engine::Node* position2 = nullptr;
  engine::Node* AcheivementButton = nullptr;  // nullptr while achievements are not part of the game

  // Social sign-in, set by the sign-in panel when it is part of the game.
  std::function<void()> facebookGetMailId;  // fetch the signed-in profile at map start
  std::function<void()> facebookLogIn;      // the sign-in button

  // Level buttons and the level-info panel.
  void OnLevelClick(engine::Node* levelNode);
  void ClickOnPlayBtn();
  void OnLevelsPanelPlayBtnClicked();
  void OnLevelsPanelStoreBtnClicked();
  // Supplies for gems: 3, 5, 10 or 18 gems.
  void BuySupplyies(int jemsUse);
  void ShowRewardedVideo();
  // Reloads the saved game and shows the totals in the header.
  void SetHeader();
  // Shows the live tree's totals in the header without the reload: for a caller that has just saved, whose
  // tree is the saved game.
  void ShowHeader();
  void ShowPanle(engine::Node* panel);
  void HidePanel(engine::Node* panel);
  void HideCustmizationPanel(engine::Node* panel);
  void StoreIndigaterOff();
  // Tutorial lock: every button of the scene off (the step then turns on the one it points at), and back.
  void ButtonSetForTutorial();
  void OnCompleteTutorial();
  void AchievementTutorialHandler();
  void StartTutorial();
  void OnExitPanelYesBtnClicked();
  void FbLogin();
  // Re-applies the lock and star state of every level button: reloads the store, then shows it.
  void SetLevelLockAndStar();
  // Shows the lock and star state the store's tree holds, without reloading it.
  void ShowLevelLockAndStar();
  // Shows one level button as locked: it takes no taps, its numbers are hidden and its lock is shown.
  static void LockButton(LevelScript* level);

  bool isFirstRun() const { return isFirstLevel; }
  int newestUnlockedSlot() const { return lastLevelUnlocked; }
  // The running level scene load, if any.
  const std::shared_ptr<engine::AsyncOperation>& levelLoad() const { return async; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void WorkAfterStart();
  void UnlockRestaurants();
  void ShowRow(size_t record);
  void SetStars(int slot, int record);
  void setForRestart();
  void ShowTutorial();
  void ShowTutorialForStoreBtn();
  void ShowTutorialImage();
  void ShowBubble(const std::string& text);
  void PointTutorialAt(engine::Node* target, engine::Vector3 scale);
  RestaurantShop* ShopOf(int restorent) const;
  engine::Node* StoreButton() const;
  engine::Sequence BagAnimation(int bag, double wait);
  engine::Sequence AchievementTutorial();

  SceneButtonLock b;  // the buttons a tutorial made non-interactive
  std::shared_ptr<engine::AsyncOperation> async;
  bool isFirstLevel = false;
  int lastLevelUnlocked = 0;
  // Lets ad callbacks that arrive after the map scene is gone do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
