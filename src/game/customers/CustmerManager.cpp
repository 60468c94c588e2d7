/*
 * Customers enter through timed one-shot attempts. Start copies the level's list and fills the two
 * index pools; each attempt that passes the checks in CreateCustmer moves one seat and one figure
 * out of the pools and hands the figure the list entry at currentCustmer. Seat and figure come
 * back separately, each on its own delay, so a figure can be free while its last seat is still
 * waiting for its coins. An attempt that finds no seat or no figure is simply spent: nothing here
 * retries it, and the next arrival depends on another scheduled attempt.
 */
#include "game/customers/CustmerManager.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "game/customers/CustmersScript.h"
#include "game/data/CustomLogs.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/waiter/WaiterScript.h"

namespace {

constexpr const char* kCreateCustmer = "CreateCustmer";
constexpr const char* kHello = "Hello";
constexpr const char* kFreeFigure = "FreeFigure";
constexpr const char* kFreeSeat = "FreeSeat";

const Resturant* FirstRestaurant() {
  // Without a store or any restaurant the count of open levels becomes 0, which turns off both the
  // third arrival and the fixed first-level seat.
  const GameDataManager* store = GameDataManager::Instance();
  if (!store || store->data.restorent.empty()) return nullptr;
  return &store->data.restorent.front();
}

// The first restaurant counts whatever restaurant is played: its open levels stand for the player's
// progress in the game.
int FirstRestaurantOpenLevels() {
  const Resturant* first = FirstRestaurant();
  return first ? first->unlockLevels : 0;
}

// A seat or figure is in its pool at most once, so two customers never share it.
void ReturnToPool(std::vector<int>& pool, int index) {
  if (std::find(pool.begin(), pool.end(), index) == pool.end()) pool.push_back(index);
}

}  // namespace

void CustmerManager::Awake() {
  // The own map is built only when it will be used; otherwise OrderPicture reads the waiter's map.
  if (isOwnImagesUse) items = BuildItemPictureMap(foodItems);
}

void CustmerManager::Start() {
  const GameManager& session = GameManager::Instance();
  // The session's numbers count from 1, so restaurant 2, level 5 reads entries 1 and 4.
  const Eprisode& level = GameDataManager::Instance()
                              ->data.restorent.at(static_cast<size_t>(session.CurrentRestorent - 1))
                              .eprisode.at(static_cast<size_t>(session.CurrentLevel - 1));
  JsonCustmers = level.custmer;
  HurryCustomerCount = level.HurryCustomerCount;
  totalCustmers = static_cast<int>(JsonCustmers.size());
  remainingCustmers = totalCustmers;
  ShowRemainingCustmers();
  AvalableSeatNo.clear();
  AvalableCustmers.clear();
  // The pools hold indexes into seats and Custmers, not pointers, so those vectors must keep their
  // order during the level.
  for (int i = 0; i < static_cast<int>(seats.size()); ++i) AvalableSeatNo.push_back(i);
  for (int i = 0; i < static_cast<int>(Custmers.size()); ++i) AvalableCustmers.push_back(i);
}

void CustmerManager::ShowRemainingCustmers() const {
  EprisodeManager* level = EprisodeManager::Instance();
  if (level && level->UI.hudUi.custmerCountText)
    level->UI.hudUi.custmerCountText->text = std::to_string(remainingCustmers);
}

std::string CustmerManager::OrderPicture(const std::string& orderId) const {
  const ItemPictureMap* map = &items;
  if (!isOwnImagesUse) {
    const EprisodeManager* level = EprisodeManager::Instance();
    // The waiter is looked up on each call, so a change of waiter takes effect with the next
    // bubble.
    if (!level || !level->currentWaiter) return "";
    map = &level->currentWaiter->items;
  }
  const auto found = map->find(orderId);
  return found == map->end() ? "" : found->second;
}

bool CustmerManager::ThirdEarlyArrival() const {
  return FirstRestaurantOpenLevels() >= kThirdArrivalFromLevels;
}

void CustmerManager::ScheduleAttempt(double delay) {
  // Each attempt has its own name, so several may be pending at once.
  Invoke(
      kCreateCustmer + std::to_string(++attemptSerial_), [this] { CreateCustmer(); }, delay);
}

void CustmerManager::CreatCustmers() {
  ScheduleAttempt(1);
  // In the tutorial only the attempt at 1 s is made; CreatCustmersAfterTutorial schedules the
  // others.
  if (GameManager::Instance().isInTutorial) return;
  ScheduleAttempt(3);
  if (ThirdEarlyArrival()) ScheduleAttempt(6);
}

