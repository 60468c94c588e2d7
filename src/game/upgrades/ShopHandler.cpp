/*
 * Runs a restaurant's upgrade shop: it fills the entry buttons, opens the shop on the upgrade the
 * current level asks for, and carries out purchases. ShowRecomended asks CheckRecomended for that
 * upgrade and opens the entry's page, or the default tab when nothing is needed. OnClickItem then
 * stores the record index, the kind and the next level in itemNo, isFoodItemSelected and
 * itemLevel, which UpdateBtnPressed relies on, so a click has to come before a buy. The purchase
 * itself is BuyNextLevel, which works on the game data alone and knows nothing of the pop-ups. Two
 * delayed calls finish the work: one refreshes the pop-up after a purchase, the other reveals the
 * tutorial hand.
 */
#include "game/upgrades/ShopHandler.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui.h"
#include "game/achievements/SetProfileValues.h"
#include "game/analytics/FacebookManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/level/SoundManager.h"
#include "game/map/MapSelectionScript.h"
#include "game/tutorial/TutorialPopUp.h"
#include "game/upgrades/PopUpItems.h"

namespace {
constexpr const char* kRefreshPopUp = "RefreshPopUp";
constexpr const char* kShowShopTutorial = "ShowShopTutorial";

// Inclusive: level 9 still gets the tutorial, level 10 does not.
constexpr int kTutorialLastLevel = 9;
constexpr engine::Vector3 kTutorialHandScale{1.8f, 1.8f, 1};
constexpr engine::Vector3 kFoodHandOffset{-185, -125, 0};

// Food records that follow the level of the one bought: the patty and steak dishes.
struct LinkedFood {
  const char* name;
  int first, last;  // record indexes, inclusive
};
constexpr LinkedFood kLinkedFood[] = {{"patty", 4, 7}, {"steak", 13, 16}};

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// Takes a zero-based index and gives null outside the list. Callers with a restaurant number
// counted from 1 subtract one first, so a number of 0 becomes -1 and ends as null.
Resturant* RestaurantRecord(GameData& data, int index) {
  return index >= 0 && index < static_cast<int>(data.restorent.size()) ? &data.restorent[static_cast<size_t>(index)]
                                                                       : nullptr;
}

// Cuts at the first underscore, so "stove_2" gives "stove". Without an underscore find returns
// npos and the whole name comes back.
std::string KeyOf(const std::string& entryName) {
  return entryName.substr(0, entryName.find('_'));
}

// Gives the first match, or -1 when the name is absent; callers test for -1 before they index. The
// template serves both record types, which share the itemName field.
template <class Record>
int IndexOf(const std::vector<Record>& records, const std::string& name) {
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].itemName == name) return static_cast<int>(i);
  return -1;
}

// 300 coins and 2 gems read "300 + 2 gems"; with no gems the text is just "300". The coin part is
// written even when it is 0.
std::string PriceText(const BuyPrice& price) {
  std::string text = std::to_string(price.coins);
  if (price.daimonds >= 1) text += " + " + std::to_string(price.daimonds) + " gems";
  return text;
}

// buyPrice is indexed by the owned level, because entry n holds the price of going from level n to
// n + 1. A record at level 2 of 4 shows "Lv 2/4" and buyPrice[2]; at level 4 it shows "MAX" and an
// empty price. A price list that is too short also gives an empty price.
template <class Record>
void ShowLevel(ItemData& entry, const Record& record) {
  const bool full = record.CurrentLevel + 1 > record.MaxLevel;
  if (entry.levelText)
    entry.levelText->text =
        full ? "MAX" : "Lv " + std::to_string(record.CurrentLevel) + "/" + std::to_string(record.MaxLevel);
  if (entry.priceText) {
    const auto level = static_cast<size_t>(record.CurrentLevel);
    entry.priceText->text = full || level >= record.buyPrice.size() ? "" : PriceText(record.buyPrice[level]);
  }
}
}  // namespace

