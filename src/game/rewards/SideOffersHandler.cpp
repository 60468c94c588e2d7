/*
 * Shows timed video offers during a level and grants their rewards. A repeating timer picks an
 * available offer, which pops up and counts itself down. A click fills the dialog and remembers
 * the offer, and a finished video grants that offer, retires it and stops game time until the
 * confirmation is closed. The remembered offer links these steps and is cleared once it has been
 * used or declined.
 */
#include "game/rewards/SideOffersHandler.h"

#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/ads/Quillora.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/level/EprisodeManager.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/rewards/Boosts.h"

namespace {
constexpr const char* kCountdown = "Countdown";
constexpr const char* kShowOffer = "ShowOffer";
constexpr const char* kNextOffer = "NextOffer";

// An offer therefore stays for 40 to 69 seconds.
constexpr int kMinSeconds = 40, kMaxSeconds = 70;  // random range, upper bound excluded
constexpr double kPop = 0.3;

struct OfferText {
  OfferType type;
  const char* description;  // "" for the coin panel
  int reward;               // 0: no reward picture; else the amount, gems or coins by rewardSprite
  int rewardSprite;
  const char* confirmation;
};
constexpr OfferText kTexts[] = {
    {OfferType::doubleCoins, "", 0, 0, "YOU ARE\nSUCCESSFULLY ACTIVATED\n2x BOOSTER"},
    {OfferType::serveAll, "WATCH VIDEO \nTO SERVE CURRENT \nCUSTOMERS.", 0, 0,
     "YOU ARE\nSUCCESSFULLY SERVE\nCURRENT CUSTOMERS"},
    {OfferType::noBurn, "WATCH VIDEO \nTO ACTIVATE \nNO BURN BOOSTERS.", 0, 0,
     "YOU ARE\nSUCCESSFULLY ACTIVATED\nNO BURN BOOSTER"},
    {OfferType::fastCook, "WATCH VIDEO \nTO ACTIVATE \nINSTANT COOK \nBOOSTERS.", 0, 0,
     "YOU ARE\nSUCCESSFULLY ACTIVATED\nINSTANT COOK BOOSTER"},
    {OfferType::freeGems, "WATCH VIDEO TO GET REWARD.", SideOffersHandler::kGems, 0,
     "YOU ARE\nSUCCESSFULLY EARN\n2 GEMS"},
    {OfferType::freeCoins, "WATCH VIDEO \nTO GET REWARD.\n", SideOffersHandler::kCoins, 1,
     "YOU ARE\nSUCCESSFULLY EARN\n200 COINS"},
};

// Searches by type, so the order of the table does not matter except for its first entry, which is
// the fallback for a type not listed.
const OfferText& TextOf(OfferType type) {
  for (const OfferText& t : kTexts)
    if (t.type == type) return t;
  return kTexts[0];
}

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// Every station and food source of the scene takes the instant-cook time for its next cycle.
void ReapplyCookingTimes(engine::Scene* scene) {
  // The scene is tested in the loop condition, so a null scene simply runs no passes.
  for (int i = 0; scene && i < scene->rootCount(); ++i) {
    for (auto* station : scene->GetRoot(i)->GetComponentsInChildren<ItemsProcessingScript>(true))
      station->SetCookingTime();
    for (auto* source : scene->GetRoot(i)->GetComponentsInChildren<MainFoodItem>(true)) source->SetCookingTime();
  }
}
}  // namespace

void GamePlaySideOffer::ShowOffer(int time) {
  isActive = true;
  offerTime = time;
  node()->SetActive(true);
  // Starts narrow and widens to full size, and Off plays the same change backwards.
  node()->localScale = {0.1f, 1.4f, 1};
  engine::Tween::Scale(node(), {1.4f, 1.4f, 1}, kPop);
  InvokeRepeating(
      kCountdown, [this] { Tick(); }, 1, 1);
}

void GamePlaySideOffer::Tick() {
  const int before = offerTime;
  offerTime -= 1;
  // Tests the value before the decrement. An offer started with 40 reaches its 40th tick with
  // before at 1 and closes there, 40 seconds after it appeared.
  if (before <= 1) Off();
}

// Reached from the countdown, from a granted reward and from a refusal. The countdown is cancelled
// so that it cannot close the offer a second time.
void GamePlaySideOffer::Off() {
  isNotIntrested = true;
  isActive = false;
  CancelInvoke(kCountdown);
  engine::Node* self = node();
  // The node is switched off only when the shrinking has finished, otherwise the animation would
  // not be seen.
  engine::Tween::Scale(self, {0.1f, 1.4f, 1}, kPop).OnComplete([self] { self->SetActive(false); });
}

void SideOffersHandler::OnEnable() {
  InvokeRepeating(
      kShowOffer, [this] { ShowOffer(); }, kFirstOffer, kOfferEvery);
}

// Serves both the repeating timer and the one-off call after an offer is used or declined. Nothing
// is shown during the tutorial.
void SideOffersHandler::ShowOffer() {
  if (GameManager::Instance().isInTutorial || sideOffers.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(sideOffers.size()));
  GamePlaySideOffer* offer = sideOffers[static_cast<size_t>(pick)];
  // If the random pick is unavailable, the first available offer in list order takes its place.
  // With none available, this round shows nothing.
  if (!offer->IsOfferAvalable()) {
    offer = nullptr;
    for (GamePlaySideOffer* candidate : sideOffers)
      if (candidate->IsOfferAvalable()) {
        offer = candidate;
        break;
      }
  }
  if (offer) offer->ShowOffer(engine::Random::Range(kMinSeconds, kMaxSeconds));
}

