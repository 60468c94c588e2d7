#include "scenes/bot/planner.h"

#include <algorithm>
#include <limits>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/customers/CustmersScript.h"
#include "game/kitchen/EmptySpaceScript.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/kitchen/StorageLocationsScript.h"
#include "game/waiter/LocationScript.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"

namespace {

constexpr std::string_view kCanceled = "canceled";
constexpr std::string_view kBurned = "Burned";

bool Accepts(const ItemsProcessingScript* st, std::string_view id) {
  return std::find(st->OpprationOnId.begin(), st->OpprationOnId.end(), id) != st->OpprationOnId.end();
}

// Whether `whole` is `head` followed by `tail`, compared in place: this runs in every plan.
bool IsJoin(std::string_view whole, std::string_view head, std::string_view tail) {
  return whole.size() == head.size() + tail.size() && whole.starts_with(head) && whole.ends_with(tail);
}

}  // namespace

// A place a player can send the waiter to now: shown and its button taking taps.
bool Planner::Place::tappable() const {
  return node->activeInHierarchy() && button->enabled() && button->interactable;
}

bool Planner::Station::cooking() const {
  return s->isSingleServed && s->ProcessingTime > 0;
}
bool Planner::Station::preparedBoard() const {
  return !s->isSingleServed && s->ProcessingTime > 0;
}
bool Planner::Station::holds() const {
  return s->isHasItem;
}
bool Planner::Station::ready() const {
  return s->isHasItem && s->isItemReadyToNextProcess;
}

Planner::Planner(WaiterScript* waiter, const std::vector<PointScript*>& places,
                 const std::vector<CustmersScript*>& customers, LevelExtaraMission mission, double wrongSourceChance)
    : waiter_(waiter), customers_(customers), mission_(mission), wrongSourceChance_(wrongSourceChance) {
  // Sorted by kind, each kind in the scene's order; a place without a button or without the part its
  // kind reads is never a choice.
  for (PointScript* p : places) {
    const engine::Node* n = p->node();
    const Place place{p, n, n->GetComponent<engine::Button>()};
    if (!place.button) continue;
    switch (p->pointType) {
      case PointType::Custmer:
        seatPlaces_.push_back(place);
        break;
      case PointType::MainFoodItem:
        if (auto* s = n->GetComponent<MainFoodItem>()) sourcePlaces_.push_back({place, s});
        break;
      case PointType::FoodProcesingStation:
        if (auto* s = n->GetComponent<ItemsProcessingScript>()) stationPlaces_.push_back({place, s});
        break;
      case PointType::Storage:
        if (auto* s = n->GetComponent<StorageLocationsScript>()) parkingPlaces_.push_back({place, s, nullptr});
        break;
      case PointType::EmptySpace:
        if (auto* s = n->GetComponent<EmptySpaceScript>()) parkingPlaces_.push_back({place, nullptr, s});
        break;
      case PointType::Dustbin:
        binPlaces_.push_back(place);
        break;
    }
  }
}

PointScript* Planner::Choose(bool mayBin, std::mt19937& dice) {
  if (!waiter_) return nullptr;
  mayBin_ = mayBin;
  Look();
  Assign();
  // Every choice but getting rid of spare items serves an open order; most plans find none open.
  if (!demands_.empty()) {
    if (PointScript* p = Deliver()) return p;
    if (PointScript* p = Rescue()) return p;
    if (PointScript* p = Advance()) return p;
    if (PointScript* p = PickUp()) return p;
    if (PointScript* p = Prepare()) return p;
    if (PointScript* p = Fetch(dice)) return p;
  }
  return Dispose();
}

void Planner::Look() {
  seats_.clear();
  freeCounters_.clear();
  bin_ = nullptr;
  sources_.clear();
  stations_.clear();
  demands_.clear();
  items_.clear();
  for (const Place& seat : seatPlaces_)
    if (seat.tappable()) {
      CollectDemands(seat);
      seats_.push_back(seat.point);
    }
  // The sources and the parked items matter only to an open order (see Choose).
  const bool ordersOpen = !demands_.empty();
  if (ordersOpen)
    for (const auto& [place, s] : sourcePlaces_)
      if (place.tappable() && !s->isDirectSend) sources_.push_back({place.point, s});
  for (const auto& [place, s] : stationPlaces_)
    if (s->isunlocked && place.tappable()) stations_.push_back({place.point, s});
  for (const auto& [place, storage, counter] : parkingPlaces_) {
    if (!place.tappable()) continue;
    if (storage) {
      if (ordersOpen && storage->isunlocked && !storage->currentItemID.empty())
        items_.push_back({storage->currentItemID, Spot::Storage, place.point});
    } else if (counter->currentItemId.empty()) {
      freeCounters_.push_back(place.point);
    } else if (ordersOpen) {
      items_.push_back({counter->currentItemId, Spot::Counter, place.point});
    }
  }
  for (const Place& bin : binPlaces_)
    if (bin.tappable()) bin_ = bin.point;
  if (ordersOpen) WorkOutChains();
}

