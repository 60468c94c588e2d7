/*
 * Carries one station through receiving, cooking, burning and giving away. OnItemRecive sets the
 * flags and starts two things side by side: a repeating timer that only draws the fill bar and
 * overlay, and the Cooking sequence, which waits the same time and decides what follows. Cooking
 * either hands the item to a storage spot or marks it ready, keeps retrying storage and may start
 * Burning. Whoever takes the item must end with OnItemDeliver, which resets the station and stops
 * whatever still runs.
 */
#include "game/kitchen/ItemsProcessingScript.h"

#include "engine/audio.h"
#include "engine/motions.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/KitchenSound.h"
#include "game/kitchen/LevelLink.h"
#include "game/kitchen/SetHelperAnimation.h"
#include "game/kitchen/SetShafeAnimation.h"
#include "game/kitchen/StorageLocationsScript.h"
#include "game/level/EprisodeManager.h"
#include "game/tutorial/TutorialScript.h"
#include "game/waiter/WaiterScript.h"

namespace {
constexpr double kTick = 0.02;
constexpr double kStorageRetry = 0.5;
constexpr double kHopEvery = 1.0;
constexpr double kHopHalf = 0.1;
constexpr float kHopHeight = 20;
constexpr double kBurnEffect = 2.0;
constexpr const char* kTimer = "timer";
constexpr const char* kHop = "hop";
constexpr const char* kStorage = "storageRetry";

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

bool ItemsProcessingScript::CheckIntrection(const std::string& itemId, int& itemIdIndex) const {
  for (size_t i = 0; i < OpprationOnId.size(); ++i) {
    if (OpprationOnId[i] == itemId) {
      itemIdIndex = static_cast<int>(i);
      return true;
    }
  }
  itemIdIndex = -1;
  return false;
}

void ItemsProcessingScript::Awake() {
  if (!IsUseWaiterImages) items = BuildItemPictureMap(foodItems);
  if (itemImage) itemImageRest_ = itemImage->node()->localPosition;
  if (itemImage2) itemImage2Rest_ = itemImage2->node()->localPosition;
}

void ItemsProcessingScript::Start() {
  audio_ = node()->GetComponent<engine::AudioSource>();
  if (audio_) audio_->SetVolume(KitchenSoundVolume());
  if (isunlocked) isfree = true;
  // An instant topping stays loaded from here on: OnItemRecive turns back because isHasItem is
  // set, and OnItemDeliver leaves its flags alone.
  if (ProcessingTime == 0) {
    isHasItem = true;
    isItemReadyToNextProcess = true;
  }
  SetCookingTime();
}

void ItemsProcessingScript::SetCookingTime() {
  if (GameManager::Instance().isInstantCookBoostActive && ProcessingTime > 0) ProcessingTime = 1;
}

// Whole seconds: a time of 5 gives 2 in the tutorial, and a boosted time of 1 gives 0, which
// TimerTick has to cope with.
float ItemsProcessingScript::CookTime() const {
  return static_cast<float>(GameManager::Instance().isInTutorial ? ProcessingTime / 2 : ProcessingTime);
}

void ItemsProcessingScript::ShowPictureOf(engine::Image* image, const std::string& id) const {
  if (!IsUseWaiterImages) {
    SetItemPicture(image, id, items);
  } else if (const WaiterScript* waiter = WaiterScript::Current()) {
    SetItemPicture(image, id, waiter->items);
  } else {
    // With an empty map only the empty id has an effect: it clears the image, while another id
    // leaves it as it was.
    SetItemPicture(image, id, {});
  }
}

void ItemsProcessingScript::NotifyChef() const {
  if (auto* chef = node()->GetComponentInParent<SetShafeAnimation>()) chef->SetAnimation();
}

void ItemsProcessingScript::WantHelper() const {
  if (auto* helper = node()->GetComponentInParent<SetHelperAnimation>()) helper->WantHelper(name);
}

void ItemsProcessingScript::FreeHelper() const {
  if (auto* helper = node()->GetComponentInParent<SetHelperAnimation>()) helper->FreeHelper(name);
}

void ItemsProcessingScript::Tutorial() const {
  if (GameManager::Instance().isInTutorial) TutorialScript::Report(name);
}

void ItemsProcessingScript::OnItemRecive(int itemIdIndex) {
  Show(CookedFire, false);
  if (isHasItem) return;
  // The flags are set before NotifyChef, because the chef reads isHasItem and
  // isItemReadyToNextProcess to choose an animation.
  isfree = false;
  currentProcessingItem += 1;
  isHasItem = true;
  isItemReadyToNextProcess = false;
  NotifyChef();
  WantHelper();
  if (itemIdIndex >= 0 && itemIdIndex < static_cast<int>(OpprationOnId.size())) {
    // The main picture shows the raw id X while the overlay gets the finished X + AddId, so the
    // overlay fading in with the timer looks like the item cooking.
    ShowPictureOf(itemImage, OpprationOnId[itemIdIndex]);
    CurrntItemID = OpprationOnId[itemIdIndex] + AddId;
    if (isBurnAble) ShowPictureOf(itemImage2, CurrntItemID);
  }
  StartTimer(CookTime(), cookingTimerBg, cookingTimerFillBar);
  StartCoroutine(Cooking());
  if (isBurnAble) Show(WhiteSmoke, true);
}

void ItemsProcessingScript::StartTimer(float length, const std::string& background, const std::string& fill) {
  // Burning reuses the bar, so a cooking countdown that has not ended yet is dropped first.
  CancelInvoke(kTimer);
  remainingTime = currentTime = length;
  if (timerFillBar) {
    timerFillBar->sprite = fill;
    timerFillBar->fillAmount = 1;
    if (engine::Node* bg = timerFillBar->node()->parent()) {
      if (auto* bgImage = bg->GetComponent<engine::Image>()) bgImage->sprite = background;
      bg->SetActive(true);
    }
  }
  InvokeRepeating(
      kTimer, [this] { TimerTick(); }, kTick, kTick);
}

void ItemsProcessingScript::TimerTick() {
  remainingTime -= static_cast<float>(kTick);
  // With currentTime 4 and remainingTime 1 the bar stands at 0.25 and the overlay's alpha at 0.75.
  // The check avoids dividing by a zero length.
  const float fill = currentTime > 0 ? remainingTime / currentTime : 0.0f;
  if (remainingTime <= 0) {
    HideTimer();
    CancelInvoke(kTimer);
  }
  if (timerFillBar) timerFillBar->fillAmount = fill;
  if (isBurnAble && itemImage2) itemImage2->color = engine::Color{1, 1, 1, 1 - fill};
}

void ItemsProcessingScript::HideTimer() {
  if (timerFillBar && timerFillBar->node()->parent()) timerFillBar->node()->parent()->SetActive(false);
}

engine::Sequence ItemsProcessingScript::Cooking() {
  PlayClipOnce(audio_, CookingSound);
  co_await engine::Wait(CookTime());
  PlayClipOnce(audio_, CookCompleteSound);
  ShowPictureOf(itemImage, CurrntItemID);
  const GameManager& session = GameManager::Instance();
  if (session.isInTutorial) {
    Tutorial();
  } else {
    // Storage is tried before the item is marked ready, so an item that finds a spot at once does
    // not start to burn. The tutorial skips both storage and burning.
    if (TryStorageMove()) {
      OnItemDeliver();
      co_return;
    }
    if (isBurnAble && !session.isNoBurnBoostActive) {
      isBurnStart = true;
      Show(WhiteSmoke, false);
      Show(DarkSmoke, true);
      StartCoroutine(Burning(currentProcessingItem));
      StartTimer(static_cast<float>(burnTime), BurningTimerBg, BurningTimerFillBar);
    }
    InvokeRepeating(
        kStorage, [this] { RetryStorage(); }, kStorageRetry, kStorageRetry);
  }
  isItemReadyToNextProcess = true;
  NotifyChef();
  FreeHelper();
}

void ItemsProcessingScript::RetryStorage() {
  if (TryStorageMove()) OnItemDeliver();
}

bool ItemsProcessingScript::TryStorageMove() {
  for (StorageLocationsScript* spot : storagePlaces) {
    if (!spot || !spot->isunlocked || !spot->isfree) continue;
    if (!spot->Accepts(CurrntItemID)) continue;
    // The spot copies the id here, and the callers then run OnItemDeliver, which clears
    // CurrntItemID; the other order would store an empty id.
    spot->OnItemRecive(CurrntItemID);
    return true;
  }
  return false;
}

engine::Sequence ItemsProcessingScript::Burning(int itemCount) {
  hopping_ = true;
  InvokeRepeating(
      kHop, [this] { Hop(); }, 0, kHopEvery);
  ShowPictureOf(itemImage2, CurrntItemID + "Burned");
  co_await engine::Wait(burnTime);
  PlayClipOnce(audio_, burnCompleteSound);
  Show(explosion, true);
  if (!IsLevelEnded()) {
    if (TutorialScript* tutorial = TutorialScript::Instance())
      tutorial->ShowBurnTutorial(node()->position(), node()->GetComponent<engine::Button>());
  }
  Show(CookedFire, false);
  // Through this wait the item still has its unburned id and can still be taken; OnItemDeliver
  // then stops the sequence before anything is counted.
  co_await engine::Wait(kBurnEffect);
  Show(explosion, false);
  if (EprisodeManager* level = LevelController(); level && !level->LevelEnded) {
    level->isItemBurn = true;
    level->burnedItemsCount += 1;
    level->ItemBurn();
  }
  // The saved statistic is raised even after the level has ended, unlike the level's own count
  // above.
  if (GameDataManager* store = GameDataManager::Instance())
    store->Change([](GameData& d) { d.playerData.stats.burnItems += 1; });
  if (currentProcessingItem == itemCount) {
    // The burned id differs from the one the storage spots were offered, so the storage retry ends
    // here together with the hop. The station stays occupied until OnItemDeliver.
    CurrntItemID += "Burned";
    ShowPictureOf(itemImage, CurrntItemID);
    CancelInvoke(kStorage);
    ResetHop();
  }
}

void ItemsProcessingScript::Hop() {
  for (auto [image, rest] : {std::pair{itemImage, itemImageRest_}, std::pair{itemImage2, itemImage2Rest_}}) {
    if (!image) continue;
    engine::Node* n = image->node();
    engine::Bounce(n, rest, kHopHeight, kHopHalf);
  }
}

void ItemsProcessingScript::ResetHop() {
  CancelInvoke(kHop);
  // OnItemDeliver calls this on every station; without a hop under way the pictures and their
  // tweens are left alone.
  if (!hopping_) return;
  hopping_ = false;
  // A hop cut short would leave the pictures raised: put them back where they rest.
  for (auto [image, rest] : {std::pair{itemImage, itemImageRest_}, std::pair{itemImage2, itemImage2Rest_}}) {
    if (!image) continue;
    engine::Tween::KillAll(image->node());
    image->node()->localPosition = rest;
  }
}

void ItemsProcessingScript::OnItemDeliver() {
  Show(CookedFire, false);
  // Timed stations become empty, instant toppings stay loaded. isItemReadyToNextProcess keeps its
  // value until the next OnItemRecive, so read it together with isHasItem.
  if (ProcessingTime > 0) {
    isBurnStart = false;
    isfree = true;
    CurrntItemID.clear();
    isHasItem = false;
  }
  if (audio_) audio_->Stop();
  NotifyChef();
  if (isBurnAble) {
    Show(WhiteSmoke, false);
    Show(DarkSmoke, false);
  }
  HideTimer();
  StopAllCoroutines();
  ResetHop();
  CancelInvoke();
  // On a timed station the id is empty by now, so the pictures turn transparent.
  ShowPictureOf(itemImage, CurrntItemID);
  if (itemImage2) ShowPictureOf(itemImage2, CurrntItemID);
  Tutorial();
}
