/*
 * Lays a seat's payment as a pile that bounces until it is tapped, then pays it out. SetTipImage
 * stores the amount and seat and arms the pile; CollectTip disarms it, credits the level, starts
 * the coin flight and tells the customer manager. The flag istipActive links the two, so a payment
 * is collected once per laying.
 */
#include "game/customers/TipScript.h"

#include <algorithm>

#include "engine/motions.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/PileGlint.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/level/SoundManager.h"
#include "game/tutorial/SceneButtons.h"
#include "game/tutorial/TutorialScript.h"

// The button sits on the picture's parent, the same node on which SetTipImage looks for the glint.
engine::Button* TipScript::tipButton() const {
  if (!tipImage || !tipImage->node()->parent()) return nullptr;
  return tipImage->node()->parent()->GetComponent<engine::Button>();
}

void TipScript::Start() {
  coin.clear();
  if (!tipImage) return;
  for (int i = 0; i < tipImage->node()->childCount(); ++i) coin.push_back(tipImage->node()->GetChild(i));
}

void TipScript::SetTipImage(int tip, int seatno) {
  seatNo = seatno;
  tipAmount = tip;
  if (tipImage) {
    tipImage->sprite = tipSprite[tipAmount <= kSmallPileMax ? 0 : 1];
    tipImage->SetNativeSize();
  }
  SoundManager::PlayEvent(&EventSounds::ItemBuySound);
  if (tipAmount <= 0) return;
  istipActive = true;
  if (tipImage) tipImage->SetEnabled(true);
  if (engine::Button* button = tipButton()) button->SetEnabled(true);
  engine::Node* tap = tipImage ? tipImage->node()->parent() : nullptr;
  if (PileGlint* glint = tap ? tap->GetComponent<PileGlint>() : nullptr) glint->WakeUpdates();
  // Must come before the rest place is read: a pile caught in mid-bounce is first put back, or its
  // raised position would be taken as the new rest place.
  StopBounce();
  if (tipImage) {
    pileRest_ = tipImage->node()->localPosition;
    bounce_ = StartCoroutine(Bounce());
  }
}

engine::Sequence TipScript::Bounce() {
  engine::Node* pile = tipImage->node();
  co_await engine::Wait(3);
  while (tipImage->enabled()) {
    co_await engine::Bounce(pile, pileRest_, 50, 0.1);
    co_await engine::Wait(0.5);
  }
}

void TipScript::StopBounce() {
  if (!bounce_) return;
  StopCoroutine(bounce_);
  bounce_ = {};
  // Tweens on the pile end before it is put back, so none can move it off its rest place
  // afterwards.
  engine::Tween::KillAll(tipImage->node());
  tipImage->node()->localPosition = pileRest_;
}

void TipScript::CollectTip() {
  if (!istipActive) return;  // nothing waits here: a second tap on the same pile collects nothing
  const GameManager& session = GameManager::Instance();
  if (session.isInTutorial) TutorialScript::Report("Tip");
  if (tipImage) tipImage->SetEnabled(false);
  if (engine::Button* button = tipButton()) button->SetEnabled(false);
  istipActive = false;
  CancelInvoke();
  StopBounce();

  EprisodeManager* level = EprisodeManager::Instance();
  CustmerManager* manager = level ? level->custmerManager : nullptr;
  if (tipAmount > 0) {
    if (level) level->EarnCoins(tipAmount);
    // The amount is passed along because the flight runs on over later frames, when tipAmount has
    // already been set to 0 below.
    StartCoroutine(CoinFlight(0, 0, tipAmount));
    SoundManager::PlayEvent(&EventSounds::coinsAddSound);
  }
  if (manager) {
    manager->OnTipCollect(seatNo);
    manager->CreatNewCustmer();
  }
  if (!session.isInTutorial) {
    MakeAllButtonsInteractable();
    if (manager) manager->CreatCustmersAfterTutorial();
  }
  tipAmount = 0;
  if (!manager) return;
  // The count drops before it is tested: the last pile takes it from 1 to 0, which triggers the
  // level check.
  manager->remainingCustmers = std::max(0, manager->remainingCustmers - 1);
  manager->ShowRemainingCustmers();
  if (manager->remainingCustmers <= 0 && level) level->OnLevelCheck(true, false, "");
}

engine::Sequence TipScript::CoinFlight(int index, double wait, int amount) {
  const size_t count = coin.size();
  // With ten coins a small pile sends five and a larger one all ten. A lone coin halves to 0 but
  // still flies, since the limit is tested after the launch.
  const size_t flying = amount > kSmallPileMax ? count : count / 2;
  for (size_t i = static_cast<size_t>(index); i < count; ++i) {
    co_await engine::Wait(wait);
    engine::Node* piece = coin[i];
    const engine::Vector3 shift{static_cast<float>(engine::Random::Range(-2, 2)),
                                static_cast<float>(engine::Random::Range(-2, 2)), 0};
    piece->SetPosition(tipImage->node()->position() + shift);
    const engine::Vector3 end = tipEndPoint ? tipEndPoint->position() : piece->position();
    engine::FlyTo(piece, end);
    if (i + 1 >= flying) break;
    // The wait itself grows, so the gaps widen: coins leave at about 0, 0.025, 0.075 and 0.15 s.
    wait += 0.025;
  }
}
