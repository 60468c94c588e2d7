/*
 * Runs a level scene from its loading up to the exit to the map: it registers the controller,
 * fills the instruction panel, spends boosters, counts the seconds down and handles pausing. Awake
 * prepares the session and gathers the update components, Start reads the level and opens the
 * instructions, and the play button then brings in the customers and the one-second timer. The
 * level is looked up in the live saved game by the session's restaurant and level numbers, so
 * these must be set before Start runs. Freezing is a delayed named call that resuming or leaving
 * cancels before setting the time scale back to 1.
 */
#include "game/level/EprisodeManager.h"

#include <algorithm>
#include <charconv>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/LevelAnalytics.h"
#include "game/customers/CustmerManager.h"
#include "game/data/CustomLogs.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/AchievementCount.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/level/SoundManager.h"
#include "game/level/TimeText.h"
#include "game/map/LevelNumbering.h"
#include "game/rewards/Boosts.h"
#include "game/tutorial/TutorialScript.h"
#include "game/upgrades/CheckUpdate.h"
#include "game/upgrades/PopUpItems.h"

namespace {

constexpr const char* kMapScene = "MapScene";
constexpr const char* kTimer = "Timer";

struct MissionText {
  LevelExtaraMission mission;
  const char* text;
  int picture;
};

// Instruction text and picture of each extra mission.
constexpr MissionText kMissionTexts[] = {
    {LevelExtaraMission::noCustomerUnhappy, "STAY ALERT NO CUSTOMER GOING BACK UNSERVED", 0},
    {LevelExtaraMission::noItemBurn, " STAY ALERT NO ITEM BURN", 1},
    {LevelExtaraMission::noItemTrash, "NO USE OF TRASH", 2},
    {LevelExtaraMission::noCustomerAngery, "STAY ALERT NO CUSTOMER GOING BACK UNSURVED", 0},
    {LevelExtaraMission::serveAllCustomer, "PLAY FAST AND SERVE ALL THE CUSTOMER", 3},
    {LevelExtaraMission::specialCusomerServe, "", 4},
};

void SetText(engine::Label* label, const std::string& text) {
  if (label) label->text = text;
}

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// Reads the number at the start of the label's text. A missing label or a text that does not begin
// with a number gives 0, because from_chars then leaves the value untouched.
int ShownNumber(const engine::Label* label) {
  int value = 0;
  if (label) std::from_chars(label->text.data(), label->text.data() + label->text.size(), value);
  return value;
}

void PlayClick() {
  SoundManager::PlayEvent(&EventSounds::buttonClick);
}

}  // namespace

void EprisodeManager::Awake() {
  // A controller that fails to claim the single instance stops here, before it can reset the
  // session or count a second level start.
  if (!ClaimOrDestroy(this)) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->SetRestorentSound(RestorentSoundMode::Bg);
  GameManager& session = GameManager::Instance();
  session.isGameComplete = false;
  session.restartData.isRestart = false;
  if (engine::Scene* scene = node()->scene())
    for (int i = 0; i < scene->rootCount(); ++i)
      for (CheckUpdate* update : scene->GetRoot(i)->GetComponentsInChildren<CheckUpdate>(true))
        cUpdate.push_back(update);
  if (GameDataManager* store = GameDataManager::Instance())
    store->Change([](GameData& d) { d.playerData.stats.levelStart += 1; });
}

void EprisodeManager::OnDestroy() {
  Unregister(this);
}

// Both session numbers count from 1, so restaurant 2 and level 5 read restorent[1].eprisode[4]. A
// number outside the lists makes at() throw, and the data store must exist. The result refers to
// the live data, not to a copy.
Eprisode& EprisodeManager::CurrentEprisode() {
  const GameManager& session = GameManager::Instance();
  return GameDataManager::Instance()
      ->data.restorent.at(static_cast<size_t>(session.CurrentRestorent - 1))
      .eprisode.at(static_cast<size_t>(session.CurrentLevel - 1));
}