// The open orders of the customers shown under a seat, in the scene's order.
void Planner::CollectDemands(const Place& seat) {
  const engine::Node* seatNode = seat.node;
  seated_.clear();
  for (const CustmersScript* c : customers_) {
    if (c->destroyed() || !c->node()->activeInHierarchy()) continue;
    const engine::Node* n = c->node();
    while (n && n != seatNode) n = n->parent();
    if (n) seated_.push_back(c);
  }
  if (seated_.size() > 1) {  // their order under the seat is the scene's
    seated_.clear();
    for (const CustmersScript* c : seatNode->GetComponentsInChildren<CustmersScript>()) seated_.push_back(c);
  }
  for (const CustmersScript* c : seated_) {
    if (!c->isOrderPlaced || c->isOrderComplete) continue;
    for (const auto& id : c->orders)
      if (id != kCanceled) demands_.push_back({seat.point, c, id});
  }
}

// --- Chains: how an order id is made, from its source through stations ---

void Planner::WorkOutChains() {
  if (ChainInputsChanged()) {
    chains_.clear();
    lastChains_.clear();
    chainInputs_.sourceItems.clear();
    for (const auto& [place, s] : sources_) chainInputs_.sourceItems.push_back(s->ItemId);
    chainInputs_.recipes.clear();
    for (const Station& st : stations_) {
      const bool asIs = st.s->ProcessingTime == 0 && st.s->isSingleServed;
      chainInputs_.recipes.push_back({st.s, asIs, asIs ? st.s->CurrntItemID : "", st.s->AddId, st.s->OpprationOnId});
    }
  }
  // Orders mostly stay from plan to plan: a demand whose id ends the chain found at its place in the
  // last plan takes that chain without a look-up.
  lastChains_.resize(demands_.size(), nullptr);
  for (size_t i = 0; i < demands_.size(); ++i) {
    const Chain*& last = lastChains_[i];
    if (!last || last->empty() || last->back() != demands_[i].id) last = &ChainOf(demands_[i].id);
    demands_[i].chain = last;
  }
}

bool Planner::ChainInputsChanged() const {
  const ChainInputs& known = chainInputs_;
  if (known.sourceItems.size() != sources_.size() || known.recipes.size() != stations_.size()) return true;
  for (size_t i = 0; i < sources_.size(); ++i)
    if (known.sourceItems[i] != sources_[i].second->ItemId) return true;
  for (size_t i = 0; i < stations_.size(); ++i) {
    const ItemsProcessingScript* s = stations_[i].s;
    const ChainInputs::Recipe& r = known.recipes[i];
    const bool asIs = s->ProcessingTime == 0 && s->isSingleServed;
    if (r.s != s || r.servesAsIs != asIs || (asIs && r.current != s->CurrntItemID) || r.added != s->AddId ||
        r.accepted != s->OpprationOnId)
      return true;
  }
  return false;
}

const Planner::Chain& Planner::ChainOf(std::string_view id) {
  if (auto known = chains_.find(id); known != chains_.end()) return known->second;
  auto [slot, fresh] = chains_.try_emplace(std::string(id));  // no chain while it is being worked out
  Chain best;
  for (const auto& [place, s] : sources_)
    if (s->ItemId == id) best = {std::string(id)};
  for (const auto& st : stations_)
    if (!st.s->CurrntItemID.empty() && st.s->ProcessingTime == 0 && st.s->isSingleServed && st.s->CurrntItemID == id)
      best = {std::string(id)};
  if (best.empty())
    for (const auto& st : stations_)
      for (const auto& accepted : st.s->OpprationOnId) {
        if (!IsJoin(id, accepted, st.s->AddId)) continue;
        const auto& before = ChainOf(accepted);
        if (before.empty() || (!best.empty() && before.size() + 1 >= best.size())) continue;
        best = before;
        best.emplace_back(id);
      }
  return slot->second = std::move(best);  // the map's nodes stay put while the recursion adds others
}