// Restaurant and item are both zero-based record indexes here. Each check comes before the first
// write, so a refused purchase leaves the wallet, the counter and the levels as they were.
UpgradeBuy BuyNextLevel(GameData& data, int restorentIndex, bool food, int itemNo) {
  Resturant* restaurant = RestaurantRecord(data, restorentIndex);
  if (!restaurant) return UpgradeBuy::NoRecord;
  // A generic lambda, so that food and appliance records go through the same checks and the same
  // payment.
  auto buy = [&](auto& records) {
    if (itemNo < 0 || itemNo >= static_cast<int>(records.size())) return UpgradeBuy::NoRecord;
    auto& record = records[static_cast<size_t>(itemNo)];
    const int level = record.CurrentLevel;
    // A record that is below its maximum but has no price for the next step also counts as fully
    // upgraded. The negative test keeps the cast below from turning into a huge index.
    if (level + 1 > record.MaxLevel || level >= static_cast<int>(record.buyPrice.size()) || level < 0)
      return UpgradeBuy::FullyUpgraded;
    const BuyPrice price = record.buyPrice[static_cast<size_t>(level)];
    Stats& stats = data.playerData.stats;
    // Both currencies are compared before either is taken; otherwise a player short of coins could
    // still lose gems.
    if (stats.currentJems < price.daimonds || stats.currentCoins < price.coins) return UpgradeBuy::NotEnough;
    stats.currentJems -= price.daimonds;
    stats.currentCoins -= price.coins;
    stats.UpdateCount += 1;
    record.CurrentLevel = level + 1;
    return UpgradeBuy::Bought;
  };
  if (!food) return buy(restaurant->shop.appliances);
  const UpgradeBuy result = buy(restaurant->shop.foodItems);
  // Linked records follow a completed purchase, not a refused one.
  if (result != UpgradeBuy::Bought) return result;
  auto& records = restaurant->shop.foodItems;
  const FoodItems& bought = records[static_cast<size_t>(itemNo)];
  // The linked records take over the bought level rather than gaining one, and nothing more is
  // charged for them. Buying "patty" up to level 3 sets records 4 to 7 to level 3, whatever they
  // held before. The size test stops the loop early in a restaurant with fewer records.
  for (const LinkedFood& link : kLinkedFood) {
    if (bought.itemName != link.name) continue;
    for (int i = link.first; i <= link.last && i < static_cast<int>(records.size()); ++i)
      records[static_cast<size_t>(i)].CurrentLevel = bought.CurrentLevel;
  }
  return result;
}

// Looks the record up by the part of Name before the underscore, then writes the level and price
// first and the locked state last, so that a locked entry overrides them. Without saved data or a
// restaurant record the entry keeps what it shows.
void ItemData::UpdateItem() {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  Resturant* restaurant = RestaurantRecord(store->data, restorent - 1);
  if (!restaurant) return;
  auto* button = node()->GetComponent<engine::Button>();
  const std::string key = KeyOf(Name);
  // Pictures start at level 1, so level 2 uses itemImage[1]. A level without a picture leaves the
  // current one in place.
  auto showPicture = [&](int level, bool native) {
    if (!picture || level < 1 || level > static_cast<int>(itemImage.size())) return;
    picture->sprite = itemImage[static_cast<size_t>(level - 1)];
    if (native) picture->SetNativeSize();
  };
  // Has to run after ShowLevel, since it replaces both of its texts. With unlockLevels at 5 and an
  // item that opens on level 8, the button is disabled and the texts read "Locked" and "Level 8";
  // at 8 or more the button is enabled and the texts stay.
  auto lockUnlessOpen = [&](int unlockOnLevel) {
    const bool locked = restaurant->unlockLevels < unlockOnLevel;
    if (button) button->interactable = !locked;
    if (!locked) return;
    if (picture) {
      picture->sprite = lockedSprite;
      picture->SetNativeSize();
    }
    if (levelText) levelText->text = "Locked";
    if (priceText) priceText->text = "Level " + std::to_string(unlockOnLevel);
  };
  if (isFoodItem) {
    for (const FoodItems& record : restaurant->shop.foodItems) {
      if (record.itemName != key) continue;
      // A food item at level 0 keeps its picture but still gets its level, price and lock state.
      if (record.CurrentLevel > 0) showPicture(record.CurrentLevel, true);
      ShowLevel(*this, record);
      lockUnlessOpen(record.unlockOnLevel);
    }
    return;
  }
  for (const Appliances& record : restaurant->shop.appliances) {
    // Unlike food, an appliance at level 0 is passed over completely: its picture, texts and
    // button stay as they were.
    if (record.CurrentLevel <= 0 || record.itemName != key) continue;
    // "storage" pictures are fitted into the image's existing size; the other appliances resize
    // the image to the sprite.
    showPicture(record.CurrentLevel, key != "storage");
    ShowLevel(*this, record);
    lockUnlessOpen(record.unlockOnLevel);
  }
}