int EprisodeManager::GlobalLevelNumber() const {
  const GameManager& session = GameManager::Instance();
  // The leading :: selects the free function; without it the name would mean this method.
  return ::GlobalLevelNumber({session.CurrentRestorent, session.CurrentLevel});
}

void EprisodeManager::Start() {
  eprisodeEarnedCoins = 0;
  SetText(UI.hudUi.coinsText, "0");
  rewardedVideoType = RewardedVideoType::none;
  const Eprisode& level = CurrentEprisode();
  // The fraction of a second is dropped here, as it is on the instruction panel, so both show the
  // same time.
  eprisodeTime = static_cast<int>(level.eprisodeTime);
  remainingTime = eprisodeTime;
  SetText(UI.hudUi.timerText, std::to_string(eprisodeTime));
  ShowHideInstructions(true);
  CustomAnalytics::LogEvent("Level_started_" + std::to_string(GlobalLevelNumber()));
  LevelAnalytics::Started(GlobalLevelNumber());
  levelExtraMission = CurrentEprisode().levelExtraMission;
  setBoostersImages();
  // Kept as the baseline: after a win the end sequence counts again and shows the achievement tag
  // only if the number has grown.
  AcheivementsBeforeLevelStart = CheckAchievment();
}

// True opens the instruction panel by way of OnStoreSkip; false starts the play. The timer, the
// customers and the tutorial begin only in the second case, so the clock stands still while the
// instructions are read.
void EprisodeManager::ShowHideInstructions(bool show) {
  if (show) {
    Show(UI.otherPanelsItems.StoreSkipBtn, true);
    OnStoreSkip();
    return;
  }
  if (isGamePlayStart) return;  // the play button works once
  PanelAnimationHandler::PanelOnOff(UI.panels.instructionPanel, false);
  if (custmerManager) custmerManager->CreatCustmers();
  // The first tick comes one second after the press, so the full level time stays on the display
  // for its first second.
  InvokeRepeating(
      kTimer, [this] { Timer(); }, 1, 1);
  if (GameManager::Instance().isInTutorial)
    if (TutorialScript* tutorial = TutorialScript::Instance()) tutorial->StartTutorial();
  isGamePlayStart = true;
}

void EprisodeManager::OnStoreSkip() {
  Show(UI.otherPanelsItems.StoreSkipBtn, false);
  // The update components are told to skip before the panel is filled and opened.
  for (CheckUpdate* update : cUpdate) update->OnSkipBtnPress();

  const Eprisode& level = CurrentEprisode();
  const int seconds = static_cast<int>(level.eprisodeTime);
  InstructionPanelItems& items = UI.instructionPanelItems;
  SetText(items.instructionCoinsText, "Earn " + std::to_string(level.targetCoins) + " Coins");
  // Whole minutes and the rest: 150 seconds are passed as 2 and 30.
  SetText(items.instructionTimeText, "Level Time " + TimeText(seconds / 60, seconds % 60));
  SetText(items.instructionCustmersText, "Serve " + std::to_string(level.custmer.size()) + " Customers");

  engine::Image* hudImage = UI.hudUi.specialTaskImage;
  engine::Image* panelImage = items.specialTaskImage;
  // A mission that is not in the table, such as none, yields the end of the table. Both task
  // images are then hidden below and the mission text is left as it was.
  const auto* mission = std::find_if(std::begin(kMissionTexts), std::end(kMissionTexts),
                                     [&](const MissionText& m) { return m.mission == level.levelExtraMission; });
  const bool hasMission = mission != std::end(kMissionTexts);
  if (hasMission) {
    SetText(items.extraMissionText, mission->text);
    const auto& sprites = UI.hudUi.specialTaskSprites;
    // A picture number beyond the sprite list gives an empty sprite name instead of reading past
    // the end.
    const std::string picture =
        mission->picture < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(mission->picture)] : "";
    for (engine::Image* image : {hudImage, panelImage})
      if (image) image->sprite = picture;
  }
  for (engine::Image* image : {hudImage, panelImage})
    if (image) image->node()->SetActive(hasMission);

  PanelAnimationHandler::PanelOnOff(UI.panels.instructionPanel, true);
  if (hudImage) hudImage->SetNativeSize();
}