int Planner::DepthIn(std::string_view item, const Demand& demand) const {
  const Chain& chain = *demand.chain;
  for (size_t i = 0; i < chain.size(); ++i)
    if (chain[i] == item) return static_cast<int>(i);
  return -1;
}

// Every item is given to the demand whose chain it is furthest along; items nearer to done first,
// and among demands the customer with the least patience left.
void Planner::Assign() {
  if (!waiter_->isRightHandFree && !waiter_->rightHandItemId.empty())
    items_.push_back({waiter_->rightHandItemId, Spot::Right});
  if (!waiter_->isLeftHandFree && !waiter_->leftHandItemId.empty())
    items_.push_back({waiter_->leftHandItemId, Spot::Left});
  if (demands_.empty()) return;  // nothing to give; the hands' items are junk (see Dispose)
  for (const auto& st : stations_)
    if (st.cooking() && st.holds() && !st.s->CurrntItemID.empty())
      items_.push_back({st.s->CurrntItemID, Spot::Station, st.place});
  pairs_.clear();
  for (size_t i = 0; i < items_.size(); ++i)
    for (size_t d = 0; d < demands_.size(); ++d) {
      const int depth = DepthIn(items_[i].id, demands_[d]);
      if (depth < 0) continue;
      const int left = static_cast<int>(demands_[d].chain->size()) - 1 - depth;
      pairs_.push_back({i, static_cast<int>(d), depth, left});
    }
  std::sort(pairs_.begin(), pairs_.end(), [&](const Pair& a, const Pair& b) {
    if (a.left != b.left) return a.left < b.left;
    return demands_[static_cast<size_t>(a.demand)].customer->remainingTime <
           demands_[static_cast<size_t>(b.demand)].customer->remainingTime;
  });
  demandTaken_.assign(demands_.size(), false);
  for (const Pair& p : pairs_) {
    Item& item = items_[p.item];
    if (item.demand >= 0 || demandTaken_[static_cast<size_t>(p.demand)]) continue;
    item.demand = p.demand;
    item.depth = p.depth;
    demandTaken_[static_cast<size_t>(p.demand)] = true;
  }
}

Planner::Item* Planner::Hand(bool right) {
  for (auto& item : items_)
    if (item.spot == (right ? Spot::Right : Spot::Left)) return &item;
  return nullptr;
}

std::string_view Planner::NextOf(const Item& item) const {
  if (item.demand < 0) return {};
  const Chain& chain = *demands_[static_cast<size_t>(item.demand)].chain;
  return item.depth + 1 < static_cast<int>(chain.size()) ? std::string_view(chain[static_cast<size_t>(item.depth) + 1])
                                                         : std::string_view();
}

bool Planner::Free(bool right) const {
  return right ? waiter_->isRightHandFree : waiter_->isLeftHandFree;
}

const std::string& Planner::HandId(bool right) const {
  return right ? waiter_->rightHandItemId : waiter_->leftHandItemId;
}

float Planner::Distance(const PointScript* place) const {
  const engine::Vector3 me = waiter_->node()->position();
  float best = std::numeric_limits<float>::max();
  for (const LocationScript* l : place->LocationPoints)
    if (l) best = std::min(best, engine::Vector3::Distance(me, l->node()->position()));
  return best;
}

// Plays a station visit through the hand-over rules: whether every hand it changes changes the way
// that hand's order needs (or the hand was free and picks up a finished item). `moved` is set when
// some hand's item goes onto or through the station, `picked` when a free hand takes the item.
bool Planner::VisitIsGood(const Station& st, bool& moved, bool& picked) {
  moved = picked = false;
  bool freeR = Free(true), freeL = Free(false);
  for (bool right : {true, false}) {
    if (Free(right)) continue;
    Item* item = Hand(right);
    const std::string& id = HandId(right);
    if (st.holds() && !st.ready()) continue;  // the hand's item stays, try the other hand
    if (!Accepts(st.s, id)) continue;
    if (st.preparedBoard() && !st.holds()) return false;  // the board would use the item up
    // It would become something no order asked for.
    if (!item || !IsJoin(NextOf(*item), id, st.s->AddId)) return false;
    moved = true;
    if (st.cooking() && st.ready()) picked = true;  // the swap hands back the finished item
    if (st.cooking() && !st.ready()) (right ? freeR : freeL) = true;
    break;  // one hand's item per visit
  }
  // Free hands then collect a finished item of a cooking station (not after a swap or a put).
  if (!moved && st.cooking() && st.ready() && (freeR || freeL)) picked = true;
  return moved || picked;
}