void CustmerManager::CreatCustmersAfterTutorial() {
  ScheduleAttempt(3);
  if (ThirdEarlyArrival()) ScheduleAttempt(6);
}

void CustmerManager::CreatNewCustmer() {
  ScheduleAttempt(3.5);
}

void CustmerManager::PlayGreetingLater() {
  Invoke(
      kHello,
      [this] {
        if (Hello) Hello->Play();
        HelloSoundPlayed = true;
      },
      1.5);
}

// The result indexes the pool, not the seats. With free seats {2, 0, 1} on the very first level,
// seat 1 is found at position 2; if seat 1 is taken the result is -1 even though others are free.
int CustmerManager::PickSeatPosition() const {
  if (AvalableSeatNo.empty()) return -1;
  const bool veryFirstLevel = FirstRestaurantOpenLevels() == 1 && static_cast<int>(seats.size()) > kFirstLevelSeat;
  if (!veryFirstLevel) return engine::Random::Range(0, static_cast<int>(AvalableSeatNo.size()));
  // On the very first level of the game everyone sits on the same seat, one customer at a time.
  const auto found = std::find(AvalableSeatNo.begin(), AvalableSeatNo.end(), kFirstLevelSeat);
  return found == AvalableSeatNo.end() ? -1 : static_cast<int>(found - AvalableSeatNo.begin());
}

void CustmerManager::CreateCustmer() {
  // The greeting follows the first attempt whether or not that attempt seats anybody.
  if (!firstAttemptDone_) {
    firstAttemptDone_ = true;
    PlayGreetingLater();
  }
  // BecomeAngry lowers currentCustmer, so a list that had run out can admit customers again.
  if (GameManager::Instance().isGameComplete || currentCustmer >= totalCustmers) return;
  if (AvalableSeatNo.empty()) return;
  if (AvalableCustmers.empty()) {
    // Seat and customer wait for the next attempt.
    CustomLogs::Log("CustmerManager: a seat is free but every figure is still busy");
    return;
  }
  const int seatPosition = PickSeatPosition();
  if (seatPosition < 0) return;
  const int figurePosition = engine::Random::Range(0, static_cast<int>(AvalableCustmers.size()));
  // Both numbers are read before the erases, which shift the later positions in the pools.
  const int seatNo = AvalableSeatNo[static_cast<size_t>(seatPosition)];
  const int figureNo = AvalableCustmers[static_cast<size_t>(figurePosition)];
  AvalableSeatNo.erase(AvalableSeatNo.begin() + seatPosition);
  AvalableCustmers.erase(AvalableCustmers.begin() + figurePosition);

  CustmersScript* figure = Custmers[static_cast<size_t>(figureNo)];
  figure->custmerID = figureNo;
  engine::Node* seat = seats[static_cast<size_t>(seatNo)];
  engine::Node* place = seat->Find(kCustmerPosition);
  // The figure walks towards the local origin of its parent, so the parent must be set before
  // SetValues starts the walk.
  figure->node()->SetParent(place ? place : seat, /*worldPositionStays=*/true);  // walks in from where it is
  figure->currentSeatNo = seatNo;
  // Only a customer seated at list index 0 can be in a hurry. With a count of 1 the first seating
  // uses it up, so if the index returns to 0 the next customer there has normal patience.
  figure->isHurryCustomer = HurryCustomerCount >= 1 && currentCustmer == 0;
  if (figure->isHurryCustomer) HurryCustomerCount -= 1;
  figure->node()->SetActive(true);
  // This comes after the seat number is set, because SetValues derives the canvas order from it.
  figure->SetValues(JsonCustmers[static_cast<size_t>(currentCustmer)]);
  currentCustmer += 1;
}

void CustmerManager::onCustmerDestroy(int custmerId) {
  // The count itself is not changed here; a finished visit may still have coins to collect.
  ShowRemainingCustmers();
  Invoke(
      kFreeFigure + std::to_string(++attemptSerial_), [this, custmerId] { ReturnToPool(AvalableCustmers, custmerId); },
      kFigureFreeDelay);
}

void CustmerManager::OnTipCollect(int seatNo) {
  FreeSeatHandler(seatNo);
}

void CustmerManager::FreeSeatHandler(int seatno) {
  Invoke(
      kFreeSeat + std::to_string(++attemptSerial_), [this, seatno] { ReturnToPool(AvalableSeatNo, seatno); },
      kSeatFreeDelay);
}