void EprisodeManager::CheckStoreUpdateComplete() {
  // With no update components at all the result is false as well, so the instructions open at
  // once.
  const bool anyRequired =
      std::any_of(cUpdate.begin(), cUpdate.end(), [](const CheckUpdate* u) { return u->isUpdateRequired; });
  if (!anyRequired) OnStoreSkip();
}

void EprisodeManager::setBoostersImages() {
  GameManager& session = GameManager::Instance();
  struct Marker {
    bool active;
    // A pointer to the member that holds this booster's stock, so that one loop can lower
    // whichever counts are needed.
    int Bosters::*count;
    engine::Node* marker;
    Boosts kind;
  };
  const Marker markers[] = {
      {session.is2XCoinsBoostActive, &Bosters::doubleCoins, UI.hudUi.doubleCoin, Boosts::doubleCoins},
      {session.isInstantCookBoostActive, &Bosters::instantCook, UI.hudUi.instantCook, Boosts::InstantCook},
      {session.isNoAngeryBoostActive, &Bosters::noAngery, UI.hudUi.noAngery, Boosts::NoAngery},
      {session.isNoBurnBoostActive, &Bosters::noBurn, UI.hudUi.noBurn, Boosts::NOBurn},
      {session.isWaiterBoostActive, &Bosters::speedUp, UI.hudUi.speedUp, Boosts::WaiterspeedUp},
  };
  // The null pointer doubles as the mark of a later call: without a store nothing is subtracted or
  // reported below, and only the markers are shown.
  GameDataManager* store = boostersConsumed_ ? nullptr : GameDataManager::Instance();
  // A level started without boosters changes nothing to save.
  const bool anyActive = std::any_of(std::begin(markers), std::end(markers), [](const Marker& m) { return m.active; });
  if (store && anyActive)
    store->Change([&](GameData& d) {
      // Each active booster costs one piece: a stock of 3 becomes 2.
      for (const Marker& m : markers)
        if (m.active) d.playerData.bosters.*m.count -= 1;
    });
  for (const Marker& m : markers) {
    if (!m.active) continue;
    if (store) ReportBoostUse(m.kind);
    Show(m.marker, true);
  }
  // Set even when no booster was active, so one switched on during the level gets its marker
  // without being taken from the stock.
  boostersConsumed_ = true;
}

// The tutorial keeps the clock still. Otherwise 1 becomes 0, which is still shown for a second,
// and the next tick reaches -1 and opens the time-up offer instead of updating the display.
void EprisodeManager::Timer() {
  if (isEprisodeEnd) return;
  if (!GameManager::Instance().isInTutorial) remainingTime -= 1;
  if (remainingTime < 0) {
    OpenSecondChance("TIMES UP!", RewardedVideoType::OnTimeUp);
    return;
  }
  SetText(UI.hudUi.timerText, TimeTextOfSeconds(remainingTime));
}

void EprisodeManager::EarnCoins(int amount) {
  // The total is raised at once and the display follows later, so decisions must read this field
  // and not the label.
  eprisodeEarnedCoins += amount;
  StartCoroutine(CoinCounter());
}

engine::Sequence EprisodeManager::CoinCounter() {
  engine::AudioSource* counterSound = UI.winPanelItems.CounterSound;
  engine::Label* label = UI.hudUi.coinsText;
  co_await engine::Wait(0.2);
  Show(UI.hudUi.coin_blink, true);
  if (counterSound) counterSound->Play();
  // Counting goes on from the number on display, so a new payment does not restart it from 0.
  int running = ShownNumber(label);
  // The total is read afresh on each pass, so coins earned meanwhile lengthen the count. Going
  // from 0 to 25 shows 10, 20 and 25.
  while (running < eprisodeEarnedCoins) {
    co_await engine::Wait(0.05);
    running += 10;
    // The running value never shows more than the coins earned.
    SetText(label, std::to_string(std::min(running, eprisodeEarnedCoins)));
  }
  SetText(label, std::to_string(eprisodeEarnedCoins));
  co_await engine::Wait(0.2);
  Show(UI.hudUi.coin_blink, false);
  if (counterSound) counterSound->Stop();
}

