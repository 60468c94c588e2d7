#pragma once
// An upgradeable thing of the level's kitchen: a station with its cooking slots, a food source, the
// storage spots or the counter spaces. When the scene loads it decides from the saved game whether the
// item is available at the current level (shown and tappable, or hidden), applies the owned upgrade
// level to the kitchen components below it (open slots, times, capacity, storage, pictures, the level
// suffix of item ids) and marks the item when a level so far requires its next upgrade level; a tap on
// a marked item opens the level's buy pop-up, where that level can be bought on the spot.
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/upgrades/ImagestoUpdate.h"
#include "game/upgrades/ItemType.h"
#include "game/upgrades/LevelUpdatedItem.h"

struct Resturant;
struct Restorentshop;
struct FoodItems;

// The upgradeable food of the shop that item id `id` is, bare ("Icecream") or at a level ("IcecreamL2");
// nullptr when none.
const FoodItems* UpgradeableFoodOf(const std::string& id, const Restorentshop& shop);

namespace engine {
class Image;
class Node;
}  // namespace engine
class PopUpItems;
class ItemsProcessingScript;
struct Appliances;
struct FoodItems;

class CheckUpdate : public engine::Component {
 public:
  // Burn window of the two-slot appliances by owned level.
  static int BurnTimeForLevel(int level);

  // What was bought during the level; replaced by an empty one at every level start from the map.
  static inline LevelUpdatedItem levelUpdatedItem;

  // Set in the scene.
  ItemType itemUpdateType = ItemType::Food;
  std::string name;  // replaced at creation by the name of the source or station below
  bool isUpdateAble = false;
  engine::Image* trayImage = nullptr;
  std::vector<ImagestoUpdate> imagesToUpdate;
  engine::Image* Lid1 = nullptr;
  engine::Image* Lid2 = nullptr;
  engine::Node* ItemtoOpen1 = nullptr;  // cooking slots, each with an ItemsProcessingScript
  engine::Node* ItemtoOpen2 = nullptr;
  engine::Node* s1 = nullptr;  // storage spots or counter spaces
  engine::Node* s2 = nullptr;
  engine::Node* s3 = nullptr;
  engine::Node* s4 = nullptr;
  engine::Node* recommended = nullptr;       // marker of a required upgrade
  std::vector<std::string> shopPanelSprite;  // pop-up picture by owned level
  bool isOffFromStart = false;
  std::string itemNameforUpdate;

  // Run-time state.
  int cRestorent = 0;  // 0-based
  int cLevel = 0;      // 0-based
  int itemNo = 0;
  bool isFoodItem = false;
  int updateNo = 0;
  int requiredLevel = 0;
  bool isAvalable = false;
  bool isUpdateRequired = false;
  PopUpItems* BuyPanel = nullptr;

  // The item's button: opens the buy pop-up for its next level.
  void OnRecommendedClick();
  // Buy buttons of the pop-up.
  void OnBuyFoodItem();
  void OnBuyApplinces();
  // The level controller closes the upgrade offers.
  void OnSkipBtnPress();

  // Availability by level, then the owned level (run at creation and after a purchase).
  void CheckIsUnlock();
  // Applies owned level `L` of `itemName` to the kitchen components.
  void SetUpdate(const std::string& itemName, int L);

  void Awake() override;

 private:
  void CheckIsUpdate(int recordLevel, bool recordIsUpdateAble, bool recordIsCookable);
  void ApplyProductLevels(const Resturant& restaurant);
  void CheckForUpdate();
  void Buy(bool food);
  void SetButtonsEnabled(bool on);
  void OpenSlot(engine::Node* slot, engine::Image* lid);
  void ApplySlotTimes(engine::Node* slot, int L);
  void ApplySourceLevel(int L);
  void ShowLevelPictures(int L, bool nativeSize);
};
