/*
 * Runs the map scene from its start to the loading of a level. Start resets time and sound, then a
 * short delay later unlocks restaurants, makes their rows and sets the buttons from the saved
 * game. A tap on a button records the chosen restaurant and level in GameManager and fills the
 * info panel; the play button then reads the restaurant back from there, takes the supplies and
 * starts the load. Buttons are found by map slot through Ls, so a row has to be made before its
 * state is shown. Tutorials lock the scene's buttons and turn one back on.
 */
#include "game/map/MapSelectionScript.h"

#include <algorithm>
#include <string>

#include "engine/animation.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/motions.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/ads/Quillora.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/level/SoundManager.h"
#include "game/level/TimeText.h"
#include "game/map/CongratulationDialog.h"
#include "game/map/GrouceryHandler.h"
#include "game/map/LevelNumbering.h"
#include "game/map/LevelScript.h"
#include "game/map/MapFeatures.h"
#include "game/map/SuppliesRules.h"
#include "game/remote/RemoteValues.h"
#include "game/tutorial/SceneButtons.h"
#include "game/tutorial/TutorialCheck.h"
#include "game/tutorial/TutorialPopUp.h"
#include "game/upgrades/CheckUpdate.h"

namespace {
// The first three names are keys in the player prefs, the rest name delayed calls for Invoke.
// Changing a prefs key loses what is stored under it: with a new GameStart key the first-run start
// would happen again.
constexpr const char* kGameStartKey = "GameStart";
constexpr const char* kAchievementTutorialKey = "AchievementTutorial";
constexpr const char* kFbLoginKey = "FbLogin";
constexpr const char* kWorkAfterStart = "WorkAfterStart";
constexpr const char* kSetForRestart = "setForRestart";
constexpr const char* kShowTutorial = "ShowTutorial";
constexpr const char* kShowTutorialForStoreBtn = "ShowTutorialForStoreBtn";
constexpr const char* kShowTutorialImage = "ShowTutorialImage";

const char* ExtraMissionText(LevelExtaraMission mission) {
  switch (mission) {
    case LevelExtaraMission::noCustomerUnhappy:
      return "STAY ALERT NO CUSTOMER GOING BACK UNSERVED";
    case LevelExtaraMission::noItemBurn:
      return " STAY ALERT NO ITEM BURN";
    case LevelExtaraMission::noItemTrash:
      return "NO USE OF TRASH";
    case LevelExtaraMission::noCustomerAngery:
      return "STAY ALERT NO CUSTOMER GOING BACK UNSURVED";
    case LevelExtaraMission::serveAllCustomer:
      return "PLAY FAST AND SERVE ALL THE CUSTOMER";
    default:
      return "";
  }
}

// A button's attention animation (the pulsing play, store and trophy buttons).
void SetAnimating(engine::Node* node, bool on) {
  // Accepts a null node or one without an Animator, so callers can pass parts the scene may lack.
  // The animator is enabled before Play is called on it; switching off only disables it.
  if (!node) return;
  auto* animator = node->GetComponent<engine::Animator>();
  if (!animator) return;
  animator->SetEnabled(on);
  if (on) animator->Play("Pulse");
}

void SetActive(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

MapSelectionScript* MapSelectionScript::Instance() {
  return SingleInstance<MapSelectionScript>::Instance();
}

void MapSelectionScript::Awake() {
  Register(this);
}

// Clearing the shared flag tells a rewarded-video callback that arrives later that this map is
// gone.
void MapSelectionScript::OnDestroy() {
  *alive_ = false;
  Unregister(this);
}

void MapSelectionScript::Start() {
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
  if (auto* sound = SoundManager::Instance()) sound->SetMapSelectionSound();
  GameManager::Instance().iSLevelBtnClicked = false;
  // Unlocking waits 0.1 seconds, while StartTutorial below runs at once, so on a first run the
  // level load is attempted before WorkAfterStart has run.
  Invoke(
      kWorkAfterStart, [this] { WorkAfterStart(); }, 0.1);
  StartTutorial();
  if (engine::PlayerPrefs::GetInt(kFbLoginKey, 0) == 1 && facebookGetMailId) facebookGetMailId();
}

void MapSelectionScript::WorkAfterStart() {
  auto* store = GameDataManager::Instance();
  if (!store) {
    engine::Debug::LogError("Map: no game data store in the scene");
    return;
  }
  // Unlocking runs inside Change so that the isUnlocked flags it sets are part of the same save.
  store->Change([&](GameData& d) {
    const auto& restorent = d.restorent;
    if (customizationBtn && !restorent.empty() && restorent[0].unlockLevels > 2 &&
        engine::PlayerPrefs::GetInt(GameConstants::lastCustmizationDailougeShowOnLevel, 0) > 2)
      customizationBtn->SetActive(true);
    UnlockRestaurants();
  });
  ShowHeader();
  ShowLevelLockAndStar();  // the change above has just been saved
  const auto& restorent = store->data.restorent;
  const bool allPlayed =
      !restorent.empty() && !restorent.back().eprisode.empty() && restorent.back().eprisode.back().eprisodeStars > 0;
  SetActive(allLevelsPlayed, allPlayed);
  // By now the star counts are on the buttons, where OnLevelClick reads them when setForRestart
  // replays the tap a second later.
  RestartData& restart = GameManager::Instance().restartData;
  if (restart.isRestart)
    Invoke(
        kSetForRestart, [this] { setForRestart(); }, 1.0);
  restart.ComingBackFrom = true;
}

namespace {
// Restaurant r (from 1) has its level scene at build index r + 2; the build list runs without gaps.
bool HasLevelScene(int restorentNo) {
  // With 8 scenes in the build list restaurant 5 passes, as 5 + 2 = 7 is below 8, and restaurant 6
  // does not. Without the lower bound restaurant 0 would pass with index 2.
  return restorentNo >= 1 && restorentNo + 2 < engine::SceneManager::sceneCountInBuildSettings();
}
}  // namespace

// One upward pass: a restaurant opens once the previous one's last level has a star and the player has
// the stars it asks for, so one start can open several in a row. A restaurant whose kitchen is not built
// yet (no level scene) stays locked, so the map never offers a level that cannot load.
void MapSelectionScript::UnlockRestaurants() {
  auto& data = GameDataManager::Instance()->data;
  auto& restorent = data.restorent;
  for (size_t k = 1; k < restorent.size(); ++k) {
    if (restorent[k].isUnlocked) {
      ShowRow(k);
      continue;
    }
    // Scenes run without gaps, so a missing one means all later ones are missing too and the pass
    // can stop. An unmet star condition only skips its restaurant, so later rows that are already
    // unlocked are still shown.
    if (!HasLevelScene(static_cast<int>(k) + 1)) break;
    const auto& previousLevels = restorent[k - 1].eprisode;
    if (previousLevels.empty() || previousLevels.back().eprisodeStars <= 0) continue;
    if (data.playerData.stats.totalStars >= restorent[k].unlockOnStars) {
      restorent[k].isUnlocked = true;
      ShowRow(k);
      if (NewRestorentDailoge) PanelAnimationHandler::PanelOnOff(NewRestorentDailoge, true, 0);
    }
  }
}

// A record without a parent node is passed over. The row is made before it is activated, and
// before ShowLevelLockAndStar runs, since that skips slots whose Ls entry is still null.
void MapSelectionScript::ShowRow(size_t record) {
  if (record >= levelsParent.size() || !levelsParent[record]) return;
  if (makeRow) makeRow(static_cast<int>(record));
  levelsParent[record]->SetActive(true);
}

void MapSelectionScript::SetHeader() {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  store->LoadJson();
  ShowHeader();
}

void MapSelectionScript::ShowHeader() {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  const Stats& stats = store->data.playerData.stats;
  const std::pair<HeaderItems, int> values[] = {{HeaderItems::XP, stats.xP},
                                                {HeaderItems::Coins, stats.currentCoins},
                                                {HeaderItems::Daimonds, stats.currentJems},
                                                {HeaderItems::Vegitables, stats.currentSupplies},
                                                {HeaderItems::Stars, stats.totalStars}};
  for (const auto& [item, value] : values)
    if (engine::Label* label = header.Item(item)) label->text = std::to_string(value);
}

void MapSelectionScript::SetLevelLockAndStar() {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  store->LoadJson();
  ShowLevelLockAndStar();
}

// Walks all slots in ascending order, so whatever the last open slot sets wins. Example: slot 45
// is record 1, offset 5. With 6 levels unlocked there it is the newest (5 == 6 - 1), so it gets
// the player marker and becomes lastLevelUnlocked; if record 0 has 40 unlocked, the marker on slot
// 0 + 40 - 1 = 39 is hidden.
void MapSelectionScript::ShowLevelLockAndStar() {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  const auto& restorent = store->data.restorent;
  const LevelScript* newestStarred = nullptr;
  for (int s = 0; s < static_cast<int>(Ls.size()); ++s) {
    LevelScript* level = Ls[static_cast<size_t>(s)];
    if (!level) continue;
    const MapSlot slot = MapSlotAt(s);
    // Rows 2 to 4 are 60 slots long but show 40 levels: slot 165 is record 2, offset 45, so it
    // counts as no level and gets locked.
    const bool hasRecord = slot.isLevel() && slot.record < static_cast<int>(restorent.size());
    const Resturant* r = hasRecord ? &restorent[static_cast<size_t>(slot.record)] : nullptr;
    // Capped by the levels the data holds, so that SetStars can index eprisode with the offset
    // without a check.
    const int openLevels = r ? std::min<int>(r->unlockLevels, static_cast<int>(r->eprisode.size())) : 0;
    if (!r || !r->isUnlocked || slot.offset >= openLevels) {
      LockButton(level);
      continue;
    }
    SetStars(s, slot.record);
    newestStarred = level;
    if (slot.offset == r->unlockLevels - 1) {
      if (slot.record > 0) {
        // The previous restaurant's newest level loses the player marker.
        const Resturant& previous = restorent[static_cast<size_t>(slot.record - 1)];
        const int marker = FirstSlotOfRecord(slot.record - 1) + previous.unlockLevels - 1;
        if (previous.unlockLevels > 0 && marker < static_cast<int>(Ls.size()) && Ls[static_cast<size_t>(marker)])
          SetActive(Ls[static_cast<size_t>(marker)]->ProPic, false);
      }
      SetActive(level->ProPic, true);
      lastLevelUnlocked = s;
    }
  }
  // Each open level in turn brings its button into view; the map ends scrolled to the last one. Only
  // that last place is set: the ones on the way would reveal map pieces nobody sees.
  if (scrollBar && newestStarred) scrollBar->SetValue(newestStarred->scrollValue);
}

void MapSelectionScript::LockButton(LevelScript* level) {
  if (auto* button = level->node()->GetComponent<engine::Button>()) button->interactable = false;
  for (engine::Label* label : level->LevelNo) SetActive(label ? label->node() : nullptr, false);
  SetActive(level->lockIcon, true);
}

// The caller must have checked that the slot is open; neither index is checked here. The star
// count is also kept on the button, where OnLevelClick reads it.
void MapSelectionScript::SetStars(int slot, int record) {
  const auto& restorent = GameDataManager::Instance()->data.restorent;
  LevelScript* level = Ls[static_cast<size_t>(slot)];
  const MapSlot s = MapSlotAt(slot);
  level->starEarned = restorent[static_cast<size_t>(record)].eprisode[static_cast<size_t>(s.offset)].eprisodeStars;
  const int shown = std::clamp(level->starEarned, 0, static_cast<int>(level->Stars.size()));
  for (int i = 0; i < shown; ++i) SetActive(level->Stars[static_cast<size_t>(i)], true);
  if (auto* button = level->node()->GetComponent<engine::Button>()) button->interactable = true;
  level->node()->SetActive(false);
  level->node()->SetActive(true);
  for (engine::Label* label : level->LevelNo) SetActive(label ? label->node() : nullptr, true);
  SetActive(level->lockIcon, false);
  level->isUnlocked = true;
}

// The node's name alone picks the level: "45" gives restaurant 2, level 5, while "Locked 101" is
// refused. Name and data are checked before GameManager changes, so a refused tap leaves the
// earlier choice standing. The panel opens last, when its texts and stars are filled in.
void MapSelectionScript::OnLevelClick(engine::Node* levelNode) {
  if (!levelNode) return;
  const auto level = LevelOfButtonName(levelNode->name());
  if (!level) {
    engine::Debug::LogWarning("Map: '" + levelNode->name() + "' names no level");
    return;
  }
  auto* store = GameDataManager::Instance();
  if (!store) return;
  store->LoadJson();
  const auto& restorent = store->data.restorent;
  if (level->restaurant > static_cast<int>(restorent.size()) ||
      level->level > static_cast<int>(restorent[static_cast<size_t>(level->restaurant - 1)].eprisode.size())) {
    engine::Debug::LogWarning("Map: level " + levelNode->name() + " is not in the game data");
    return;
  }
  GameManager& game = GameManager::Instance();
  game.iSLevelBtnClicked = true;
  if (isFirstLevel) {
    SetActive(tutorialImage, false);
    if (!Ls.empty() && Ls[0]) SetAnimating(Ls[0]->node(), false);
  }
  if (levelinfo.levelNo) levelinfo.levelNo->text = "LEVEL - " + levelNode->name();
  game.CurrentRestorent = level->restaurant;
  game.CurrentLevel = level->level;

  const auto* button = levelNode->GetComponent<LevelScript>();
  const int starEarned = button ? button->starEarned : 0;
  for (engine::Node* star : levelinfo.stars) SetActive(star, false);
  for (int i = 0; i < std::min<int>(starEarned, static_cast<int>(levelinfo.stars.size())); ++i)
    SetActive(levelinfo.stars[static_cast<size_t>(i)], true);
  if (levelinfo.progressbar) levelinfo.progressbar->fillAmount = starEarned == 2 ? 0.5f : starEarned >= 3 ? 1.0f : 0.0f;

  const Eprisode& e =
      restorent[static_cast<size_t>(level->restaurant - 1)].eprisode[static_cast<size_t>(level->level - 1)];
  if (levelinfo.coinText) levelinfo.coinText->text = "Earn " + std::to_string(e.targetCoins) + " Coins";
  if (levelinfo.timeText)
    levelinfo.timeText->text = "Level Time " + TimeTextOfSeconds(static_cast<int>(e.eprisodeTime));
  if (levelinfo.customersText)
    levelinfo.customersText->text = "Serve " + std::to_string(e.custmer.size()) + " Customers";
  if (levelinfo.extraMissionText) {
    levelinfo.extraMissionText->node()->SetActive(e.levelExtraMission != LevelExtaraMission::none);
    levelinfo.extraMissionText->text = ExtraMissionText(e.levelExtraMission);
  }

  if (isFirstLevel)
    Invoke(
        kShowTutorial, [this] { ShowTutorial(); }, 2.0);
  RestaurantShop* shop = ShopOf(level->restaurant);
  if (shop && shop->CheckRecomended()) {
    // The test uses the level within its restaurant, so global level 45 (level 5 of restaurant 2)
    // gets the store tutorial too. The hand follows about 2.1 seconds after the tap: 0.1 here and
    // 2.0 in ShowTutorialForStoreBtn.
    if (level->level <= 9)
      Invoke(
          kShowTutorialForStoreBtn, [this] { ShowTutorialForStoreBtn(); }, 0.1);
    SetAnimating(levelinfo.storeBtnIndigater, true);
  } else {
    if (!isFirstLevel) SetActive(tutorialImage, false);
    SetAnimating(levelinfo.storeBtnIndigater, false);
  }
  PanelAnimationHandler::PanelOnOff(levelinfo.panel, true, 0);
}

// Taps the newest open level for the player. lastLevelUnlocked starts at 0, so before any state is
// shown this means the first slot, if its button exists.
void MapSelectionScript::ClickOnPlayBtn() {
  if (lastLevelUnlocked >= 0 && lastLevelUnlocked < static_cast<int>(Ls.size()) &&
      Ls[static_cast<size_t>(lastLevelUnlocked)])
    OnLevelClick(Ls[static_cast<size_t>(lastLevelUnlocked)]->node());
}

// The checks come before the payment, so a missing scene or too few supplies costs nothing. With a
// price of 10, a player with 10 supplies starts and is left with 0, while one with 9 gets
// supplyFinishPanle. StartTutorial also calls this directly, without a tap on a level, so the
// restaurant is then whatever GameManager holds.
void MapSelectionScript::OnLevelsPanelPlayBtnClicked() {
  if (async) return;  // a level is already loading: it has been paid for once
  if (isFirstLevel) {
    SetActive(tutorialImage, false);
    SetAnimating(levelinfo.PlayBtn ? levelinfo.PlayBtn->node() : nullptr, false);
  }
  auto* store = GameDataManager::Instance();
  if (!store) return;
  const int restorentNo = GameManager::Instance().CurrentRestorent;
  const int sceneIndex = restorentNo + 2;
  if (!HasLevelScene(restorentNo)) {
    engine::Debug::LogError("Map: restaurant " + std::to_string(restorentNo) + " has no level scene");
    return;
  }
  store->LoadJson();
  if (store->data.playerData.stats.currentSupplies < kLevelStartSupplies) {
    PanelAnimationHandler::PanelOnOff(supplyFinishPanle, true, 0);
    return;
  }
  CheckUpdate::levelUpdatedItem = LevelUpdatedItem{};
  store->ChangeStats([](Stats& stats) {
    stats.currentSupplies -= kLevelStartSupplies;
    stats.suppliesUse += kLevelStartSupplies;
  });
  ShowHeader();
  if (auto* regenerator = GrouceryHandler::Instance()) regenerator->UseGroucery();

  if (!Bag.empty()) StartCoroutine(BagAnimation(0, 0));
  SetActive(restorentNo - 1 < static_cast<int>(loadingPanel.size()) ? loadingPanel[static_cast<size_t>(restorentNo - 1)]
                                                                    : nullptr,
            true);
  if (RemoteValues::isLevelSelectionAdDelay())
    if (auto* ads = Quillora::Instance()) ads->ShowInterestitial(Quillora::Placeholders::GamePlay, nullptr);
  async = engine::SceneManager::LoadSceneAsync(sceneIndex);
}

void MapSelectionScript::OnLevelsPanelStoreBtnClicked() {
  if (RestaurantShop* shop = ShopOf(GameManager::Instance().CurrentRestorent)) shop->ShowRecomended();
}

void MapSelectionScript::Update() {
  if (auto* store = GameDataManager::Instance(); store && timerText) {
    const bool regenerating = store->data.playerData.stats.currentSupplies < kSupplyCap;
    SetActive(timerText->node()->parent(), regenerating);
    if (regenerating)
      if (auto* regenerator = GrouceryHandler::Instance()) timerText->text = regenerator->time;
  }
  if (async) {
    // A restaurant of 0 turns into a huge unsigned index and fails the size test. Progress 0.45 is
    // drawn as it is, 0.9 and above as a full bar.
    const size_t r = static_cast<size_t>(GameManager::Instance().CurrentRestorent - 1);
    if (r < FillBar.size() && FillBar[r]) FillBar[r]->fillAmount = async->progress >= 0.9f ? 1.0f : async->progress;
  }
}

// Without enough gems the stats stay as they are and NotEnought opens. Otherwise the offer for the
// requested amount decides what is added and taken. The header is refreshed after Change returns,
// from the tree just saved.
void MapSelectionScript::BuySupplyies(int jemsUse) {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  store->Change([&](GameData& d) {
    Stats& stats = d.playerData.stats;
    if (stats.currentJems < jemsUse) {
      PanelAnimationHandler::PanelOnOff(NotEnought, true, 0);
    } else {
      const SupplyOffer offer = SupplyOfferFor(jemsUse);
      stats.currentSupplies += offer.supplies;
      stats.currentJems -= offer.gems;
      for (engine::Node* panel : {supplyFinishPanle, supplyBuyPanle})
        if (panel && panel->activeSelf()) PanelAnimationHandler::PanelOnOff(panel, false, 0);
    }
  });
  ShowHeader();
}

void MapSelectionScript::ShowRewardedVideo() {
  auto* ads = Quillora::Instance();
  if (!ads) return;
  // The video can outlast the map, so the callback holds a weak copy of the flag and tests it
  // before touching members. The gems go to the store first, so leaving the map does not lose
  // them, as long as a store exists.
  std::weak_ptr<bool> alive = alive_;
  ads->showRewardedVideoAds(
      Quillora::Placeholders::Reward,
      [this, alive] {
        const auto mapAlive = alive.lock();
        auto* store = GameDataManager::Instance();
        if (!store) return;
        store->ChangeStats([](Stats& stats) {
          stats.currentJems += kVideoGems;
          stats.TotalJems += kVideoGems;
        });
        if (!mapAlive || !*mapAlive) return;  // the gems are kept; there is no map left to show them on
        ShowHeader();
        // The text spells out 5 and must be changed together with kVideoGems.
        if (CongratsDialog) CongratsDialog->ShowPopUp("You have earned 5 Gems! watch video again to earn free Gems");
      },
      nullptr);
}

void MapSelectionScript::ShowPanle(engine::Node* panel) {
  PanelAnimationHandler::PanelOnOff(panel, true, 0);
}

void MapSelectionScript::HidePanel(engine::Node* panel) {
  PanelAnimationHandler::PanelOnOff(panel, false, 0);
}

void MapSelectionScript::HideCustmizationPanel(engine::Node* panel) {
  SetActive(panel, false);
  PanelAnimationHandler::PanelOnOff(levelinfo.panel, true, 0);
}

void MapSelectionScript::StoreIndigaterOff() {
  if (levelinfo.storeBtnIndigater && levelinfo.storeBtnIndigater->activeInHierarchy())
    SetAnimating(levelinfo.storeBtnIndigater, false);
}

// Callers turn their one button back on after this call; the other way round, it would be locked
// with the rest.
void MapSelectionScript::ButtonSetForTutorial() {
  b.LockAll();
}

void MapSelectionScript::OnCompleteTutorial() {
  b.Release();
  // Comes after the release so that the saved game has the last word on which level buttons take
  // taps.
  SetLevelLockAndStar();
}

// The key is set before the play call, so later visits return at the first line. isFirstLevel must
// also be set first, since the play call reads it.
void MapSelectionScript::StartTutorial() {
  if (engine::PlayerPrefs::GetInt(kGameStartKey, 0) != 0) return;
  engine::PlayerPrefs::SetInt(kGameStartKey, 1);
  isFirstLevel = true;
  OnLevelsPanelPlayBtnClicked();
}

void MapSelectionScript::PointTutorialAt(engine::Node* target, engine::Vector3 scale) {
  if (!tutorialImage || !target) return;
  tutorialImage->SetPosition(target->position());
  tutorialImage->localScale = scale;
}

void MapSelectionScript::ShowBubble(const std::string& text) {
  if (!TutorialPopUp) return;
  TutorialPopUp->node()->SetActive(true);
  TutorialPopUp->Show_TutorialText(text);
}

void MapSelectionScript::ShowTutorial() {
  engine::Node* play = levelinfo.PlayBtn ? levelinfo.PlayBtn->node() : nullptr;
  PointTutorialAt(play, {2.5f, 1.3f, 2});
  ShowBubble(
      "Hey Welcome to this Emberfold Game. I am Chef in charge and will be helping you in this game. Tap the "
      "Play Button to Start.");
  ButtonSetForTutorial();
  SetAnimating(play, true);
  if (levelinfo.PlayBtn) levelinfo.PlayBtn->interactable = true;
  SetActive(tutorialImage, true);
}

engine::Node* MapSelectionScript::StoreButton() const {
  return levelinfo.storeBtnIndigater ? levelinfo.storeBtnIndigater->parent() : nullptr;
}

// First half of the store tutorial: places the hand, locks the buttons and keeps the store button
// off until ShowTutorialImage, 2 seconds later, shows hand and text and turns it on.
void MapSelectionScript::ShowTutorialForStoreBtn() {
  engine::Node* store = StoreButton();
  PointTutorialAt(store, {1.3f, 1.3f, 1});
  ButtonSetForTutorial();
  SetAnimating(levelinfo.PlayBtn ? levelinfo.PlayBtn->node() : nullptr, false);
  if (auto* button = store ? store->GetComponent<engine::Button>() : nullptr) button->interactable = false;
  Invoke(
      kShowTutorialImage, [this] { ShowTutorialImage(); }, 2.0);
}

void MapSelectionScript::ShowTutorialImage() {
  SetActive(tutorialImage, true);
  ShowBubble(
      "Hey you can Upgrade your appliance and food items from the store. Tap the Store Button to know more "
      "about.");
  engine::Node* store = StoreButton();
  if (auto* button = store ? store->GetComponent<engine::Button>() : nullptr) button->interactable = true;
}

void MapSelectionScript::AchievementTutorialHandler() {
  StartCoroutine(AchievementTutorial());
}

engine::Sequence MapSelectionScript::AchievementTutorial() {
  // Only with the achievements panel in the game: its trophy button is what ends this tutorial.
  if (AcheivementButton && engine::PlayerPrefs::GetInt(kAchievementTutorialKey, 0) == 0) {
    PointTutorialAt(AcheivementButton, {2.5f, 1.3f, 2});
    ShowBubble(
        "Hey You can get get free gems by completing the acheivements. Tap on trophy icon to know more about it. ");
    ButtonSetForTutorial();
    SetAnimating(AcheivementButton, true);
    if (auto* button = AcheivementButton->GetComponent<engine::Button>()) button->interactable = true;
    SetActive(tutorialImage, true);
    if (tutorialCheck) SetActive(tutorialCheck->Hud, true);
    // Stored only when the tutorial was shown, so a game without the trophy button does not use it
    // up.
    engine::PlayerPrefs::SetInt(kAchievementTutorialKey, 1);
  }
  co_await engine::Wait{0.1};
}

// Replays the tap on the level to restart: restaurant 3, level 7 is slot 120 + 7 - 1 = 126, whose
// button is named 87. The request is cleared even when no button is found, so it is tried once.
void MapSelectionScript::setForRestart() {
  RestartData& restart = GameManager::Instance().restartData;
  GameManager::Instance().CurrentRestorent = restart.restorentNo;
  const int slot = SlotOfLevel({restart.restorentNo, restart.LevelNo});
  if (slot >= 0 && slot < static_cast<int>(Ls.size()) && Ls[static_cast<size_t>(slot)]) {
    if (scrollBar) scrollBar->SetValue(Ls[static_cast<size_t>(slot)]->scrollValue);
    OnLevelClick(Ls[static_cast<size_t>(slot)]->node());
  }
  restart.isRestart = false;
}

// Each bag starts the next with a longer wait of its own, so the gaps grow: bags set off at about
// 0, 0.05, 0.15 and 0.3 seconds. The caller makes sure that Bag is not empty, since bag 0 is
// indexed unchecked.
engine::Sequence MapSelectionScript::BagAnimation(int bag, double wait) {
  co_await engine::Wait{wait};
  // Started before the picture check, so a missing picture does not cut off the bags behind it.
  if (bag + 1 < static_cast<int>(Bag.size())) StartCoroutine(BagAnimation(bag + 1, wait + 0.05));
  engine::Node* picture = Bag[static_cast<size_t>(bag)];
  if (!picture || !position1) co_return;
  const engine::Vector3 start = position1->position();
  picture->SetPosition({start.x + static_cast<float>(engine::Random::Range(-2, 2)),
                        start.y + static_cast<float>(engine::Random::Range(-2, 2)), start.z});
  const engine::Vector3 end = position2 ? position2->position() : start;
  engine::Flight flight;
  flight.pops = {{0.75f, 0.05}, {0.6f, 0.15}};
  flight.popped = [] { SoundManager::PlayEvent(&EventSounds::useSupplies); };
  engine::FlyTo(picture, end, std::move(flight));
}

void MapSelectionScript::OnExitPanelYesBtnClicked() {
  engine::Application::Quit();
}

void MapSelectionScript::FbLogin() {
  if (facebookLogIn) facebookLogIn();
}

// Takes the restaurant number from 1 and returns nullptr when the number is out of range or the
// shops are not plugged in, so callers test the result.
RestaurantShop* MapSelectionScript::ShopOf(int restorent) const {
  const size_t index = static_cast<size_t>(restorent - 1);
  return restorent >= 1 && index < shops.size() ? shops[index] : nullptr;
}
