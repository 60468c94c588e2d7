/*
 * Applies the owned upgrade level to one kitchen item and sells the next level during play. Awake
 * settles the item's name and runs CheckIsUnlock, which finds the matching shop records and sends
 * each open one through CheckIsUpdate to SetUpdate, where slots, times and pictures change.
 * CheckForUpdate compares updateNo with what the levels so far require and leaves the result in
 * requiredLevel. OnRecommendedClick fills the pop-up whose button leads to Buy, and Buy changes
 * the saved game and runs CheckIsUnlock again so that the kitchen follows.
 */
#include "game/upgrades/CheckUpdate.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/ui.h"
#include "game/analytics/FacebookManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/EmptySpaceScript.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/LevelLink.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/kitchen/StorageLocationsScript.h"
#include "game/level/EprisodeManager.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/level/SoundManager.h"
#include "game/upgrades/PopUpItems.h"

namespace {
// Items with these names keep their pictures and their active node in Awake even when the level
// has not opened them; only their buttons and tray image are switched off.
constexpr std::array<std::string_view, 4> kShownBeforeAvailable = {"pancake", "pancakemaker", "storage", "grill"};

bool IsTwoSlot(const std::string& name) {
  return name == "stove" || name == "pancakemaker" || name == "grill";
}

// The current restaurant's record of the live saved game, or nullptr.
Resturant* Restaurant(int index) {
  // The pointer leads straight into the store's list, so writes through it change the live data,
  // and it holds only while that list is not resized or replaced.
  GameDataManager* store = GameDataManager::Instance();
  if (!store || index < 0 || index >= static_cast<int>(store->data.restorent.size())) return nullptr;
  return &store->data.restorent[index];
}

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

void ShowWallet(PopUpItems& popUp, const Stats& stats) {
  if (popUp.cCoins) popUp.cCoins->text = std::to_string(stats.currentCoins);
  if (popUp.cGems) popUp.cGems->text = std::to_string(stats.currentJems);
}
}  // namespace

int CheckUpdate::BurnTimeForLevel(int level) {
  // Every level other than 3 and 4 gets 15, including 1 and 2.
  return level == 4 ? 25 : level == 3 ? 20 : 15;
}

void CheckUpdate::Awake() {
  isOffFromStart = true;
  // The name has to be settled before CheckIsUnlock, which finds the shop records by it. A source
  // wins over a station, and with neither the name set in the scene stays.
  if (auto* source = node()->GetComponentInChildren<MainFoodItem>(true))
    name = source->name;
  else if (auto* station = node()->GetComponentInChildren<ItemsProcessingScript>(true))
    name = station->name;
  // The item starts switched off and CheckIsUpdate switches it on again, so one without an open
  // record stays untappable.
  SetButtonsEnabled(false);
  const bool keepPictures =
      std::find(kShownBeforeAvailable.begin(), kShownBeforeAvailable.end(), name) != kShownBeforeAvailable.end();
  for (const auto& picture : imagesToUpdate)
    if (picture.ItemImage && !keepPictures) picture.ItemImage->SetEnabled(false);
  if (trayImage) trayImage->SetEnabled(false);
  // The manager counts from 1 and the lists from 0: restaurant 1 becomes index 0. Both must be set
  // before CheckIsUnlock, which uses them to reach the records.
  cRestorent = GameManager::Instance().CurrentRestorent - 1;
  cLevel = GameManager::Instance().CurrentLevel - 1;
  CheckIsUnlock();
  // An item not open at this level is hidden whole: a source's waiting items, a drink's fill and a
  // cake's pieces are pictures of their own, and none of them may show beside a button that takes no tap.
  if (!isAvalable && !keepPictures) node()->SetActive(false);
}

void CheckUpdate::SetButtonsEnabled(bool on) {
  for (engine::Button* button : node()->GetComponentsInChildren<engine::Button>()) button->SetEnabled(on);
}