// The requirement is read from the restaurant being played, while the owned level is read from
// this shop's restaurant. On success it leaves isfooditem, name and requiredLevel describing the
// missing upgrade. The members may have been overwritten even when it returns false, so they mean
// something only after true.
bool ShopHandler::CheckRecomended() {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return false;
  const GameManager& session = GameManager::Instance();
  const Resturant* current = RestaurantRecord(store->data, session.CurrentRestorent - 1);
  const Resturant* own = RestaurantRecord(store->data, shopRestorentNo - 1);
  if (!current || !own || session.CurrentLevel < 1 || session.CurrentLevel > static_cast<int>(current->eprisode.size()))
    return false;
  const UpdateRequiredOnLevel& u =
      current->eprisode[static_cast<size_t>(session.CurrentLevel - 1)].updateRequiredOnLevel;
  if (!u.isRequired) return false;
  isfooditem = u.isFoodItem;
  name = u.name;
  requiredLevel = u.level;
  const int index = isfooditem ? IndexOf(own->shop.foodItems, name) : IndexOf(own->shop.appliances, name);
  if (index < 0) return false;
  const int owned = isfooditem ? own->shop.foodItems[static_cast<size_t>(index)].CurrentLevel
                               : own->shop.appliances[static_cast<size_t>(index)].CurrentLevel;
  // Owning exactly the required level is enough: level 2 owned against level 2 required recommends
  // nothing.
  if (owned >= requiredLevel) return false;
  // Turns the record name into a list key, such as "stove" with level 2 into "stove_2", which
  // ShowRecomended compares with the entries' names.
  name = name + "_" + std::to_string(requiredLevel);
  return true;
}

void ShopHandler::ShowRecomended() {
  // Comes first because the lists, panels and pop-ups used below are made by this call.
  contents.Make();
  if (!CheckRecomended()) {
    // Clearing the flag also turns TutorialLevel off, so a normal opening shows no hand.
    recomend = false;
    PanelAnimationHandler::PanelOnOff(node(), true, 0);
    OnStoreOpen();
    return;
  }
  recomend = true;
  const std::vector<StoreItems>& list = isfooditem ? foodItems : Appliances;
  int match = -1;
  // The loop does not stop at a match, so with duplicate keys the last entry decides match, the
  // badge and CurrentItem.
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const StoreItems& entry = list[static_cast<size_t>(i)];
    if (entry.name != name || !entry.item) continue;
    match = i;
    for (engine::Node* panel : panels) Show(panel, false);
    for (engine::Node* header : mainPanels) Show(header, false);
    // The entry's page and its tab header: the page is an element of `panels`, the header the same
    // element of `mainPanels`.
    for (size_t p = 0; p < panels.size(); ++p) {
      if (!panels[p] || entry.item->parent() != panels[p]) continue;
      Show(panels[p], true);
      if (p < mainPanels.size()) Show(mainPanels[p], true);
    }
    if (entry.item->childCount() > 0) {
      // Remembered so that UpdateBtnPressed can hide the badge once an upgrade has been bought.
      recomended = entry.item->GetChild(0);
      Show(recomended, true);
    }
    // Set before the shop node is shown, because OnEnable opens the buy pop-up on whatever
    // CurrentItem holds.
    if (auto* data = entry.item->GetComponent<ItemData>()) CurrentItem = data;
  }
  Show(node(), true);
  if (match >= 0 && TutorialLevel()) StartShopTutorial(list, match);
}

void ShopHandler::OnStoreOpen() {
  ShowTab(0);
}

