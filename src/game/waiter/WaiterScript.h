#pragma once
// The waiter the player controls. Every tap on a place is queued; the waiter walks to the queued places
// one after the other, straight when it can and otherwise along the sides of the four-corner rectangle
// around the counter, and on arrival does the hand-over of that kind of place. Two hands, one item each.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/kitchen/ItemPicture.h"
#include "game/waiter/Route.h"

namespace engine {
class AudioSource;
class Image;
class Node;
class SkeletonAnimation;
}  // namespace engine
class PointScript;
class LocationScript;
class ItemsProcessingScript;
class MainFoodItem;
class StorageLocationsScript;
class EmptySpaceScript;

struct MyAudio {
  engine::AudioSource* audioSource = nullptr;              // hand-over sounds
  engine::AudioSource* audioSourceForItemClick = nullptr;  // tap sound
  std::string itemPickSound, itemDeleverSound, itemDeleverForProccesingSound, itemThrowInDustbinSound;
};

class WaiterScript : public engine::Component {
 public:
  static constexpr int kFrontSortingOrder = 20;  // on corner 1's line: in front of the counter
  static constexpr int kBackSortingOrder = 7;    // on corner 0's line: behind it
  static constexpr int kStartSortingOrder = 10;

  float moveSpeed = 0;                    // scene units per second
  std::vector<engine::Vector3> cornners;  // 4 corners, in order around the rectangle
  bool isLeftHandFree = true, isRightHandFree = true;
  std::vector<engine::Image*> LeftHandItemImage, RightHandItemImage;  // one per look
  engine::Image* rightFlight = nullptr;  // pictures of an item flying off each hand (game/motion/ItemFlight.h)
  engine::Image* leftFlight = nullptr;
  std::string rightHandItemId, leftHandItemId;  // empty when free
  engine::Node* myCanves = nullptr;             // the waiter's drawing layer
  engine::Node* myRect = nullptr;               // the waiter's own position
  bool isOnTheWay = false;
  bool iswalk = false;
  std::vector<PointScript*> pointsToGo;
  std::vector<Route> routeLeft, routeRight, MinimumRoute;
  engine::Node* tick = nullptr;  // tap marker
  std::vector<ItemsSprites> foodItems;
  ItemPictureMap items;
  std::vector<engine::SkeletonAnimation*> sG;  // looks
  MyAudio myAudio;
  int index = 0;  // current look
  std::string animName, lastAnim;
  float speed = 1;

  // The waiter that serves: the level controller's current waiter, else the first in the scene.
  static WaiterScript* Current();

  // A tap on a place.
  void AddPointToList(PointScript* pS);
  // Plays the tap sound unless it already plays.
  void OnItemClick();

  // Hand-overs, by the kind of place reached.
  void HandleCustmer(PointScript* pS);
  void HandelMainFoodItem(MainFoodItem* source);
  void FoodProcessing(ItemsProcessingScript* station);
  void HandelStorage(StorageLocationsScript* spot);
  void UseDustbin();
  void UseEmptySpace(EmptySpaceScript* space);

  // Route search for a place: afterwards MinimumRoute holds exactly the chosen route.
  void FindRoute(PointScript* place);
  // The picture of `id` in the waiter's map, or the id itself when the map has none.
  std::string PictureOf(const std::string& id) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Way {
    Route route;
    float length = 0;
  };
  Way WayTo(LocationScript* point, bool leftWay) const;
  void CornerWalk(Way& way, int corner, bool leftWay) const;
  void WalkStep();
  void Arrive();
  void SetAnimation();
  void PlayHandSound(const std::string& clip);
  void SetHandPicture(bool rightHand);
  void ShowCoffeeExtras();
  engine::Image* HandImage(bool rightHand) const;
  // Station hand-over of one hand; true when the hand's item went onto or through the station.
  bool ProcessHand(ItemsProcessingScript* station, bool rightHand);
  std::string& HandId(bool rightHand) { return rightHand ? rightHandItemId : leftHandItemId; }
  bool& HandFree(bool rightHand) { return rightHand ? isRightHandFree : isLeftHandFree; }
  void TakeIntoHand(bool rightHand, const std::string& id);
  // Shows the hand's item flying to `place`; call before the hand is emptied.
  void FlyFromHand(bool rightHand, const engine::Node* place) const;
  void EmptyHand(bool rightHand);
  engine::Vector3 Position() const;
};