// Reads the store's game data in memory (it is the saved game's one owner and always current), so a
// scene build does not read the file once per upgradeable item.
void CheckUpdate::CheckIsUnlock() {
  const Resturant* restaurant = Restaurant(cRestorent);
  if (!restaurant) return;
  // This is the level counted from 1, as unlockOnLevel is compared with it directly; cLevel is one
  // less.
  const int level = GameManager::Instance().CurrentLevel;
  // Matches are copied first: applying a level may change the records.
  struct Match {
    int index, unlockOnLevel, currentLevel;
    bool foodIsUpdateAble, foodIsCookable;
  };
  std::vector<Match> matches;
  if (itemUpdateType == ItemType::Food) {
    const auto& foods = restaurant->shop.foodItems;
    for (size_t i = 0; i < foods.size(); ++i)
      if (foods[i].itemName == name)
        matches.push_back({static_cast<int>(i), foods[i].unlockOnLevel, foods[i].CurrentLevel, foods[i].isUpdateAble,
                           foods[i].isCookable});
  } else {
    const auto& appliances = restaurant->shop.appliances;
    for (size_t i = 0; i < appliances.size(); ++i) {
      const std::string& record = appliances[i].itemName;
      // Storage needs the exact name, while the other appliances match when the record's name
      // contains the item's: "stove" would also match a record called "stove2".
      const bool match = itemUpdateType == ItemType::Storage ? record == name : record.find(name) != std::string::npos;
      if (match)
        matches.push_back({static_cast<int>(i), appliances[i].unlockOnLevel, appliances[i].CurrentLevel, false, false});
    }
  }
  for (const Match& m : matches) {
    // Set before CheckIsUpdate because ApplySlotTimes and ApplySourceLevel look up the cooking
    // speeds through it. When several records match, the index of the last one stays.
    itemNo = m.index;
    if (itemUpdateType == ItemType::Food) isFoodItem = true;
    if (level >= m.unlockOnLevel) CheckIsUpdate(m.currentLevel, m.foodIsUpdateAble, m.foodIsCookable);
  }
  if (isAvalable && itemUpdateType == ItemType::Applinces) ApplyProductLevels(*restaurant);
}

const FoodItems* UpgradeableFoodOf(const std::string& id, const Restorentshop& shop) {
  for (const auto& food : shop.foodItems) {
    // The id must begin with the food's name, and what follows must be nothing or an L with
    // digits. For "Icecream", the id "IcecreamL2" leaves "L2" and matches, while "IcecreamLarge"
    // and "IcecreamL" do not.
    if (!food.isUpdateAble || id.compare(0, food.itemName.size(), food.itemName) != 0) continue;
    const std::string rest = id.substr(food.itemName.size());
    if (rest.empty() ||
        (rest[0] == 'L' && rest.size() > 1 && rest.find_first_not_of("0123456789", 1) == std::string::npos))
      return &food;
  }
  return nullptr;
}

// A machine whose product is an upgradeable food of the shop (the ice-cream maker's ice cream) hands it
// out at the food's level, as the order names it.
void CheckUpdate::ApplyProductLevels(const Resturant& restaurant) {
  // The id is rebuilt from the food's bare name, not extended, so a second run after a purchase
  // turns "IcecreamL1" into "IcecreamL2" and not into "IcecreamL1L2".
  for (MainFoodItem* source : node()->GetComponentsInChildren<MainFoodItem>(true))
    if (const FoodItems* food = UpgradeableFoodOf(source->ItemId, restaurant.shop))
      source->ItemId = food->itemName + "L" + std::to_string(food->CurrentLevel);
}

void CheckUpdate::CheckIsUpdate(int recordLevel, bool recordIsUpdateAble, bool recordIsCookable) {
  isAvalable = true;
  node()->SetActive(true);
  SetButtonsEnabled(true);
  for (const auto& picture : imagesToUpdate) {
    if (!picture.ItemImage) continue;
    picture.ItemImage->SetEnabled(true);
    picture.ItemImage->color = engine::Color::white();
  }
  if (trayImage) trayImage->SetEnabled(true);
  // Stored before SetUpdate, since CheckForUpdate at its end compares this value with the required
  // level.
  updateNo = recordLevel;
  if (itemUpdateType == ItemType::Food && recordIsUpdateAble) {
    // With the name "Patty" at level 2, a source hands out "PattyL2" and a station adds
    // "+PattyL2", or "+PattyL2cooked" when the food is cookable.
    const std::string suffix = name + "L" + std::to_string(updateNo);
    if (auto* source = node()->GetComponent<MainFoodItem>())
      source->ItemId = suffix;
    else if (auto* station = node()->GetComponent<ItemsProcessingScript>())
      station->AddId = "+" + suffix + (recordIsCookable ? "cooked" : "");  // a board adds its food ready cooked
  }
  SetUpdate(name, updateNo);
}