// Hides everything before showing one page, so two pages are never left open together. Page and
// header are range-checked separately, as the two lists may differ in length; an index outside
// both leaves everything hidden.
void ShopHandler::ShowTab(int tab) {
  for (engine::Node* panel : panels) Show(panel, false);
  for (engine::Node* header : mainPanels) Show(header, false);
  if (tab >= 0 && tab < static_cast<int>(panels.size())) Show(panels[static_cast<size_t>(tab)], true);
  if (tab >= 0 && tab < static_cast<int>(mainPanels.size())) Show(mainPanels[static_cast<size_t>(tab)], true);
}

void ShopHandler::OnEnable() {
  contents.Make();
  // Reset before OnClickItem, which reads it: the appliance tutorial may then run once more for
  // this opening.
  tutorialPlayed = false;
  // While the tutorial bubble is on screen the buy pop-up is not opened automatically, which
  // leaves the tap to the player.
  const bool bubbleShown = mSS && mSS->TutorialPopUp && mSS->TutorialPopUp->node()->activeInHierarchy();
  if (!bubbleShown && CurrentItem) OnClickItem(CurrentItem);
  RefreshWallet();
}

// The amounts appear both in the shop and in the buy pop-up. Labels that are not set, or a missing
// pop-up, are skipped one by one.
void ShopHandler::RefreshWallet() {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  const Stats& stats = store->data.playerData.stats;
  for (engine::Label* label : {cCoins, BuyPanel ? BuyPanel->cCoins : nullptr})
    if (label) label->text = std::to_string(stats.currentCoins);
  for (engine::Label* label : {cGems, BuyPanel ? BuyPanel->cGems : nullptr})
    if (label) label->text = std::to_string(stats.currentJems);
}

// Needs both an early level and a recommendation found by the last ShowRecomended, so opening a
// shop with nothing missing never starts the tutorial.
bool ShopHandler::TutorialLevel() const {
  return GameManager::Instance().CurrentLevel <= kTutorialLastLevel && recomend;
}

