#pragma once
// The controller of a level scene: opens the level on its instruction panel, consumes the chosen
// boosters, runs the countdown, keeps the coins earned in the level, pauses and resumes, and leaves for
// the map. The other parts of the level report to it (an item binned or burned, a customer angry, the
// last payment collected); it decides the end of the level, the result, the stars and the rewards.
//
// One per level scene, reached through Instance(). Session work lives in EprisodeManager.cpp, the end
// of the level in LevelEnd.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/data/GameData.h"
#include "game/level/RewardedVideoType.h"
#include "game/level/UiItems.h"

namespace engine {
struct AsyncOperation;
}
class CustmerManager;
class WaiterScript;
class CheckUpdate;

class EprisodeManager : public engine::Component, public engine::SingleInstance<EprisodeManager> {
 public:
  // Seconds of each offer countdown (shown 00:10 down to 00:00).
  static constexpr int kOfferSeconds = 10;
  // Supplies given back for winning a level that opens nothing new.
  static constexpr int kReplaySuppliesRefund = 5;
  // Gems for pressing the store rating button.
  static constexpr int kRateGems = 5;

  CustmerManager* custmerManager = nullptr;
  std::vector<WaiterScript*> waiters;
  WaiterScript* currentWaiter = nullptr;
  UiItems UI;
  int eprisodeEarnedCoins = 0;
  int eprisodeTime = 0;   // whole seconds of the level
  int remainingTime = 0;  // countdown value
  bool isEprisodeEnd = false;
  int rateCount = 0;
  bool isItemBurn = false;
  bool isCustmerAngery = false;
  int burnedItemsCount = 0;
  std::shared_ptr<engine::AsyncOperation> async;
  bool isGamePlayStart = false;
  int earnedStars = 0;
  std::vector<CheckUpdate*> cUpdate;
  RewardedVideoType rewardedVideoType = RewardedVideoType::none;
  std::vector<engine::Node*> coin;
  bool isrewardedVideoCompleted = false;
  bool isExtramisionCheck = false;
  bool isrewardedPlay = false;
  int AcheivementsBeforeLevelStart = 0;
  bool LevelEnded = false;
  LevelExtaraMission levelExtraMission = LevelExtaraMission::none;

  // Settings of the rate prompt: the feedback mail's recipient (empty by default) and the store's
  // details-page address, to which the package identifier is appended.
  std::string feedbackMailRecipient;
  std::string storePageAddress = "https://play.google.com/store/apps/details?id=";

  // --- Session (EprisodeManager.cpp) ---
  void ShowHideInstructions(bool show);  // false: the play button
  void OnStoreSkip();
  void CheckStoreUpdateComplete();
  // Consumes the chosen boosters once per level (at start-up) and shows the markers of every active
  // booster; later calls (a booster switched on by a side offer) only show markers.
  void setBoostersImages();
  void EarnCoins(int amount);
  void OnPause();
  void OnResume();
  void OnMenuBtnPressed();
  void OnRestartEprisodeBtnPressed();
  void OnShopCrosssBtnClick();
  void OnShopInstructionPanelClose();
  void OnStorePanelOn(engine::Node* panel);
  void OnStorePanelClose(engine::Node* panel);
  // One tick of the countdown (every second of game time once play started).
  void Timer();

  // --- End of the level (LevelEnd.cpp) ---
  void ThrowItemInBin();
  void ItemBurn();
  void CustomerAngery();
  void OnLevelCheck(bool allCustmersServed, bool isExtraMissionFail, const std::string& senerio);
  void ShowRewardedVideo();
  void OnRewardedVideoComplete();
  void OnRewardedVideoNotComplete();
  void OnRewardedVideoDialougeskip();
  void OnNextEprisodeBtnPressed();
  void CLickOnLikeBtn();
  void CLickOnFeedBackBtn();
  void ClickOnNotNowBtn(int a);
  void CLickOnRateUsBtn();
  // Writes the result of the level to the saved game (once per level, from the end sequence).
  void SetValues(bool isWin);
  // Number of achievement stages ready to collect; marks them `no_collection` in memory.
  int CheckAchievment();

  // The level of the session state within the live saved game.
  Eprisode& CurrentEprisode();
  // The level number used in analytics: level + (restaurant - 1) x 40.
  int GlobalLevelNumber() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Keys of the level's named calls (Invoke, CancelInvoke, IsInvoking).
  static constexpr const char* kFreezeCall = "FreezeTime";
  static constexpr const char* kOpenRatePrompt = "OpenRatePrompt";

  void LoadScene(const std::string& name);
  engine::Sequence CoinCounter();
  void OpenSecondChance(const std::string& title, RewardedVideoType type);
  void StopOfferCountdown();
  engine::Sequence OfferCountdown(int seconds);
  engine::Sequence EndSequence(bool allCustmersServed, bool isExtraMissionFail);
  engine::Sequence WinCoinCounter();
  engine::Sequence CoinBounce();
  engine::Sequence DoubleCounter();
  engine::Sequence CoinShower(int index, double wait);
  void FillNextItemArea();
  void ExtraMissionBreach();
  void SetTimeScaleLater(float scale, double delay);

  bool boostersConsumed_ = false;
  engine::SequenceHandle offerCountdown_;
};
