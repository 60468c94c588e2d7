#pragma once
// One station of the kitchen: a burner of a stove, a grill plate, a toaster slot, a topping board. It
// holds at most one item, cooks it for ProcessingTime seconds, then offers it; a burnable station burns
// a finished item that is left too long. Finished items move by themselves into the first free storage
// spot that accepts them. Three kinds, by isSingleServed and ProcessingTime:
//   - cooking station (single-served, time > 0): takes the item, cooks it, gives back X + AddId;
//   - instant topping (not single-served, time 0): always ready, a carried X becomes X + AddId;
//   - prepared topping (not single-served, time > 0): must be prepared for ProcessingTime seconds, then
//     adds AddId to one carried item and starts preparing again.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/kitchen/ItemPicture.h"

namespace engine {
class AudioSource;
class Image;
class Node;
}  // namespace engine
class StorageLocationsScript;

class ItemsProcessingScript : public engine::Component {
 public:
  std::string name;                                    // station name ("stove", "grill", "cheese", ...)
  int ProcessingTime = 0;                              // seconds; 0 marks an always-ready station
  int burnTime = 0;                                    // seconds of the burn window
  bool isfree = false;                                 // nothing on the station
  bool isunlocked = true;                              // usable in this level
  std::vector<StorageLocationsScript*> storagePlaces;  // tried in order by the storage move
  std::vector<std::string> OpprationOnId;              // accepted item ids
  bool isBurnAble = false;
  bool isHasItem = false;                 // an item (or a preparation) is on the station
  bool isItemReadyToNextProcess = false;  // the item is finished and may be taken
  bool isSingleServed = true;
  std::string AddId;                      // suffix appended to an accepted id
  std::string CurrntItemID;               // finished item held, empty when none
  engine::Image* timerFillBar = nullptr;  // its parent node is the timer background
  std::string cookingTimerBg, cookingTimerFillBar, BurningTimerBg, BurningTimerFillBar;
  engine::Image* itemImage = nullptr;
  engine::Image* itemImage2 = nullptr;  // overlay that fades in with the timer
  std::vector<ItemsSprites> foodItems;
  ItemPictureMap items;
  float remainingTime = 0;
  float currentTime = 0;
  int currentProcessingItem = 0;  // items received so far
  bool IsUseWaiterImages = false;
  engine::Node* DarkSmoke = nullptr;
  engine::Node* WhiteSmoke = nullptr;
  bool isBurnStart = false;
  std::string CookingSound, CookCompleteSound, burnCompleteSound;
  engine::Node* explosion = nullptr;
  engine::Node* CookedFire = nullptr;

  // True with the index of the first accepted id equal to `itemId`; false with -1.
  bool CheckIntrection(const std::string& itemId, int& itemIdIndex) const;
  // Puts the accepted id at `itemIdIndex` on the station and starts cooking; -1 starts a preparation.
  void OnItemRecive(int itemIdIndex);
  // The station gives away (or clears) its item and stops every timer and sequence.
  void OnItemDeliver();
  // Applies the instant-cook booster: a positive time becomes 1 s.
  void SetCookingTime();

  void Awake() override;
  void Start() override;

 private:
  void StartTimer(float length, const std::string& background, const std::string& fill);
  void TimerTick();
  void HideTimer();
  engine::Sequence Cooking();
  engine::Sequence Burning(int itemCount);
  void Hop();
  void ResetHop();
  bool TryStorageMove();
  void RetryStorage();
  void ShowPictureOf(engine::Image* image, const std::string& id) const;
  void NotifyChef() const;
  void WantHelper() const;
  void FreeHelper() const;
  void Tutorial() const;
  float CookTime() const;  // ProcessingTime, halved (integer division) in the tutorial

  engine::AudioSource* audio_ = nullptr;
  engine::Vector3 itemImageRest_, itemImage2Rest_;  // where the hop returns the pictures to
  bool hopping_ = false;
};
