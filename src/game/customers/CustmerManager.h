#pragma once
// Brings the level's customers in: keeps the pools of free seats and free figures, seats a random free
// figure on a random free seat at the arrival attempts, hands it its entry of the level's customer list,
// and takes seats and figures back after a visit. Arrival attempts come 1, 3 and (once the first
// restaurant has four open levels) 6 s after play starts, and again after every payment and every angry
// departure. Keeps `remainingCustmers`, the customers whose payment is still to be collected.
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/data/GameData.h"
#include "game/kitchen/ItemPicture.h"

namespace engine {
class Node;
class AudioSource;
}  // namespace engine
class CustmersScript;

class CustmerManager : public engine::Component {
 public:
  // Name of the child of a seat where a seated figure is placed.
  static constexpr const char* kCustmerPosition = "CustmerPosition";
  // Open levels of the first restaurant from which the third early arrival is scheduled.
  static constexpr int kThirdArrivalFromLevels = 4;
  static constexpr double kFigureFreeDelay = 5;
  static constexpr double kSeatFreeDelay = 2;

  std::vector<CustmersScript*> Custmers;  // the figures, reused for successive customers
  std::vector<Custmer> JsonCustmers;      // the level's customer list, in arrival order
  int totalCustmers = 0;
  int custmersServed = 0;
  int custmersAngry = 0;
  std::vector<engine::Node*> seats;   // each with a "CustmerPosition" child, a tap button and a TipScript
  std::vector<int> AvalableSeatNo;    // free seats
  std::vector<int> AvalableCustmers;  // free figures
  int currentCustmer = 0;             // index of the next customer to seat
  int HurryCustomerCount = 0;
  std::vector<ItemsSprites> foodItems;  // order pictures
  ItemPictureMap items;
  bool isOwnImagesUse = false;  // order pictures from `items`, else from the waiter's map
  int remainingCustmers = 0;
  engine::Node* CoinsAnimation = nullptr;
  engine::AudioSource* Hello = nullptr;
  bool HelloSoundPlayed = false;

  // Play starts: the first arrival attempts.
  void CreatCustmers();
  // After a payment outside the tutorial: attempts after 3 s and (see above) 6 s.
  void CreatCustmersAfterTutorial();
  // One attempt after 3.5 s (a payment, an angry departure).
  void CreatNewCustmer();
  // A figure's visit ended: the HUD count is refreshed; the figure is free again 5 s later.
  void onCustmerDestroy(int custmerId);
  // A payment was collected on the seat: the seat is free 2 s later.
  void OnTipCollect(int seatNo);
  // A customer left without payment to collect: the seat is free 2 s later.
  void FreeSeatHandler(int seatno);
  // One arrival attempt, run by the schedules above.
  void CreateCustmer();
  // The seat every customer takes while the very first level of the game is played.
  static constexpr int kFirstLevelSeat = 1;

  // Picture of an order id for the order bubble; empty when the map in use has none.
  std::string OrderPicture(const std::string& orderId) const;
  // Shows `remainingCustmers` on the HUD.
  void ShowRemainingCustmers() const;

  void Awake() override;
  void Start() override;

 private:
  void ScheduleAttempt(double delay);
  bool ThirdEarlyArrival() const;
  // Position in AvalableSeatNo of the seat for the next customer, or -1 when none may be used.
  int PickSeatPosition() const;
  void PlayGreetingLater();

  bool firstAttemptDone_ = false;
  int attemptSerial_ = 0;
};