void CheckUpdate::ShowLevelPictures(int L, bool nativeSize) {
  for (const auto& picture : imagesToUpdate) {
    // Levels count from 1 and sprites from 0, so level 3 shows entry 2. A picture with fewer
    // sprites than the level keeps the one it has.
    if (!picture.ItemImage || L < 1 || L > static_cast<int>(picture.updateSprites.size())) continue;
    picture.ItemImage->sprite = picture.updateSprites[L - 1];
    if (nativeSize) picture.ItemImage->SetNativeSize();
  }
}

void CheckUpdate::OpenSlot(engine::Node* slot, engine::Image* lid) {
  if (lid) lid->SetEnabled(false);
  Show(slot, true);
  if (slot)
    if (auto* station = slot->GetComponent<ItemsProcessingScript>()) station->isunlocked = true;
}

void CheckUpdate::ApplySlotTimes(engine::Node* slot, int L) {
  if (!slot) return;
  auto* station = slot->GetComponent<ItemsProcessingScript>();
  const Resturant* restaurant = Restaurant(cRestorent);
  // itemNo is an index into the appliances here, so it is checked against that list before use.
  if (!station || !restaurant || itemNo >= static_cast<int>(restaurant->shop.appliances.size())) return;
  const auto& speed = restaurant->shop.appliances[itemNo].cookingSpeed;
  // SetUpdate has already turned away levels below 1, so the index cannot be negative. When the
  // list is shorter than the level, the processing time stays as it was, but the burn time is
  // still set.
  if (L <= static_cast<int>(speed.size())) station->ProcessingTime = speed[L - 1];
  station->burnTime = BurnTimeForLevel(L);
}

void CheckUpdate::ApplySourceLevel(int L) {
  const Resturant* restaurant = Restaurant(cRestorent);
  auto applyAppliance = [&](MainFoodItem* source) {
    if (!restaurant || itemNo >= static_cast<int>(restaurant->shop.appliances.size())) return;
    const auto& speed = restaurant->shop.appliances[itemNo].cookingSpeed;
    if (L <= static_cast<int>(speed.size())) source->ReadyTime = speed[L - 1];
    // Capacity equals the level, provided there is a point for each item: a source with two points
    // keeps its old Maxitems at level 3.
    if (static_cast<int>(source->points.size()) >= L) {
      source->Maxitems = L;
      source->WakeUpdates();  // room for more: it may start producing
    }
  };
  // A source on this node is the only one changed. Without one, each source found below it gets
  // the time and capacity of the level.
  if (auto* own = node()->GetComponent<MainFoodItem>(); own && itemUpdateType == ItemType::Applinces) {
    applyAppliance(own);
  } else if (itemUpdateType == ItemType::Applinces && node()->GetComponentInChildren<MainFoodItem>(true)) {
    for (MainFoodItem* source : node()->GetComponentsInChildren<MainFoodItem>(true)) applyAppliance(source);
  } else if (own && itemUpdateType == ItemType::Food && name == "fruite") {
    // This food takes its times from here and not from a shop record: 10 at level 1, 7 at level 2,
    // 5 at level 3. A higher level keeps the time but can still raise the capacity.
    if (L >= 1 && L <= 3) own->ReadyTime = std::array{10, 7, 5}[L - 1];
    if (static_cast<int>(own->points.size()) >= L) {
      own->Maxitems = L;
      own->WakeUpdates();  // room for more: it may start producing
    }
  }
}