// Prepares the purchase as well as showing it: the selection stored here is what UpdateBtnPressed
// buys. It also serves as the refresh after a purchase, so it has to cope with a pop-up that is
// already open.
void ShopHandler::OnClickItem(ItemData* item) {
  if (!item || !BuyPanel) return;
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  RefreshWallet();
  Show(FullUpgradedPanel, false);
  CurrentItem = item;
  // The restaurant pointer is taken after this call, so that it refers to the data as the load
  // leaves it.
  store->LoadJson();
  Resturant* restaurant = RestaurantRecord(store->data, shopRestorentNo - 1);
  if (!restaurant) return;
  const std::string key = KeyOf(item->Name);
  int index = -1, level = 0, maxLevel = 0;
  if (item->isFoodItem) {
    index = IndexOf(restaurant->shop.foodItems, key);
    if (index >= 0) {
      level = restaurant->shop.foodItems[static_cast<size_t>(index)].CurrentLevel;
      maxLevel = restaurant->shop.foodItems[static_cast<size_t>(index)].MaxLevel;
    }
  } else {
    index = IndexOf(restaurant->shop.appliances, key);
    if (index >= 0) {
      level = restaurant->shop.appliances[static_cast<size_t>(index)].CurrentLevel;
      maxLevel = restaurant->shop.appliances[static_cast<size_t>(index)].MaxLevel;
    }
  }
  if (index < 0) return;
  itemNo = index;
  isFoodItemSelected = item->isFoodItem;
  // The level the purchase would bring, not the owned one: owning level 2 stores 3.
  // UpdateBtnPressed logs this number and uses it minus one as the price index.
  itemLevel = level + 1;
  // Nothing is left to buy, so the full-upgrade panel replaces the buy pop-up and shows the owned
  // level's picture, itemImage[level - 1].
  if (level + 1 > maxLevel) {
    Show(BuyPanel->node(), false);
    if (FullUpgradedItemmage && level >= 1 && level <= static_cast<int>(item->itemImage.size())) {
      FullUpgradedItemmage->sprite = item->itemImage[static_cast<size_t>(level - 1)];
      FullUpgradedItemmage->SetNativeSize();
    }
    PanelAnimationHandler::PanelOnOff(FullUpgradedPanel, true, 0);
    return;
  }
  // Fills the pop-up and returns the name of the bar animation, which is played at the very end
  // once the panel is open; an empty name plays nothing.
  const std::string arrow =
      item->isFoodItem ? FillBuyPopUp(*BuyPanel, restaurant->shop.foodItems[static_cast<size_t>(index)], level)
                       : FillBuyPopUp(*BuyPanel, restaurant->shop.appliances[static_cast<size_t>(index)], level);

  engine::Button* buy = BuyPanel->updateBtn;
  if (TutorialLevel() && buy) {
    // For food the hand is placed on each click, shifted from the buy button by kFoodHandOffset.
    // For an appliance the hand and the bubble appear once per opening, guarded by tutorialPlayed.
    if (item->isFoodItem) {
      Show(tutorialImage, true);
      if (tutorialImage) tutorialImage->SetPosition(buy->node()->position() + kFoodHandOffset);
      if (mSS && mSS->tutorialImage) mSS->tutorialImage->localScale = kTutorialHandScale;
      if (mSS) mSS->ButtonSetForTutorial();
    } else if (!tutorialPlayed) {
      tutorialPlayed = true;
      if (tutorialImage) tutorialImage->SetPosition(buy->node()->position());
      if (mSS && mSS->tutorialImage) mSS->tutorialImage->localScale = kTutorialHandScale;
      Show(tutorialImage, true);
      if (mSS && mSS->TutorialPopUp) {
        mSS->TutorialPopUp->node()->SetActive(true);
        mSS->TutorialPopUp->Show_TutorialText("Hey Tap on Buy Button to Upgrade the item");
      }
      if (mSS) mSS->ButtonSetForTutorial();
    }
  }
  // Undoes the disabling that follows a purchase, so the next level can be bought.
  if (buy) buy->interactable = true;

  if (BuyPanel->name) BuyPanel->name->text = "";
  // Shows the level on offer: with level 2 owned, itemImage[2] is the picture of level 3.
  if (BuyPanel->item && level < static_cast<int>(item->itemImage.size())) {
    BuyPanel->item->sprite = item->itemImage[static_cast<size_t>(level)];
    BuyPanel->item->SetNativeSize();
  }
  SoundManager::PlayEvent(&EventSounds::popUpSound);
  // The opening animation is skipped when the pop-up is already up, as it is during the refresh
  // after a purchase.
  if (!BuyPanel->node()->activeSelf()) PanelAnimationHandler::PanelOnOff(BuyPanel->node(), true, 0);
  if (BuyPanel->barAnim && !arrow.empty()) BuyPanel->barAnim->Play(arrow);
}

