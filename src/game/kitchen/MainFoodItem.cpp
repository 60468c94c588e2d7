/*
 * Runs a food source's timed production cycles and its stock of waiting items. Update starts a
 * cycle on an automatic source that has room, StartManual on a tapped one; ProductionTick counts
 * it down, then raises currentItems and has PlaceItem reveal a point node. OnItemDeliver takes one
 * item back out, which makes room for the next cycle. A direct-send tap bypasses this stock and
 * puts ItemId on a station.
 */
#include "game/kitchen/MainFoodItem.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/motions.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/data/GameManager.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/KitchenSound.h"
#include "game/kitchen/LevelLink.h"
#include "game/kitchen/SetCakePieces.h"
#include "game/kitchen/SetHelperAnimation.h"
#include "game/tutorial/TutorialScript.h"
#include "game/waiter/WaiterScript.h"

namespace {
constexpr double kTick = 0.02;
constexpr const char* kProduction = "production";
constexpr float kBounceHeight = 40;
constexpr double kBounceHalf = 0.4;
constexpr float kIceCreamFillStart = 0.45f;

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

void MainFoodItem::Start() {
  audio_ = node()->GetComponent<engine::AudioSource>();
  if (audio_) audio_->SetVolume(KitchenSoundVolume());
  // An endless source holds one item from the start, and OnItemDeliver does not lower that count.
  if (ReadyTime == 0) {
    currentItems = 1;
    isAvalable = true;
    isreadyToNextProcess = true;
  } else if (!isStartManually) {
    isstart = true;
  }
  SetCookingTime();
}

void MainFoodItem::SetCookingTime() {
  if (GameManager::Instance().isInstantCookBoostActive && ReadyTime > 0) ReadyTime = 1;
}

// With nothing left due, the source sleeps until its count, its production or its start changes:
// every writer of what ProductionDue and HelperDone read wakes it. (Production waits awake for the
// play button.)
void MainFoodItem::Update() {
  if (ProductionDue()) StartProduction();
  if (HelperDone()) StopHelperAnimation();
  if (currentItems == 0) isreadyToNextProcess = false;
  if (!ProductionDue() && !HelperDone()) SleepUpdates();
}

void MainFoodItem::StopHelperAnimation() {
  isStopHelperAnim = true;
  if (auto* helper = node()->GetComponent<SetHelperAnimation>()) helper->FreeHelper(name);
}

void MainFoodItem::StartManual() {
  if (currentItems <= 0) StartProduction();
}

void MainFoodItem::StartManualforAuto() {
  isstart = true;
  WakeUpdates();
}

void MainFoodItem::SetPour(float scale) {
  if (pour) engine::Tween::Scale(pour, {scale, scale, scale}, 0.2);
}

void MainFoodItem::StartProduction() {
  if (!IsGamePlayStarted()) return;
  // A ReadyTime of 5 becomes 2 in the tutorial; a boosted 1 becomes 0, and the first tick then
  // finishes the item.
  const float cycle = static_cast<float>(GameManager::Instance().isInTutorial ? ReadyTime / 2 : ReadyTime);
  // While isStopHelperAnim is false the helper is already engaged for this source, so it is asked
  // for once and not again until StopHelperAnimation lets it go.
  if (isStopHelperAnim) {
    if (auto* helper = node()->GetComponent<SetHelperAnimation>()) {
      isStopHelperAnim = false;
      helper->WantHelper(name);
    }
  }
  WakeUpdates();  // the helper it asked for goes once the source is full
  PlayClipOnce(audio_, workingSound);
  // A tap during a running cycle, or on an endless source, gets the sound but no new cycle.
  if (IsInProcess || ReadyTime <= 0) return;
  Show(MedinatedChicken, true);
  if (animator) {
    animator->SetEnabled(true);
    animator->Play("Madination");
  }
  if (animatorTap) animatorTap->Play("Tap");
  Show(Particals, true);
  SetPour(1);
  IsInProcess = true;
  cycleTime_ = cycle;
  remainingTime = cycle;
  if (timeBar) {
    timeBar->fillAmount = 0;
    if (engine::Node* bar = timeBar->node()->parent()) bar->SetActive(true);
  }
  InvokeRepeating(
      kProduction, [this] { ProductionTick(); }, kTick, kTick);
}

void MainFoodItem::ProductionTick() {
  remainingTime -= static_cast<float>(kTick);
  if (remainingTime > 0) {
    // remainingTime is above 0 here and started at cycleTime_, so the divisor cannot be 0.
    if (timeBar) timeBar->fillAmount = remainingTime / cycleTime_;
    if (JuiceFiledImage) {
      const float p = 1 - remainingTime / cycleTime_;
      // With 1 s left of 4, p is 0.75: the image is filled to 0.75, or with IceCream to 0.45 +
      // 0.55 * 0.75 = 0.8625.
      JuiceFiledImage->fillAmount = IceCream ? kIceCreamFillStart + (1 - kIceCreamFillStart) * p : p;
    }
    return;
  }
  isreadyToNextProcess = true;
  IsInProcess = false;
  currentItems += 1;
  WakeUpdates();
  if (animator) animator->SetEnabled(false);
  if (animatorTap) animatorTap->Play("Reverse");
  Show(Particals, false);
  Show(MedinatedChicken, false);
  PlaceItem();
  if (timeBar && timeBar->node()->parent()) timeBar->node()->parent()->SetActive(false);
  CancelInvoke(kProduction);
}

void MainFoodItem::PlaceItem() {
  if (audio_) audio_->Stop();
  if (GameManager::Instance().isInTutorial && !showtutorial) {
    showtutorial = true;
    TutorialScript::Report(name);
  }
  SetPour(0);
  // Shows the first hidden point, while OnItemDeliver hides the last visible one, so the visible
  // points stay together at the front of the list.
  for (engine::Node* point : points) {
    if (point && !point->activeSelf()) {
      if (JuiceFiledImage) JuiceFiledImage->fillAmount = 0;
      point->SetActive(true);
      break;
    }
  }
  isAvalable = true;
}

void MainFoodItem::OnItemDeliver() {
  if (GameManager::Instance().isInTutorial) TutorialScript::Report(name);
  if (ReadyTime > 0) {
    currentItems -= 1;
    WakeUpdates();  // room again: an automatic source starts the next item
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
      if (*it && (*it)->activeSelf()) {
        (*it)->SetActive(false);
        break;
      }
    }
    if (currentItems == 0) isreadyToNextProcess = false;
  } else if (auto* cake = node()->GetComponent<SetCakePieces>()) {
    cake->NextPiece();
  }
}

void MainFoodItem::SendDirectToProceesing() {
  if (!IsGamePlayStarted() || !isDirectSend) return;
  // The rest position is read from the node itself, so a second bounce begun in mid-air would
  // settle at a raised place; taps during a bounce therefore start no other.
  if (iscompleteanim) {
    iscompleteanim = false;
    engine::Node* n = node();
    const engine::Vector3 rest = n->localPosition;
    engine::Bounce(n, rest, kBounceHeight, kBounceHalf).OnComplete([this] { iscompleteanim = true; });
  }
  ItemsProcessingScript* station = nullptr;
  for (ItemsProcessingScript* s : itemProcessingUnit) {
    // The isHasItem test also rules out instant toppings, which are free yet loaded. Only the
    // first empty station is asked: if it refuses ItemId, later ones are not tried.
    if (s && s->isfree && !s->isHasItem) {
      station = s;
      break;
    }
  }
  if (!station) return;
  int index = -1;
  if (station->CheckIntrection(ItemId, index)) {
    station->OnItemRecive(index);
    if (WaiterScript* waiter = WaiterScript::Current()) waiter->OnItemClick();
  }
}
