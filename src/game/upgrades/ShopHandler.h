#pragma once
// A restaurant's upgrade shop on the map: its stations and food items with their owned levels, and the
// buy pop-up that shows what the next level brings and what it costs in coins and gems. Buying raises
// the record's level by one, takes both prices and saves at once; the level scene reads the new levels
// when it loads. When the selected level needs an upgrade the player lacks, the shop opens on that item
// with its recommended badge, and in the first levels a tutorial points at the purchase.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/map/MadeOnOpen.h"
#include "game/map/MapFeatures.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine
struct GameData;
class MapSelectionScript;
class PopUpItems;
class ShopHandler;

// One entry button of the shop lists.
class ItemData : public engine::Component {
 public:
  std::vector<std::string> itemImage;  // picture by level, index level - 1
  std::string Name;                    // the record's itemName, "_" and a level number
  std::string name_On_Panel;
  bool isFoodItem = false;
  std::string lockedSprite = "lock";
  int restorent = 1;                   // from 1: the shop's restaurant, whose records the entry shows
  engine::Image* picture = nullptr;    // the entry's picture of the owned level
  engine::Label* levelText = nullptr;  // "Lv 2/4" or "MAX"
  engine::Label* priceText = nullptr;  // the next level's price, coins and gems

  // Shows the owned level's picture, the level and the next price, or the locked state.
  void UpdateItem();
  void Start() override { UpdateItem(); }
};

// A list entry: the key a required upgrade names ("stove_2") and the entry's button node (its first
// child is the recommended badge).
struct StoreItems {
  std::string name;
  engine::Node* item = nullptr;
};

// The outcome of a buy attempt on the saved game.
enum class UpgradeBuy { Bought, NotEnough, FullyUpgraded, NoRecord };

// Buys the next level of food or station record `itemNo` of restaurant record `restorentIndex`: takes
// both prices of buyPrice[CurrentLevel], raises CurrentLevel by one (with the linked "patty" and "steak"
// food records) and counts the upgrade. Changes nothing unless it returns Bought.
UpgradeBuy BuyNextLevel(GameData& data, int restorentIndex, bool food, int itemNo);

class ShopHandler : public engine::Component, public RestaurantShop {
 public:
  // Set in the scene.
  int shopRestorentNo = 1;  // from 1
  std::vector<StoreItems> foodItems;
  std::vector<StoreItems> Appliances;
  std::vector<engine::Node*> panels;      // tab pages, 0 the default
  std::vector<engine::Node*> mainPanels;  // tab headers' highlights, 0 the default
  PopUpItems* BuyPanel = nullptr;
  engine::Node* tutorialImage = nullptr;  // the shop's pointing hand
  MapSelectionScript* mSS = nullptr;
  ItemData* CurrentItem = nullptr;
  engine::Node* FullUpgradedPanel = nullptr;
  engine::Image* FullUpgradedItemmage = nullptr;
  engine::Label* cCoins = nullptr;
  engine::Label* cGems = nullptr;
  std::string CongratsSound = "sparkelsSound";
  std::vector<engine::Vector3> ShopTutorialPos;  // by list index, local positions of tutorialImage
  // The shop's tabs, pages, pop-ups and entries (the nodes and lists above), made the first time the shop
  // opens: a visit to the map seldom opens a shop.
  MadeOnOpen contents;

  bool CheckRecomended() override;
  void ShowRecomended() override;
  void OnStoreOpen() override;
  // A tab header's tap: shows page `tab` and its header highlight.
  void ShowTab(int tab);
  void OnClickItem(ItemData* item);
  void UpdateBtnPressed();

  void OnEnable() override;

 private:
  void RefreshWallet();
  void StartShopTutorial(const std::vector<StoreItems>& list, int match);
  void EndTutorial();
  bool TutorialLevel() const;

  bool isfooditem = false;
  std::string name;
  int requiredLevel = 0;
  engine::Node* recomended = nullptr;
  bool recomend = false;
  bool isFoodItemSelected = false;
  int itemNo = 0;
  int itemLevel = 0;
  bool tutorialPlayed = true;
};