// Buys what OnClickItem last selected and reports the outcome. A fully upgraded or missing record
// gives no sound or message; just the shared updates at the end run.
void ShopHandler::UpdateBtnPressed() {
  // Ends the tutorial on the tap itself, before the outcome is known, so a refused purchase ends
  // it too.
  if (TutorialLevel()) EndTutorial();
  GameDataManager* store = GameDataManager::Instance();
  if (!store || !BuyPanel) return;
  UpgradeBuy result = UpgradeBuy::NotEnough;
  // The purchase runs inside Change, which hands over the saved data; the captured result carries
  // the outcome back out.
  store->Change([&](GameData& d) { result = BuyNextLevel(d, shopRestorentNo - 1, isFoodItemSelected, itemNo); });
  if (result == UpgradeBuy::Bought) {
    SoundManager::PlayEvent(&EventSounds::ItemBuySound);
    // Stays disabled until the delayed OnClickItem below, so quick taps cannot buy a second level
    // while the pop-up still shows the old one.
    if (BuyPanel->updateBtn) BuyPanel->updateBtn->interactable = false;
    Show(recomended, false);
    recomended = nullptr;
    if (CurrentItem) CurrentItem->UpdateItem();
    if (mSS) mSS->StoreIndigaterOff();
    // The shop's own restaurant: a shop opened from its sign may not be the current level's.
    CustomAnalytics::LogEvent("Table_" + std::to_string(shopRestorentNo) +
                              (isFoodItemSelected ? "_FoodItem_" : "_Appliance_") + std::to_string(itemNo + 1) +
                              "_Update_" + std::to_string(itemLevel));
    // Reopens the same item after a delay: it shows the following level, or the full-upgrade panel
    // if that was the last.
    Invoke(
        kRefreshPopUp, [this] { OnClickItem(CurrentItem); }, 1.0);
    if (auto* sounds = SoundManager::Instance()) sounds->SetEventSound(CongratsSound);
  } else if (result == UpgradeBuy::NotEnough) {
    SoundManager::PlayEvent(&EventSounds::NoResourcesSound);
    // BuyNextLevel reports NotEnough after its range checks on restaurant, item and price, which
    // is why the records are indexed here without testing again.
    const Resturant& restaurant = store->data.restorent[static_cast<size_t>(shopRestorentNo - 1)];
    const BuyPrice price =
        isFoodItemSelected
            ? restaurant.shop.foodItems[static_cast<size_t>(itemNo)].buyPrice[static_cast<size_t>(itemLevel - 1)]
            : restaurant.shop.appliances[static_cast<size_t>(itemNo)].buyPrice[static_cast<size_t>(itemLevel - 1)];
    // The shortage is the price minus what is held: 500 coins asked and 320 held gives 180. A
    // currency the player has plenty of gives a negative number.
    const Stats& stats = store->data.playerData.stats;
    if (BuyPanel->notEnoughtPanelText)
      BuyPanel->notEnoughtPanelText->text =
          NotEnoughResourcesText(price.coins - stats.currentCoins, price.daimonds - stats.currentJems);
    engine::Debug::Log("Not Enought Resources");
    PanelAnimationHandler::PanelOnOff(BuyPanel->notEnoughtPanel, true, 0);
  }
  // From here on the steps run for each outcome, not just for a purchase.
  RefreshWallet();
  if (mSS) mSS->SetHeader();
  // Upgrades count towards achievements: the profile and the trophy's counter follow every purchase.
  if (SetProfileValues* profile = SetProfileValues::Instance()) {
    profile->SetAchivement();
    profile->updateNotificationText();
  }
}

void ShopHandler::EndTutorial() {
  Show(tutorialImage, false);
  if (mSS && mSS->TutorialPopUp) mSS->TutorialPopUp->node()->SetActive(false);
  if (mSS) mSS->OnCompleteTutorial();
}

// Sets the tutorial up while hand and bubble are hidden, then reveals them with a delayed call.
// match is the recommended entry's index in list.
void ShopHandler::StartShopTutorial(const std::vector<StoreItems>& list, int match) {
  Show(tutorialImage, false);
  if (mSS && mSS->TutorialPopUp) {
    mSS->TutorialPopUp->node()->SetActive(false);
    mSS->TutorialPopUp->Show_TutorialText("Hey Tap on the item to upgrade");
  }
  if (mSS && mSS->levelinfo.PlayBtn)
    if (auto* pulse = mSS->levelinfo.PlayBtn->node()->GetComponent<engine::Animator>()) {
      pulse->SetEnabled(true);
      pulse->Play("Pulse");
    }
  // The hand and the one button left to tap: the entry before the recommended one, which the lists lay
  // out as the same button (each record has an entry per level).
  const int j = match - 1;
  // With "stove_1" at index 0 and the recommended "stove_2" at index 1, j is 0 and the hand takes
  // ShopTutorialPos[0]. A recommended entry at index 0 gives -1, so no position is set and no
  // button is enabled.
  if (tutorialImage && j >= 0 && j < static_cast<int>(ShopTutorialPos.size()))
    tutorialImage->localPosition = ShopTutorialPos[static_cast<size_t>(j)];
  if (mSS && mSS->tutorialImage) mSS->tutorialImage->localScale = kTutorialHandScale;
  if (mSS) mSS->ButtonSetForTutorial();
  // Follows ButtonSetForTutorial, so this entry can be tapped whatever that call did to the
  // buttons.
  if (j >= 0 && list[static_cast<size_t>(j)].item)
    if (auto* button = list[static_cast<size_t>(j)].item->GetComponent<engine::Button>()) button->interactable = true;
  Invoke(
      kShowShopTutorial,
      [this] {
        Show(tutorialImage, true);
        if (mSS && mSS->TutorialPopUp) mSS->TutorialPopUp->node()->SetActive(true);
        if (BuyPanel && BuyPanel->updateBtn) BuyPanel->updateBtn->interactable = true;
      },
      2.0);
}