void CheckUpdate::SetUpdate(const std::string& itemName, int L) {
  if (L < 1 || itemName.empty()) {
    // At level 0 there is nothing to apply, but the item may still need its marker, because a
    // level can require the first upgrade. This path does not ask for isUpdateAble.
    if (!itemName.empty()) CheckForUpdate();
    return;
  }
  if (IsTwoSlot(itemName)) {
    // The first slot is closed and then reopened for levels 1 to 4, so any higher level leaves it
    // closed. Level 1 opens one slot, levels 2 to 4 open both.
    Show(ItemtoOpen1, false);
    if (ItemtoOpen1)
      if (auto* station = ItemtoOpen1->GetComponent<ItemsProcessingScript>()) station->isunlocked = false;
    if (L >= 2 && L <= 4) OpenSlot(ItemtoOpen2, Lid2);
    if (L >= 1 && L <= 4) OpenSlot(ItemtoOpen1, Lid1);
    ShowLevelPictures(L, true);
    ApplySlotTimes(ItemtoOpen1, L);
    ApplySlotTimes(ItemtoOpen2, L);
  } else if (itemName == "storage") {
    const std::array<engine::Node*, 4> spots{s1, s2, s3, s4};
    // Level 3 opens s1 to s3, and levels above 4 open the same four spots as level 4. Spots beyond
    // the level are left as they are.
    for (int i = 0; i < 4 && i < L; ++i) {
      Show(spots[i], true);
      if (spots[i])
        if (auto* spot = spots[i]->GetComponent<StorageLocationsScript>()) spot->isunlocked = true;
    }
    ShowLevelPictures(L, false);
  } else if (itemName == "emptyspace") {
    Show(s1, true);
    if (L > 1) Show(s2, true);
  } else if (!imagesToUpdate.empty()) {
    // Reached only when the item has pictures to update; without them neither times nor capacity
    // change.
    ApplySourceLevel(L);
    // A one-box appliance (an oven) bakes faster with its level, every station in it alike.
    if (itemUpdateType == ItemType::Applinces)
      for (ItemsProcessingScript* station : node()->GetComponentsInChildren<ItemsProcessingScript>(true))
        ApplySlotTimes(station->node(), L);
    ShowLevelPictures(L, true);
  }
  if (isUpdateAble) CheckForUpdate();
}

void CheckUpdate::CheckForUpdate() {
  const Resturant* restaurant = Restaurant(cRestorent);
  if (!restaurant) return;
  const auto& levels = restaurant->eprisode;
  // cLevel counts from 0 and is included, so on level 5 the first five entries are read and a
  // requirement missed earlier still counts.
  for (int i = 0; i <= cLevel && i < static_cast<int>(levels.size()); ++i) {
    const UpdateRequiredOnLevel& U = levels[i].updateRequiredOnLevel;
    if (!U.isRequired) continue;
    requiredLevel = U.level;
    // Only the very next level is offered: an item at 1 is marked for a required 2 but not for a
    // required 3. The return keeps requiredLevel at the level that Buy will grant.
    if (U.name.find(name) != std::string::npos && updateNo + 1 == U.level) {
      isUpdateRequired = true;
      Show(recommended, true);
      return;
    }
    isUpdateRequired = false;
  }
}