// --- The choices, in order of use ---

PointScript* Planner::Deliver() {
  PointScript* best = nullptr;
  int bestCount = 0, bestPatience = 0;
  for (PointScript* seat : seats_) {
    int count = 0, patience = 0;
    openAtSeat_.clear();
    for (const auto& d : demands_)
      if (d.seat == seat) openAtSeat_.push_back(d.id), patience = d.customer->remainingTime;
    for (bool right : {true, false}) {
      if (Free(right)) continue;
      if (auto it = std::find(openAtSeat_.begin(), openAtSeat_.end(), HandId(right)); it != openAtSeat_.end())
        openAtSeat_.erase(it), ++count;
    }
    if (count > bestCount || (count == bestCount && count > 0 && patience < bestPatience))
      best = seat, bestCount = count, bestPatience = patience;
  }
  return best;
}

// A finished item that an order needs and that starts to burn on its station.
PointScript* Planner::Rescue() {
  for (const auto& st : stations_) {
    if (!st.cooking() || !st.ready() || !st.s->isBurnStart || st.s->CurrntItemID.empty()) continue;
    if (st.s->CurrntItemID.ends_with(kBurned) || !Useful(st.s->CurrntItemID)) continue;
    bool moved = false, picked = false;
    if (VisitIsGood(st, moved, picked) && picked) return st.place;
  }
  return nullptr;
}

bool Planner::Useful(std::string_view id) const {
  for (const auto& d : demands_)
    if (DepthIn(id, d) >= 0) return true;
  return false;
}

PointScript* Planner::Advance() {
  PointScript* best = nullptr;
  int bestLeft = std::numeric_limits<int>::max();
  float bestDistance = 0;
  for (const auto& st : stations_) {
    bool moved = false, picked = false;
    if (!VisitIsGood(st, moved, picked) || !moved) continue;
    // The customer with the least patience left first, then the item nearest to done.
    int left = std::numeric_limits<int>::max();
    for (bool right : {true, false})
      if (Item* item = Hand(right); item && item->demand >= 0 && !NextOf(*item).empty()) {
        const Demand& d = demands_[static_cast<size_t>(item->demand)];
        left = std::min(left, d.customer->remainingTime * 10 + static_cast<int>(d.chain->size()) - item->depth);
      }
    const float distance = Distance(st.place);
    if (left < bestLeft || (left == bestLeft && distance < bestDistance))
      best = st.place, bestLeft = left, bestDistance = distance;
  }
  return best;
}

PointScript* Planner::PickUp() {
  if (Free(true) == false && Free(false) == false) return nullptr;
  PointScript* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // The customer with the least patience left first, then the nearest place.
  auto consider = [&](PointScript* place, const Item& item) {
    const float d = Distance(place) +
                    100.0f * static_cast<float>(demands_[static_cast<size_t>(item.demand)].customer->remainingTime);
    if (d < bestDistance) best = place, bestDistance = d;
  };
  for (const auto& item : items_) {
    if (item.demand < 0 || item.spot == Spot::Right || item.spot == Spot::Left) continue;
    if (item.spot == Spot::Station) {
      for (const auto& st : stations_) {
        if (st.place != item.place) continue;
        bool moved = false, picked = false;
        if (VisitIsGood(st, moved, picked) && picked) consider(st.place, item);
      }
    } else if (NextOf(item).empty() || NextStationOpen(item.id, NextOf(item))) {
      consider(item.place, item);  // parked items come back only when they can go on at once
    }
  }
  return best;
}