void SideOffersHandler::ClickOnOffer(GamePlaySideOffer* offer) {
  if (!offer) return;
  currentClickedOffer = offer;
  const OfferText& text = TextOf(offer->offerType);
  // Double coins has a panel of its own, so the description and reward picture are filled in only
  // for the other types.
  const bool coins = offer->offerType == OfferType::doubleCoins;
  Show(coinPanel, coins);
  Show(otherPanel, !coins);
  if (!coins) {
    if (discription) discription->text = text.description;
    if (rewardImage) {
      const bool reward = text.reward > 0;
      Show(rewardImage->node(), reward);
      // An index beyond the sprite list leaves the previous picture in place, while the amount is
      // still updated.
      if (reward && text.rewardSprite < static_cast<int>(rewardSprites.size())) {
        rewardImage->sprite = rewardSprites[static_cast<size_t>(text.rewardSprite)];
        rewardImage->SetNativeSize();
      }
      if (reward && rewardText) rewardText->text = "x " + std::to_string(text.reward);
    }
  }
  // Kept until the video is over, when OnRewardedVideoComplete puts it into the confirmation.
  videoCompleteString = text.confirmation;
  PanelAnimationHandler::PanelOnOff(dialouge, true, 0);
}

void SideOffersHandler::ShowRewardedVideo() {
  Quillora* ads = Quillora::Instance();
  if (!ads) return;
  ads->showRewardedVideoAds(
      Quillora::Placeholders::Reward,
      [this, alive = alive_] {
        if (*alive) OnRewardedVideoComplete();
      },
      nullptr);
}

// The offer dialog is closed before the confirmation opens. The confirmation is shown even when no
// offer is remembered, but then nothing is granted.
void SideOffersHandler::OnRewardedVideoComplete() {
  EprisodeManager* level = EprisodeManager::Instance();
  if (level) Show(level->UI.panels.pausePanel, false);
  if (Quillora* ads = Quillora::Instance()) ads->hideBigBanner();
  Show(dialouge, false);
  if (videoCompleteText && !videoCompleteString.empty()) videoCompleteText->text = videoCompleteString;
  Show(ConfirmationDialog(), true);
  if (currentClickedOffer) {
    Grant(currentClickedOffer->offerType);
    currentClickedOffer->Off();
    Invoke(
        kNextOffer, [this] { ShowOffer(); }, kNextAfterUse);
    // Clearing the pointer ties one reward to one click: a repeated callback finds no offer to
    // grant.
    currentClickedOffer = nullptr;
    // Game time stands still while the confirmation is open. CloseVideoCompleteDailouge sets it
    // running again.
    engine::Time::SetTimeScale(0);
  }
}

// Boosters granted here only set the session flag and leave the saved booster counts alone, unlike
// a purchase.
void SideOffersHandler::Grant(OfferType type) {
  EprisodeManager* level = EprisodeManager::Instance();
  switch (type) {
    case OfferType::doubleCoins:
    case OfferType::noBurn:
    case OfferType::fastCook: {
      const Boosts boost = type == OfferType::doubleCoins ? Boosts::doubleCoins
                           : type == OfferType::noBurn    ? Boosts::NOBurn
                                                          : Boosts::InstantCook;
      *BoostFlag(boost) = true;
      // Has to follow the setting of the flag, since the stations and food sources take their new
      // times from it.
      if (boost == Boosts::InstantCook) ReapplyCookingTimes(node()->scene());
      ReportBoostUse(boost);
      if (level) level->setBoostersImages();
      break;
    }
    // Customers who have not placed an order are passed over. For the others the front order is
    // completed again and again until the customer is done or has no orders, so OnOrderComplete
    // must bring one of these about for the loop to end.
    case OfferType::serveAll:
      if (level && level->custmerManager)
        for (CustmersScript* customer : level->custmerManager->Custmers)
          while (customer->isOrderPlaced && !customer->isOrderComplete && !customer->orders.empty())
            customer->OnOrderComplete(customer->orders.front(), s);
      break;
    case OfferType::freeGems:
    case OfferType::freeCoins:
      if (GameDataManager* store = GameDataManager::Instance())
        store->Change([type](GameData& d) {
          // Both the balance and the total go up. Buying a booster lowers currentJems only, so the
          // two drift apart as gems are spent.
          Stats& stats = d.playerData.stats;
          if (type == OfferType::freeGems) {
            stats.currentJems += kGems;
            stats.TotalJems += kGems;
          } else {
            stats.currentCoins += kCoins;
            stats.TotalCoins += kCoins;
          }
        });
      break;
  }
}

// Closes the dialog without a reward. The next offer is scheduled with the same delay as after a
// used one.
void SideOffersHandler::NotIntrested() {
  if (currentClickedOffer) currentClickedOffer->Off();
  currentClickedOffer = nullptr;
  PanelAnimationHandler::PanelOnOff(dialouge, false, 0);
  Invoke(
      kNextOffer, [this] { ShowOffer(); }, kNextAfterUse);
}

void SideOffersHandler::CloseVideoCompleteDailouge() {
  engine::Time::SetTimeScale(1);
  PanelAnimationHandler::PanelOnOff(ConfirmationDialog(), false, 0);
}

// Finds the dialog by climbing three parents from the text label, so moving the label within the
// node tree changes which node is shown and hidden. With no label or too few parents the result is
// nullptr, which Show accepts.
engine::Node* SideOffersHandler::ConfirmationDialog() const {
  engine::Node* n = videoCompleteText ? videoCompleteText->node() : nullptr;
  for (int i = 0; i < 3 && n; ++i) n = n->parent();
  return n;
}