void CheckUpdate::OnSkipBtnPress() {
  Show(recommended, false);
  if (auto* animator = node()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void CheckUpdate::OnRecommendedClick() {
  GameDataManager* store = GameDataManager::Instance();
  EprisodeManager* level = LevelController();
  if (!store || !level || !level->UI.panels.shopPanel) return;
  // Loaded before Restaurant is asked, because the references taken below point into the store's
  // records and a later reload could replace them.
  store->LoadJson();
  BuyPanel = level->UI.panels.shopPanel;
  PopUpItems& popUp = *BuyPanel;
  const Resturant* restaurant = Restaurant(cRestorent);
  if (!restaurant) return;
  const int L = updateNo;
  std::string arrow;
  const auto& foods = restaurant->shop.foodItems;
  const auto& appliances = restaurant->shop.appliances;
  // isFoodItem decides which list itemNo belongs to, so the range check has to use the same list.
  const bool hasRecord =
      isFoodItem ? itemNo < static_cast<int>(foods.size()) : itemNo < static_cast<int>(appliances.size());
  const std::string& recordName = !hasRecord ? name : isFoodItem ? foods[itemNo].itemName : appliances[itemNo].itemName;
  if (hasRecord && recordName.find(name) != std::string::npos) {
    arrow = isFoodItem ? FillBuyPopUp(popUp, foods[itemNo], L) : FillBuyPopUp(popUp, appliances[itemNo], L);
    const int recordLevel = isFoodItem ? foods[itemNo].CurrentLevel : appliances[itemNo].CurrentLevel;
    if (popUp.updateBtn) {
      // Buying is open only while the level applied to the kitchen is still the one in the record.
      if (L == recordLevel) {
        const bool food = isFoodItem;
        // The food flag is captured by value because the listener runs long after this function
        // has returned.
        popUp.updateBtn->onClick.AddListener([this, food] { food ? OnBuyFoodItem() : OnBuyApplinces(); });
        popUp.updateBtn->interactable = true;
      } else {
        popUp.updateBtn->interactable = false;
      }
    }
  }
  if (popUp.name) popUp.name->text.clear();
  // The index is the owned level itself, not level - 1 as for updateSprites: an item at level 1
  // shows entry 1.
  if (popUp.item && L >= 0 && L < static_cast<int>(shopPanelSprite.size())) {
    popUp.item->sprite = shopPanelSprite[L];
    popUp.item->SetNativeSize();
  }
  SoundManager::PlayEvent(&EventSounds::popUpSound);
  ShowWallet(popUp, store->data.playerData.stats);
  Show(popUp.node(), true);
  if (popUp.barAnim && !arrow.empty()) popUp.barAnim->Play(arrow);
}

void CheckUpdate::OnBuyFoodItem() {
  Buy(true);
}
void CheckUpdate::OnBuyApplinces() {
  Buy(false);
}

void CheckUpdate::Buy(bool food) {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  bool found = false;
  store->Change([&](GameData& d) {
    Resturant* restaurant = Restaurant(cRestorent);
    if (!restaurant) return;
    found = true;
    Stats& stats = d.playerData.stats;
    // Generic because foods and appliances are different types that share the fields used here.
    auto buy = [&](auto& record) {
      // Stops a repeated call after a purchase, so the price is not taken twice.
      if (record.CurrentLevel >= requiredLevel) return;
      // Prices are indexed by owned level, so going from 1 to 2 costs entry 1. Outside the list a
      // default BuyPrice is used.
      const BuyPrice price =
          updateNo >= 0 && updateNo < static_cast<int>(record.buyPrice.size()) ? record.buyPrice[updateNo] : BuyPrice{};
      // Both currencies must suffice, and an exact amount is enough. With 300 coins against a
      // price of 500 the message gets a shortage of 200; a currency that suffices passes zero or
      // less, which counts as not short.
      if (stats.currentJems < price.daimonds || stats.currentCoins < price.coins) {
        if (BuyPanel) {
          if (BuyPanel->notEnoughtPanelText)
            BuyPanel->notEnoughtPanelText->text =
                NotEnoughResourcesText(price.coins - stats.currentCoins, price.daimonds - stats.currentJems);
          if (BuyPanel->notEnoughtPanel) PanelAnimationHandler::PanelOnOff(BuyPanel->notEnoughtPanel, true);
        }
        SoundManager::PlayEvent(&EventSounds::NoResourcesSound);
        return;
      }
      SoundManager::PlayEvent(&EventSounds::ItemBuySound);
      record.CurrentLevel = requiredLevel;
      stats.currentJems -= price.daimonds;
      stats.currentCoins -= price.coins;
      stats.UpdateCount += 1;
      if (BuyPanel && BuyPanel->updateBtn) {
        BuyPanel->updateBtn->interactable = false;
        BuyPanel->updateBtn->onClick.RemoveAllListeners();
      }
      CustomAnalytics::LogEvent("Update_" + record.itemName + "_Level_" + std::to_string(requiredLevel));
      if (BuyPanel) PanelAnimationHandler::PanelOnOff(BuyPanel->node(), false);
      levelUpdatedItem.isUpdateAnyThing = true;
      levelUpdatedItem.updatedItemImage = BuyPanel && BuyPanel->item ? BuyPanel->item->sprite : "";
      levelUpdatedItem.updatedItemName = BuyPanel && BuyPanel->name ? BuyPanel->name->text : "";
    };
    if (food && itemNo < static_cast<int>(restaurant->shop.foodItems.size())) buy(restaurant->shop.foodItems[itemNo]);
    if (!food && itemNo < static_cast<int>(restaurant->shop.appliances.size()))
      buy(restaurant->shop.appliances[itemNo]);
  });
  // found says only that the restaurant exists, so the steps below also run after a refused
  // purchase.
  if (!found) return;
  if (node()->childCount() > 0) node()->GetChild(0)->SetActive(true);
  // Hidden before CheckIsUnlock, which can show the marker again when an upgrade is still
  // required, as after a refused purchase.
  Show(recommended, false);
  if (BuyPanel) ShowWallet(*BuyPanel, store->data.playerData.stats);
  // Reads the record again and applies its level to the running kitchen, so a bought slot or time
  // works at once.
  CheckIsUnlock();
  if (EprisodeManager* level = LevelController()) level->CheckStoreUpdateComplete();
}
