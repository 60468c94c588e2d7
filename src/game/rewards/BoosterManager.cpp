/*
 * Runs the booster buttons from the saved counts, the unlocked level number and the tick images.
 * SetValues redraws the whole row from the store. A tap then either shows the unlock level, opens
 * the buy dialog or flips the tick together with the session flag. The tick image is itself the
 * record of what is chosen, so the shown counts are worked out from it. Buying and adding go
 * through the store's Change and alter the saved counts.
 */
#include "game/rewards/BoosterManager.h"

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/map/MapSelectionScript.h"
#include "game/tutorial/TutorialPopUp.h"

namespace {
constexpr const char* kAnnounce = "Announce";
constexpr const char* kHideUnlockText = "HideUnlockText";

constexpr double kAnnounceDelay = 0.61;
constexpr double kUnlockTextSeconds = 3;
constexpr engine::Vector3 kBubbleAt{-685, 0, 0};

// With no restaurants in the data this is 0, so a booster with the default unlockAt of 1 stays
// locked.
int FirstRestaurantLevels(const GameData& data) {
  return data.restorent.empty() ? 0 : data.restorent[0].unlockLevels;
}

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

// Flags and ticks are cleared before SetValues, which reads the ticks. A tick left over from an
// earlier choice would make its count show one too few.
void BoosterManager::OnEnable() {
  for (Boosts kind :
       {Boosts::NOBurn, Boosts::NoAngery, Boosts::InstantCook, Boosts::WaiterspeedUp, Boosts::doubleCoins})
    *BoostFlag(kind) = false;
  for (Boost* booster : boostButtons) Show(booster->tickImage, false);
  SetValues();
}

void BoosterManager::SetValues() {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  store->LoadJson();
  const int opened = FirstRestaurantLevels(store->data);
  for (Boost* booster : boostButtons) {
    auto* picture = booster->node()->GetComponent<engine::Image>();
    // The badge is the parent of the count label, so hiding it takes the number away with it.
    engine::Node* badge = booster->countText ? booster->countText->node()->parent() : nullptr;
    if (opened < booster->unlockAt) {
      if (picture) picture->sprite = booster->lockedSprite;
      Show(badge, false);
      Show(booster->tickImage, false);
      continue;
    }
    if (picture) picture->sprite = booster->boosterSprite;
    Show(badge, true);
    const std::string name(BoostName(booster->boosterType));
    // Only a booster whose unlockAt equals the current number is announced: with 5 levels opened,
    // one at 5 qualifies and one at 3 does not. The name is saved before the announcement is
    // scheduled, so the next redraw does not repeat it.
    if (booster->unlockAt == opened && engine::PlayerPrefs::GetString(kLastUnlockBoostKey, "") != name) {
      engine::PlayerPrefs::SetString(kLastUnlockBoostKey, name);
      Announce(booster);
    }
    const int* count = BoostCount(store->data.playerData.bosters, booster->boosterType);
    const bool chosen = booster->tickImage && booster->tickImage->activeSelf();
    if (!booster->countText || !count) continue;
    // A chosen booster shows one less than is saved: with 3 owned, the label reads 2 while ticked.
    booster->countText->text = std::to_string(chosen ? *count - 1 : *count);
    // With none owned, the number is replaced by "+", the sign that a tap will offer to buy, and
    // the tick is removed.
    if (*count <= 0) {
      booster->countText->text = "+";
      Show(booster->tickImage, false);
    }
  }
}

void BoosterManager::Announce(Boost* booster) {
  Invoke(
      kAnnounce,
      [this, booster] {
        // Checked when the delayed call runs, not when it is scheduled.
        if (!mSS) return;
        if (mSS->tutorialImage) {
          mSS->tutorialImage->SetPosition(booster->node()->position());
          mSS->tutorialImage->localScale = {1, 1, 1};
        }
        mSS->ButtonSetForTutorial();
        // Comes after ButtonSetForTutorial so that this booster's button ends up clickable
        // whatever that call did to it.
        if (auto* button = booster->node()->GetComponent<engine::Button>()) button->interactable = true;
        Show(mSS->tutorialImage, true);
        if (mSS->TutorialPopUp) {
          mSS->TutorialPopUp->node()->SetActive(true);
          mSS->TutorialPopUp->node()->localPosition = kBubbleAt;
          mSS->TutorialPopUp->Show_TutorialText(booster->TutorialDesc);
        }
      },
      kAnnounceDelay);
}

void BoosterManager::ClickOnBoostBtn(Boost* booster) {
  GameDataManager* store = GameDataManager::Instance();
  if (!booster || !store) return;
  if (FirstRestaurantLevels(store->data) < booster->unlockAt) {
    if (UnlocksAtlevel) {
      UnlocksAtlevel->text = "Unlock at level " + std::to_string(booster->unlockAt);
      Show(UnlocksAtlevel->node(), true);
      Invoke(
          kHideUnlockText, [this] { Show(UnlocksAtlevel->node(), false); }, kUnlockTextSeconds);
    }
    return;
  }
  // A tap on an open booster also ends a running announcement and hides its pointer.
  if (mSS) {
    mSS->OnCompleteTutorial();
    Show(mSS->tutorialImage, false);
  }
  store->LoadJson();
  // Remembered for ClickOnBuyBtn, which has no argument to tell it which booster the dialog is
  // for.
  currentBoosterClicked = booster->boosterType;
  const int* count = BoostCount(store->data.playerData.bosters, booster->boosterType);
  if (!count) return;
  if (*count <= 0) {
    if (price) price->text = std::to_string(kPrice);
    if (boosterImage) boosterImage->sprite = booster->boosterSprite;
    PanelAnimationHandler::PanelOnOff(boosterBuyDialouge, true, 0);
    return;
  }
  // The tick's state before the tap decides the direction. With 3 owned, the first tap sets the
  // flag and shows 2, the second clears it and shows 3. The saved count is not touched here.
  const bool chosen = booster->tickImage && booster->tickImage->activeSelf();
  *BoostFlag(booster->boosterType) = !chosen;
  Show(booster->tickImage, !chosen);
  if (booster->countText) booster->countText->text = std::to_string(chosen ? *count : *count - 1);
}

void BoosterManager::ClickOnBuyBtn() {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  bool bought = false, tooFew = false;
  store->Change([&](GameData& d) {
    Stats& stats = d.playerData.stats;
    // For None there is no count, so both results stay false and neither the dialog nor the gem
    // button reacts.
    int* count = BoostCount(d.playerData.bosters, currentBoosterClicked);
    if (!count) return;
    // Exactly 25 gems are enough and leave 0. With 24 nothing is taken and tooFew is set.
    bought = stats.currentJems >= kPrice;
    tooFew = !bought;
    if (bought) {
      stats.currentJems -= kPrice;
      *count += 1;
    }
  });
  if (bought) PanelAnimationHandler::PanelOnOff(boosterBuyDialouge, false, 0);
  // Runs the gem button's own click handlers as if it had been tapped. The buy dialog is not
  // closed in this case.
  if (tooFew && buyGemsBtn) buyGemsBtn->onClick.Invoke();
  SetValues();
  if (mSS) mSS->SetHeader();
  // Reset after the purchase, so a further buy click has no effect until a booster is tapped
  // again.
  currentBoosterClicked = Boosts::None;
}

void BoosterManager::AddBooster(Boosts boostType, int amount) {
  GameDataManager* store = GameDataManager::Instance();
  // None has to be turned away here because BoostCount returns nullptr for it and the result is
  // dereferenced below.
  if (!store || boostType == Boosts::None) return;
  store->Change([&](GameData& d) { *BoostCount(d.playerData.bosters, boostType) += amount; });
}

void BoosterManager::AddAllBoosters(int amount) {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  // All five kinds are raised within a single Change. The list leaves out None, so the pointer is
  // not null.
  store->Change([amount](GameData& d) {
    for (Boosts kind :
         {Boosts::NOBurn, Boosts::NoAngery, Boosts::InstantCook, Boosts::WaiterspeedUp, Boosts::doubleCoins})
      *BoostCount(d.playerData.bosters, kind) += amount;
  });
}
