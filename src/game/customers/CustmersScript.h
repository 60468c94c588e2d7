#pragma once
// One customer figure of the level scene. The customer manager seats it and hands it an entry of the
// level's customer list; the figure walks to its seat at 650 units a second, shows its orders in a
// bubble, loses patience every second, turns sad at a fifth of its patience, and either gets all its
// items and leaves its payment on the table, or runs out of patience and leaves angry. Figures are
// reused: after a visit the figure walks back to its start point and hides.
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/data/GameData.h"

namespace engine {
class Image;
class Node;
class Button;
class SkeletonAnimation;
class AudioSource;
}  // namespace engine
class CustmerManager;

// The order bubble.
struct OrdedBoxItems {
  std::vector<engine::Image*> OrderImage;  // one per order slot, at least three
  engine::Image* timeBar = nullptr;        // patience fill
  engine::Node* OrderPanel = nullptr;      // the bubble's frame
};

class CustmersScript : public engine::Component {
 public:
  static constexpr float kWalkSpeed = 650;  // units per second of game time
  static constexpr double kAttentionEvery = 7;
  static constexpr double kOrderDelay = 1;
  // Animation names of the figure.
  static constexpr const char* kWalk = "walk_01_01_01_01";
  static constexpr const char* kWalkHappy = "walk_happy";  // leaving served
  static constexpr const char* kWalkAngry = "walk_angry";  // leaving unserved
  static constexpr const char* kIdle = "idel_02";
  static constexpr const char* kSad = "sad_03";
  static constexpr const char* kAngry = "angry_04";
  static constexpr const char* kHappy = "happy_jump_05";
  static constexpr const char* kAttention = "attention_06";
  // Text of an order whose customer left angry.
  static constexpr const char* kCanceled = "canceled";

  int custmerID = 0;                 // index in the manager's figure list
  std::vector<std::string> orderID;  // `Order` names of the current customer
  int waitingTime = 0;               // full patience, seconds
  int givenXP = 0;
  int givenTip = 0;  // coins paid, summed over delivered orders
  int AddtimeOnSingelOrderComplete = 0;
  int currentSeatNo = 0;
  int currnetOrderNo = 0;            // next entry of orderID to turn into an order
  std::vector<std::string> orders;   // open orders as item ids
  engine::Node* myCanves = nullptr;  // the figure's own drawing layer
  engine::SkeletonAnimation* sG = nullptr;
  int remainingTime = 0;
  OrdedBoxItems orderBoxItems;
  engine::Node* StartPosition = nullptr;
  bool isOrderComplete = false;  // the visit is over
  engine::AudioSource* myAudioSource = nullptr;
  std::vector<std::string> happy, sad;  // voice clips
  std::string newcustmer, orderpopup;   // arrival and order clips
  bool isTutorialCustmer = false;
  bool isHurryCustomer = false;
  bool isOrderPlaced = false;
  bool isMoveStart = false;
  std::vector<int> tip;  // price of each open order, same index as `orders`
  bool isSad = false;

  CustmerManager* custmerManager = nullptr;  // set by the scene

  // Starts a visit with an entry of the level's customer list (the manager has seated the figure).
  void SetValues(const Custmer& custmer);
  // Delivers one item: removes one open order equal to `orderId` and adds its price.
  void OnOrderComplete(const std::string& orderId, const std::string& picture);
  // All orders delivered: the customer leaves happy. `itemDelivered`: the delivery of the last item is
  // saved with the visit.
  void AllOrderComplete(bool itemDelivered = false);

  // The seat's tap button of this customer (nullptr when unseated or missing).
  engine::Button* seatButton() const;

  // Walks while `isMoveStart`; otherwise it sleeps until a walk starts or the level ends (the level's
  // end wakes every figure).
  void Update() override;

 private:
  // One frame of the walk to the seat, or back to the start point where the figure hides.
  void WalkStep();
  // At the level's end a customer whose visit is not decided leaves.
  void LeaveIfLevelOver();
  void ArriveAtSeat();
  void TakeOrder();
  void ShowOrderBubble();
  void PatienceTick();
  void Attention();
  void BecomeAngry();
  void LeaveAtLevelEnd();
  void OnCustmerDestroy();
  void SetSeatButton(bool on);
  // Sets the figure walking: it and its drawn detour (DoorWalk) wake for the walk.
  void StartWalk();
  void SetSounds(const std::string& clip);
  void Play(const char* animation, bool loop);

  // The visit's outcome is decided (served, angry or the level's end): the figure only leaves now.
  bool leaving_ = false;
};