// Shared by the pause panel and the second-chance offer. The common key lets every way out of them
// cancel a freeze that has not happened yet.
void EprisodeManager::SetTimeScaleLater(float scale, double delay) {
  Invoke(
      kFreezeCall, [scale] { engine::Time::SetTimeScale(scale); }, delay);
}

void EprisodeManager::OnPause() {
  // The freeze waits for the panel's opening time, while the sound is paused at once.
  SetTimeScaleLater(0, PanelAnimationHandler::kOpenSeconds);
  engine::AudioListener::SetPause(true);
  PanelAnimationHandler::PanelOnOff(UI.panels.pausePanel, true);
}

void EprisodeManager::OnResume() {
  CancelInvoke(kFreezeCall);  // a resume within the panel's opening must not freeze the game after it
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
  PanelAnimationHandler::PanelOnOff(UI.panels.pausePanel, false);
}

void EprisodeManager::OnMenuBtnPressed() {
  PlayClick();
  LoadScene(kMapScene);
}

void EprisodeManager::OnRestartEprisodeBtnPressed() {
  PanelAnimationHandler::PanelOnOff(UI.panels.pausePanel, false);
  PlayClick();
  GameManager& session = GameManager::Instance();
  // A restart does not reload this scene directly: the restaurant and level are noted in
  // restartData and the map is loaded. Awake of the next level clears the flag.
  session.restartData.isRestart = true;
  session.restartData.restorentNo = session.CurrentRestorent;
  session.restartData.LevelNo = session.CurrentLevel;
  LoadScene(kMapScene);
}

void EprisodeManager::LoadScene(const std::string& name) {
  if (async) return;  // already leaving
  if (Quillora* ads = Quillora::Instance()) ads->hideBigBanner();
  // Cancelled before the scale is restored, or a pending freeze could stop the time again during
  // the loading.
  CancelInvoke(kFreezeCall);
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);  // leaving from the pause panel must not keep the map silent
  if (SoundManager* sound = SoundManager::Instance()) sound->SetRestorentSound(RestorentSoundMode::Bg);
  Show(UI.panels.loadingPanel, true);
  async = engine::SceneManager::LoadSceneAsync(name);
  // Update puts itself to sleep while there is no load, so it has to be woken to move the loading
  // bar.
  WakeUpdates();
  if (!async) CustomLogs::LogError("Level: scene \"" + name + "\" is not in the build list");
}

// Until a scene load is asked for there is no bar to fill: the level sleeps until LoadScene.
void EprisodeManager::Update() {
  if (!async) return SleepUpdates();
  // Progress from 0.9 upwards is drawn as a full bar: 0.5 fills half of it, 0.93 all of it.
  if (engine::Image* bar = UI.otherPanelsItems.loadingFillBar)
    bar->fillAmount = async->progress >= 0.9f ? 1.0f : async->progress;
}

void EprisodeManager::OnShopCrosssBtnClick() {
  PopUpItems* popUp = UI.panels.shopPanel;
  if (!popUp) return;
  // Listeners left on the button would still run at its next press.
  if (popUp->updateBtn) popUp->updateBtn->onClick.RemoveAllListeners();
  PanelAnimationHandler::PanelOnOff(popUp->node(), false);
}

void EprisodeManager::OnShopInstructionPanelClose() {
  PanelAnimationHandler::PanelOnOff(UI.panels.shopInstructionPanel, false);
}

void EprisodeManager::OnStorePanelOn(engine::Node* panel) {
  PanelAnimationHandler::PanelOnOff(panel, true);
}

void EprisodeManager::OnStorePanelClose(engine::Node* panel) {
  PanelAnimationHandler::PanelOnOff(panel, false);
}

int EprisodeManager::CheckAchievment() {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return 0;
  // The data is loaded again before counting. In the end sequence SetValues has flushed the
  // level's result before this runs, and that order must stay.
  store->LoadJson();
  return CountReadyAchievements(store->data.playerData);
}
