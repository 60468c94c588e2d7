/*
 * Runs one customer's visit on a reusable figure: walk in, order, wait, leave, walk out. SetValues
 * resets the figure and starts the walk; ArriveAtSeat then starts the timers for gestures,
 * ordering and patience. Deliveries enter through OnOrderComplete, and the visit is decided by
 * AllOrderComplete, BecomeAngry or LeaveAtLevelEnd, which set leaving_ and schedule
 * OnCustmerDestroy. That last step settles coins, seat and XP and reuses the same walk code for
 * the way out. isOrderComplete means the figure is on its way out, not merely that its food was
 * delivered.
 */
#include "game/customers/CustmersScript.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/OrderId.h"
#include "game/customers/PatienceTable.h"
#include "game/customers/TipScript.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/level/SoundManager.h"
#include "game/motion/DoorWalk.h"
#include "game/tutorial/TutorialScript.h"

namespace {

constexpr const char* kPatienceTick = "PatienceTick";
constexpr const char* kEndVisit = "EndVisit";
constexpr const char* kAttentionCall = "Attention";
constexpr const char* kTakeOrder = "TakeOrder";
constexpr const char* kAttentionEnd = "AttentionEnd";

// Bubble size and picture scale by the number of open orders (1, 2, 3 or more).
struct BubbleLayout {
  engine::Vector2 size;
  float pictureScale;
};
constexpr BubbleLayout kBubbles[] = {{{1057, 552}, 2.3f}, {{1081, 552}, 2.0f}, {{1052, 748}, 1.8f}};

// Does nothing without a store. Changes that belong together should go into one call, as
// AllOrderComplete does.
template <class Change>
void SaveStats(Change change) {
  if (GameDataManager* store = GameDataManager::Instance()) store->ChangeStats(change);
}

void DeliveredItem(Stats& stats) {
  stats.orderDlivers += 1;
}

// The pointer refers into the given vector, so it is valid only while that vector is unchanged;
// null means there is no clip to play.
const std::string* RandomClip(const std::vector<std::string>& clips) {
  if (clips.empty()) return nullptr;
  return &clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

// The session lives as long as the program; every figure reads its level-end flag every frame.
const GameManager& gameSession = GameManager::Instance();

void ReportToTutorial(const char* name) {
  if (GameManager::Instance().isInTutorial) TutorialScript::Report(name);
}

}  // namespace

void CustmersScript::Play(const char* animation, bool loop) {
  if (sG) sG->SetAnimation(0, animation, loop);
}

void CustmersScript::SetSounds(const std::string& clip) {
  if (!myAudioSource || clip.empty()) return;
  // A clip that is already playing is not restarted; a different one replaces it at once.
  if (myAudioSource->clip == clip && myAudioSource->isPlaying()) return;
  myAudioSource->clip = clip;
  myAudioSource->loop = false;
  myAudioSource->Play();
}

engine::Button* CustmersScript::seatButton() const {
  if (!custmerManager || currentSeatNo < 0 || currentSeatNo >= static_cast<int>(custmerManager->seats.size()))
    return nullptr;
  return custmerManager->seats[static_cast<size_t>(currentSeatNo)]->GetComponent<engine::Button>();
}

void CustmersScript::SetSeatButton(bool on) {
  if (engine::Button* button = seatButton()) button->SetEnabled(on);
}

// The figure still carries its previous visit, so everything that visit changed is reset here.
// currentSeatNo and isHurryCustomer must already be set by the manager.
void CustmersScript::SetValues(const Custmer& custmer) {
  const GameManager& session = GameManager::Instance();
  isTutorialCustmer = session.isInTutorial;
  isOrderPlaced = false;
  isOrderComplete = false;
  isSad = false;
  leaving_ = false;
  orders.clear();
  tip.clear();
  givenXP = 0;
  givenTip = 0;
  currnetOrderNo = 0;
  orderID.clear();
  for (const Order order : custmer.orders) orderID.emplace_back(OrderName(order));
  waitingTime = PatienceSeconds(session.CurrentLevel);
  Play(kWalk, true);
  // Undoes the half turn OnCustmerDestroy gave the figure for its walk out.
  node()->localEulerAngles = {};
  StartWalk();
  if (myCanves) {
    myCanves->overrideSorting = true;
    // Higher seat numbers are drawn in front: seat 0 gets 22, seat 3 gets 25.
    myCanves->sortingOrder = currentSeatNo + 22;
  }
  if (myAudioSource) myAudioSource->SetVolume(SoundManager::EventVolume());
  SetSounds(newcustmer);
}

void CustmersScript::Update() {
  // WalkStep makes the level-end check itself, after a possible arrival.
  if (isMoveStart) return WalkStep();
  LeaveIfLevelOver();
  SleepUpdates();
}

void CustmersScript::StartWalk() {
  isMoveStart = true;
  WakeUpdates();
  if (DoorWalk* detour = node()->GetComponent<DoorWalk>()) detour->WakeUpdates();
}

void CustmersScript::LeaveIfLevelOver() {
  if (!isOrderComplete && !leaving_ && gameSession.isGameComplete) LeaveAtLevelEnd();
}

// Serves both directions, since the target is the origin of whichever parent the figure has: the
// seat's place or StartPosition. isOrderComplete tells which walk has ended.
void CustmersScript::WalkStep() {
  engine::Node* self = node();
  const engine::Vector3 origin{};
  self->localPosition = engine::Vector3::MoveTowards(self->localPosition, origin,
                                                     kWalkSpeed * static_cast<float>(engine::Time::deltaTime()));
  // The exact comparison relies on MoveTowards stopping on the target instead of passing it.
  if (self->localPosition == origin) {
    isMoveStart = false;
    Play(kIdle, true);
    if (isOrderComplete) {
      self->SetActive(false);
      return;
    }
    ArriveAtSeat();
  }
  // Checked after the arrival, so that a level already over switches off the seat button
  // ArriveAtSeat has just enabled.
  LeaveIfLevelOver();
}

// Patience starts to run here and not in SetValues, so the length of the walk costs the customer
// nothing.
void CustmersScript::ArriveAtSeat() {
  InvokeRepeating(
      kAttentionCall, [this] { Attention(); }, kAttentionEvery, kAttentionEvery);
  Invoke(
      kTakeOrder, [this] { TakeOrder(); }, kOrderDelay);
  SetSeatButton(true);
  // Only the start is halved; the bar is still measured against waitingTime. With 40 s a hurry
  // customer starts at 20 and shows 19/40 after the first tick. A delivery that leaves orders open
  // refills it to the full 40.
  remainingTime = isHurryCustomer ? waitingTime / 2 : waitingTime;
  InvokeRepeating(
      kPatienceTick, [this] { PatienceTick(); }, 1, 1);
}

void CustmersScript::TakeOrder() {
  const GameManager& session = GameManager::Instance();
  const Restorentshop& shop =
      GameDataManager::Instance()->data.restorent.at(static_cast<size_t>(session.CurrentRestorent - 1)).shop;
  // orders and tip grow together and must keep matching indexes, because a delivery looks up its
  // price by the position of its id.
  for (; currnetOrderNo < static_cast<int>(orderID.size()); ++currnetOrderNo) {
    OrderIdAndPrice order = BuildOrderId(orderID[static_cast<size_t>(currnetOrderNo)], shop);
    orders.push_back(std::move(order.id));
    tip.push_back(order.price);
  }
  SetSounds(orderpopup);
  ShowOrderBubble();
}

void CustmersScript::ShowOrderBubble() {
  engine::Node* panel = orderBoxItems.OrderPanel;
  // The empty case must return here, since the layout index below subtracts 1 from the count.
  if (orders.empty() || isOrderComplete) {
    if (panel) panel->SetActive(false);
    return;
  }
  // Two orders use entry 1; five are capped at 3 and use entry 2.
  const BubbleLayout& layout = kBubbles[std::min<size_t>(orders.size(), std::size(kBubbles)) - 1];
  if (panel) panel->size = layout.size;
  for (engine::Image* slot : orderBoxItems.OrderImage)
    if (slot) slot->node()->SetActive(false);
  for (size_t i = 0; i < orders.size() && i < orderBoxItems.OrderImage.size(); ++i) {
    engine::Image* slot = orderBoxItems.OrderImage[i];
    if (!slot) continue;
    const std::string picture = custmerManager ? custmerManager->OrderPicture(orders[i]) : "";
    if (!picture.empty()) {  // an id without a picture leaves the slot's picture as it is
      slot->sprite = picture;
      slot->SetNativeSize();
    }
    slot->node()->SetActive(true);
    slot->node()->localScale = {layout.pictureScale, layout.pictureScale, 1};
  }
  if (panel) panel->SetActive(true);
  ReportToTutorial("custmer");
  // From here on deliveries are accepted; OnOrderComplete ignores those that come before the
  // bubble.
  isOrderPlaced = true;
}

void CustmersScript::PatienceTick() {
  // A tutorial customer's time stands still, so it does not run out of patience.
  if (!isTutorialCustmer) remainingTime -= 1;
  if (remainingTime > 0) {
    if (orderBoxItems.timeBar)
      orderBoxItems.timeBar->fillAmount = static_cast<float>(remainingTime) / static_cast<float>(waitingTime);
    // A sad customer stays sad between its gestures for the rest of the visit.
    if (static_cast<double>(waitingTime) / 5 > remainingTime && !isSad) {
      Play(kSad, true);
      isSad = true;
    }
    return;
  }
  // While the boost is active the tick keeps running, so a customer whose time is up becomes angry
  // at the first tick after the boost ends.
  if (!GameManager::Instance().isNoAngeryBoostActive) BecomeAngry();
}

void CustmersScript::Attention() {
  Play(kAttention, false);
  // The gesture plays once, so the looping mood has to be restored; isSad is read after the 2 s,
  // not when the gesture starts.
  Invoke(
      kAttentionEnd, [this] { Play(isSad ? kSad : kIdle, true); }, 2);
}

void CustmersScript::OnOrderComplete(const std::string& orderId, const std::string& /*picture*/) {
  if (!isOrderPlaced || isOrderComplete || leaving_) return;  // nothing ordered, or the visit is decided
  // One delivered item serves one equal entry and pays its price.
  const auto found = std::find(orders.begin(), orders.end(), orderId);
  // Only the first match is served. With orders {a, b, a} and prices {5, 8, 5}, delivering a
  // leaves {b, a} and {8, 5} and adds 5 to givenTip.
  if (found != orders.end()) {
    const auto index = found - orders.begin();
    givenTip += tip[static_cast<size_t>(index)];
    orders.erase(found);
    tip.erase(tip.begin() + index);
  }
  ReportToTutorial("custmer");
  ShowOrderBubble();
  if (orders.empty()) {
    CancelInvoke(kPatienceTick);
    // XP rewards the patience left, so it is taken before the refill on the next line: 22 s left
    // are worth 5 XP.
    givenXP += remainingTime / 4;
    remainingTime = waitingTime;
    AllOrderComplete(/*itemDelivered=*/true);
    return;
  }
  SaveStats(DeliveredItem);
  remainingTime = waitingTime;
}

void CustmersScript::AllOrderComplete(bool itemDelivered) {
  CancelInvoke(kPatienceTick);
  SetSeatButton(false);
  if (GameManager::Instance().isGameComplete) {  // the level's end handles this customer
    if (itemDelivered) SaveStats(DeliveredItem);
    return;
  }
  // Blocks further deliveries and keeps LeaveIfLevelOver from ending the same visit a second time.
  leaving_ = true;
  if (const std::string* clip = RandomClip(happy)) SetSounds(*clip);
  if (custmerManager) custmerManager->custmersServed += 1;
  Play(kHappy, false);
  // The last item's delivery and the happy visit are one save.
  SaveStats([itemDelivered](Stats& stats) {
    if (itemDelivered) DeliveredItem(stats);
    stats.HappyCustmers += 1;
    stats.custmersServed += 1;
  });
  Invoke(
      kEndVisit, [this] { OnCustmerDestroy(); }, 1);
}

void CustmersScript::BecomeAngry() {
  if (custmerManager) {
    custmerManager->currentCustmer -= 1;  // the same entry of the list comes again
    // The attempt comes after 3.5 s. Without coins to collect, the seat is free after 3 s (1 s
    // until the visit ends, then 2 s), just in time for it.
    custmerManager->CreatNewCustmer();
  }
  SetSeatButton(false);
  // The entries are overwritten, not removed: an empty list would make OnCustmerDestroy choose the
  // happy walk.
  std::fill(orders.begin(), orders.end(), kCanceled);
  CancelInvoke(kPatienceTick);
  if (orderBoxItems.OrderPanel) orderBoxItems.OrderPanel->SetActive(false);
  Play(kAngry, true);
  if (const std::string* clip = RandomClip(sad)) SetSounds(*clip);
  if (GameManager::Instance().isGameComplete) return;  // the level's end handles this customer
  leaving_ = true;
  if (custmerManager) custmerManager->custmersAngry += 1;
  if (EprisodeManager* level = EprisodeManager::Instance()) {
    level->isCustmerAngery = true;
    level->CustomerAngery();
  }
  SaveStats([](Stats& stats) { stats.angryCustmers += 1; });
  Invoke(
      kEndVisit, [this] { OnCustmerDestroy(); }, 1);
}

// Unlike BecomeAngry this neither steps the list back nor asks for a new arrival, because
// CreateCustmer seats nobody once the level is complete.
void CustmersScript::LeaveAtLevelEnd() {
  leaving_ = true;
  SetSeatButton(false);
  if (custmerManager) custmerManager->custmersAngry += 1;
  if (EprisodeManager* level = EprisodeManager::Instance()) {
    level->isCustmerAngery = true;
    level->CustomerAngery();
  }
  SaveStats([](Stats& stats) { stats.angryCustmers += 1; });
  Invoke(
      kEndVisit, [this] { OnCustmerDestroy(); }, 0.1);
}

void CustmersScript::OnCustmerDestroy() {
  // Must precede ShowOrderBubble, which then hides the panel, and StartWalk, whose end then
  // deactivates the figure instead of seating it again.
  isOrderComplete = true;
  ShowOrderBubble();
  SetSeatButton(false);
  // Doubles coins only, not XP: 7 becomes 14.
  if (GameManager::Instance().is2XCoinsBoostActive) givenTip *= 2;
  TipScript* pile = custmerManager && currentSeatNo < static_cast<int>(custmerManager->seats.size())
                        ? custmerManager->seats[static_cast<size_t>(currentSeatNo)]->GetComponent<TipScript>()
                        : nullptr;
  // Coins for items already delivered are left even by an angry customer. The seat then stays
  // taken until they are collected; without coins it is released right away through
  // FreeSeatHandler.
  if (givenTip > 0 && pile) {
    pile->SetTipImage(givenTip, currentSeatNo);
  } else if (custmerManager) {
    custmerManager->FreeSeatHandler(currentSeatNo);
  }
  if (custmerManager) custmerManager->onCustmerDestroy(custmerID);
  // Keeping the world position turns the distance to StartPosition into the local position, which
  // WalkStep then brings to zero.
  node()->SetParent(StartPosition, /*worldPositionStays=*/true);
  node()->localEulerAngles = {0, 180, 0};
  StartWalk();
  // Ends the repeating attention gesture, which would otherwise go on during the walk out. The
  // releases of seat and figure are scheduled on the manager and are not affected.
  CancelInvoke();
  StopAllCoroutines();
  // isOrderPlaced matters because a customer who leaves before ordering has an empty list too, yet
  // was not served.
  Play(isOrderPlaced && orders.empty() ? kWalkHappy : kWalkAngry, true);
  const int xp = givenXP;
  SaveStats([xp](Stats& stats) { stats.xP += xp; });
}