PointScript* Planner::Fetch(std::mt19937& dice) {
  const bool bothFree = Free(true) && Free(false);
  if (!Free(true) && !Free(false)) return nullptr;
  // Open orders no item is meant for yet, the least patient customer first.
  openDemands_.clear();
  for (size_t d = 0; d < demands_.size(); ++d)
    if (!demandTaken_[d]) openDemands_.push_back(d);
  // Equal patience keeps the demands' order (sorting in place: a stable sort would take a buffer).
  std::sort(openDemands_.begin(), openDemands_.end(), [&](size_t a, size_t b) {
    const int patienceA = demands_[a].customer->remainingTime, patienceB = demands_[b].customer->remainingTime;
    return patienceA < patienceB || (patienceA == patienceB && a < b);
  });
  for (size_t d : openDemands_) {
    const Chain& chain = *demands_[d].chain;
    if (chain.empty()) continue;
    if (PointScript* wrong = WrongSource(chain.front(), dice)) return wrong;
    for (const auto& [place, s] : sources_) {
      if (s->ItemId != chain.front() || !s->isreadyToNextProcess || !s->isAvalable) continue;
      // The last free hand only takes an ingredient whose next station can take it now.
      if (!bothFree && chain.size() > 1 && !NextStationOpen(chain[0], chain[1])) continue;
      return place;
    }
  }
  return nullptr;
}

// Now and then a person reaches for another food source than the one the order needs.
PointScript* Planner::WrongSource(std::string_view needed, std::mt19937& dice) {
  otherSources_.clear();
  for (const auto& [place, s] : sources_)
    if (s->ItemId != needed && s->isreadyToNextProcess && s->isAvalable) otherSources_.push_back(place);
  if (otherSources_.empty() || !std::bernoulli_distribution(wrongSourceChance_)(dice)) return nullptr;
  return otherSources_[std::uniform_int_distribution<size_t>(0, otherSources_.size() - 1)(dice)];
}

bool Planner::NextStationOpen(std::string_view from, std::string_view to) const {
  for (const auto& st : stations_)
    if (Accepts(st.s, from) && IsJoin(to, from, st.s->AddId) && (!st.cooking() || !st.holds() || st.ready()) &&
        (!st.preparedBoard() || st.ready()))
      return true;
  return false;
}

// A topping board that must be prepared before it can top anything: started when an order will need
// it. A visit would use up an item it accepts, so a hand carrying one parks it on a counter first.
PointScript* Planner::Prepare() {
  for (const auto& st : stations_) {
    if (!st.preparedBoard() || st.holds() || !Needed(st)) continue;
    bool handAccepted = false;
    for (bool right : {true, false})
      if (!Free(right) && Accepts(st.s, HandId(right))) handAccepted = true;
    if (!handAccepted) return st.place;
    if (!freeCounters_.empty()) return freeCounters_.front();
  }
  return nullptr;
}

bool Planner::Needed(const Station& st) const {
  for (const auto& d : demands_) {
    const Chain& chain = *d.chain;
    for (size_t i = 0; i + 1 < chain.size(); ++i)
      if (Accepts(st.s, chain[i]) && IsJoin(chain[i + 1], chain[i], st.s->AddId)) return true;
  }
  return false;
}

// What no order needs: a burned item (in a hand, or blocking a station) goes into the bin, other
// spare items onto a counter space when both hands are full. The bin stays shut on levels that
// forbid it; parking on a counter is the way out there.
PointScript* Planner::Dispose() {
  const bool binFree = bin_ && mission_ != LevelExtaraMission::noItemTrash;
  const bool binAllowed = binFree || (bin_ && mayBin_);
  bool junk = false, burned = false;
  for (bool right : {true, false}) {
    Item* item = Hand(right);
    if (!item || item->demand >= 0) continue;
    junk = true;
    burned |= item->id.ends_with(kBurned);
  }
  const bool handsFull = !Free(true) && !Free(false);
  if (junk && (burned || handsFull)) {
    if (burned && binFree) return bin_;
    if (!freeCounters_.empty()) return freeCounters_.front();
    if (binAllowed) return bin_;
  }
  // A burned item blocks its station until someone takes it away.
  if (!Free(true) && !Free(false)) return nullptr;
  if (!binAllowed && freeCounters_.empty()) return nullptr;
  for (const auto& st : stations_)
    if (st.cooking() && st.ready() && st.s->CurrntItemID.ends_with(kBurned)) {
      bool moved = false, picked = false;
      if (VisitIsGood(st, moved, picked) && picked) return st.place;
    }
  return nullptr;
}
