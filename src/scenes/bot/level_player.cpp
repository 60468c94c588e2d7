#include "scenes/bot/level_player.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/CustmersScript.h"
#include "game/customers/TipScript.h"
#include "game/kitchen/EmptySpaceScript.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/kitchen/StorageLocationsScript.h"
#include "game/waiter/LocationScript.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"
#include "scenes/bot/tap.h"

namespace {

constexpr const char* kCanceled = "canceled";
constexpr const char* kBurned = "Burned";

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

engine::Button* ButtonOf(const PointScript* place) {
  return place->node()->GetComponent<engine::Button>();
}

// A place a player can send the waiter to now: shown and its button taking taps.
bool Tappable(const PointScript* place) {
  const engine::Button* b = ButtonOf(place);
  return place->node()->activeInHierarchy() && b && b->enabled() && b->interactable;
}

bool Accepts(const ItemsProcessingScript* st, const std::string& id) {
  return std::find(st->OpprationOnId.begin(), st->OpprationOnId.end(), id) != st->OpprationOnId.end();
}

// What the bot sees of the kitchen at one moment.
struct Station {
  PointScript* place;
  ItemsProcessingScript* s;
  bool cooking() const { return s->isSingleServed && s->ProcessingTime > 0; }
  bool preparedBoard() const { return !s->isSingleServed && s->ProcessingTime > 0; }
  bool holds() const { return s->isHasItem; }
  bool ready() const { return s->isHasItem && s->isItemReadyToNextProcess; }
};

struct Demand {
  PointScript* seat;
  const CustmersScript* customer;
  std::string id;
};

// Where an item lies.
enum class Spot { Right, Left, Station, Storage, Counter };

struct Item {
  std::string id;
  Spot spot;
  PointScript* place = nullptr;  // none for hands
  int demand = -1;               // index into the demands it is meant for
  int depth = 0;                 // its index in that demand's chain
};

class Planner {
 public:
  Planner(WaiterScript* waiter, const std::vector<PointScript*>& places, LevelExtaraMission mission, bool mayBin,
          std::mt19937& dice, double wrongSourceChance)
      : mission_(mission), mayBin_(mayBin), dice_(dice), wrongSourceChance_(wrongSourceChance), waiter_(waiter) {
    for (PointScript* p : places) Look(p);
  }

  // The place to tap next, or none.
  PointScript* Choose() {
    if (!waiter_) return nullptr;
    Assign();
    if (PointScript* p = Deliver()) return p;
    if (PointScript* p = Rescue()) return p;
    if (PointScript* p = Advance()) return p;
    if (PointScript* p = PickUp()) return p;
    if (PointScript* p = Prepare()) return p;
    if (PointScript* p = Fetch()) return p;
    return Dispose();
  }

 private:
  void Look(PointScript* p) {
    engine::Node* n = p->node();
    if (!n->activeInHierarchy()) return;
    switch (p->pointType) {
      case PointType::Custmer: {
        if (!Tappable(p)) return;
        for (CustmersScript* c : n->GetComponentsInChildren<CustmersScript>()) {
          if (!c->isOrderPlaced || c->isOrderComplete) continue;
          for (const auto& id : c->orders)
            if (id != kCanceled) demands_.push_back({p, c, id});
        }
        seats_.push_back(p);
        break;
      }
      case PointType::MainFoodItem:
        if (auto* s = n->GetComponent<MainFoodItem>(); s && Tappable(p) && !s->isDirectSend) sources_.push_back({p, s});
        break;
      case PointType::FoodProcesingStation:
        if (auto* s = n->GetComponent<ItemsProcessingScript>(); s && s->isunlocked && Tappable(p))
          stations_.push_back({p, s});
        break;
      case PointType::Storage:
        if (auto* s = n->GetComponent<StorageLocationsScript>();
            s && s->isunlocked && Tappable(p) && !s->currentItemID.empty())
          items_.push_back({s->currentItemID, Spot::Storage, p});
        break;
      case PointType::EmptySpace:
        if (auto* s = n->GetComponent<EmptySpaceScript>(); s && Tappable(p)) {
          if (s->currentItemId.empty())
            freeCounters_.push_back(p);
          else
            items_.push_back({s->currentItemId, Spot::Counter, p});
        }
        break;
      case PointType::Dustbin:
        if (Tappable(p)) bin_ = p;
        break;
    }
  }

  // --- Chains: how an order id is made, from its source through stations ---

  const std::vector<std::string>& ChainOf(const std::string& id) {
    auto [slot, fresh] = chains_.try_emplace(id);  // no chain while it is being worked out
    if (!fresh) return slot->second;
    std::vector<std::string> best;
    for (const auto& [place, s] : sources_)
      if (s->ItemId == id) best = {id};
    for (const auto& st : stations_)
      if (!st.s->CurrntItemID.empty() && st.s->ProcessingTime == 0 && st.s->isSingleServed && st.s->CurrntItemID == id)
        best = {id};
    if (best.empty())
      for (const auto& st : stations_)
        for (const auto& accepted : st.s->OpprationOnId) {
          const std::string& added = st.s->AddId;  // compared in place: this runs for every step's plan
          if (id.size() != accepted.size() + added.size() || !id.starts_with(accepted) || !id.ends_with(added))
            continue;
          const auto& before = ChainOf(accepted);
          if (before.empty() || (!best.empty() && before.size() + 1 >= best.size())) continue;
          best = before;
          best.push_back(id);
        }
    return slot->second = std::move(best);  // the map's nodes stay put while the recursion adds others
  }

  int DepthIn(const std::string& item, const std::string& target) {
    const auto& chain = ChainOf(target);
    for (size_t i = 0; i < chain.size(); ++i)
      if (chain[i] == item) return static_cast<int>(i);
    return -1;
  }

  // Every item is given to the demand whose chain it is furthest along; items nearer to done first,
  // and among demands the customer with the least patience left.
  void Assign() {
    if (!waiter_->isRightHandFree && !waiter_->rightHandItemId.empty())
      items_.push_back({waiter_->rightHandItemId, Spot::Right});
    if (!waiter_->isLeftHandFree && !waiter_->leftHandItemId.empty())
      items_.push_back({waiter_->leftHandItemId, Spot::Left});
    for (const auto& st : stations_)
      if (st.cooking() && st.holds() && !st.s->CurrntItemID.empty())
        items_.push_back({st.s->CurrntItemID, Spot::Station, st.place});
    struct Pair {
      size_t item;
      int demand, depth, left;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < items_.size(); ++i)
      for (size_t d = 0; d < demands_.size(); ++d) {
        const int depth = DepthIn(items_[i].id, demands_[d].id);
        if (depth < 0) continue;
        const int left = static_cast<int>(ChainOf(demands_[d].id).size()) - 1 - depth;
        pairs.push_back({i, static_cast<int>(d), depth, left});
      }
    std::sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) {
      if (a.left != b.left) return a.left < b.left;
      return demands_[static_cast<size_t>(a.demand)].customer->remainingTime <
             demands_[static_cast<size_t>(b.demand)].customer->remainingTime;
    });
    std::vector<bool> taken(demands_.size(), false);
    for (const Pair& p : pairs) {
      Item& item = items_[p.item];
      if (item.demand >= 0 || taken[static_cast<size_t>(p.demand)]) continue;
      item.demand = p.demand;
      item.depth = p.depth;
      taken[static_cast<size_t>(p.demand)] = true;
    }
    demandTaken_ = taken;
  }

  Item* Hand(bool right) {
    for (auto& item : items_)
      if (item.spot == (right ? Spot::Right : Spot::Left)) return &item;
    return nullptr;
  }
  std::string NextOf(const Item& item) {
    if (item.demand < 0) return "";
    const auto& chain = ChainOf(demands_[static_cast<size_t>(item.demand)].id);
    return item.depth + 1 < static_cast<int>(chain.size()) ? chain[static_cast<size_t>(item.depth) + 1] : "";
  }
  bool Free(bool right) const { return right ? waiter_->isRightHandFree : waiter_->isLeftHandFree; }

  float Distance(const PointScript* place) const {
    const engine::Vector3 me = waiter_->node()->position();
    float best = std::numeric_limits<float>::max();
    for (const LocationScript* l : place->LocationPoints)
      if (l) best = std::min(best, engine::Vector3::Distance(me, l->node()->position()));
    return best;
  }

  // Plays a station visit through the hand-over rules: whether every hand it changes changes the way
  // that hand's order needs (or the hand was free and picks up a finished item). `moved` is set when
  // some hand's item goes onto or through the station, `picked` when a free hand takes the item.
  bool VisitIsGood(const Station& st, bool& moved, bool& picked) {
    moved = picked = false;
    bool freeR = Free(true), freeL = Free(false);
    for (bool right : {true, false}) {
      if (Free(right)) continue;
      Item* item = Hand(right);
      const std::string id = right ? waiter_->rightHandItemId : waiter_->leftHandItemId;
      if (st.holds() && !st.ready()) continue;  // the hand's item stays, try the other hand
      if (!Accepts(st.s, id)) continue;
      const std::string made = id + st.s->AddId;
      if (st.preparedBoard() && !st.holds()) return false;  // the board would use the item up
      if (!item || NextOf(*item) != made) return false;     // it would become something no order asked for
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

  PointScript* Deliver() {
    PointScript* best = nullptr;
    int bestCount = 0, bestPatience = 0;
    for (PointScript* seat : seats_) {
      int count = 0, patience = 0;
      std::vector<std::string> open;
      for (const auto& d : demands_)
        if (d.seat == seat) open.push_back(d.id), patience = d.customer->remainingTime;
      for (bool right : {true, false}) {
        if (Free(right)) continue;
        const std::string& id = right ? waiter_->rightHandItemId : waiter_->leftHandItemId;
        if (auto it = std::find(open.begin(), open.end(), id); it != open.end()) open.erase(it), ++count;
      }
      if (count > bestCount || (count == bestCount && count > 0 && patience < bestPatience))
        best = seat, bestCount = count, bestPatience = patience;
    }
    return best;
  }

  // A finished item that an order needs and that starts to burn on its station.
  PointScript* Rescue() {
    for (const auto& st : stations_) {
      if (!st.cooking() || !st.ready() || !st.s->isBurnStart || st.s->CurrntItemID.empty()) continue;
      if (EndsWith(st.s->CurrntItemID, kBurned) || !Useful(st.s->CurrntItemID)) continue;
      bool moved = false, picked = false;
      if (VisitIsGood(st, moved, picked) && picked) return st.place;
    }
    return nullptr;
  }

  bool Useful(const std::string& id) {
    for (const auto& d : demands_)
      if (DepthIn(id, d.id) >= 0) return true;
    return false;
  }

  PointScript* Advance() {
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
          left = std::min(left, d.customer->remainingTime * 10 + static_cast<int>(ChainOf(d.id).size()) - item->depth);
        }
      const float distance = Distance(st.place);
      if (left < bestLeft || (left == bestLeft && distance < bestDistance))
        best = st.place, bestLeft = left, bestDistance = distance;
    }
    return best;
  }

  PointScript* PickUp() {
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

  PointScript* Fetch() {
    const bool bothFree = Free(true) && Free(false);
    if (!Free(true) && !Free(false)) return nullptr;
    // Open orders no item is meant for yet, the least patient customer first.
    std::vector<size_t> open;
    for (size_t d = 0; d < demands_.size(); ++d)
      if (!demandTaken_[d]) open.push_back(d);
    std::stable_sort(open.begin(), open.end(), [&](size_t a, size_t b) {
      return demands_[a].customer->remainingTime < demands_[b].customer->remainingTime;
    });
    for (size_t d : open) {
      const auto& chain = ChainOf(demands_[d].id);
      if (chain.empty()) continue;
      if (PointScript* wrong = WrongSource(chain.front())) return wrong;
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
  PointScript* WrongSource(const std::string& needed) {
    std::vector<PointScript*> others;
    for (const auto& [place, s] : sources_)
      if (s->ItemId != needed && s->isreadyToNextProcess && s->isAvalable) others.push_back(place);
    if (others.empty() || !std::bernoulli_distribution(wrongSourceChance_)(dice_)) return nullptr;
    return others[std::uniform_int_distribution<size_t>(0, others.size() - 1)(dice_)];
  }

  bool NextStationOpen(const std::string& from, const std::string& to) {
    for (const auto& st : stations_)
      if (Accepts(st.s, from) && from + st.s->AddId == to && (!st.cooking() || !st.holds() || st.ready()) &&
          (!st.preparedBoard() || st.ready()))
        return true;
    return false;
  }

  // A topping board that must be prepared before it can top anything: started when an order will need
  // it. A visit would use up an item it accepts, so a hand carrying one parks it on a counter first.
  PointScript* Prepare() {
    for (const auto& st : stations_) {
      if (!st.preparedBoard() || st.holds() || !Needed(st)) continue;
      bool handAccepted = false;
      for (bool right : {true, false})
        if (!Free(right) && Accepts(st.s, right ? waiter_->rightHandItemId : waiter_->leftHandItemId))
          handAccepted = true;
      if (!handAccepted) return st.place;
      if (!freeCounters_.empty()) return freeCounters_.front();
    }
    return nullptr;
  }

  bool Needed(const Station& st) {
    for (const auto& d : demands_) {
      const auto& chain = ChainOf(d.id);
      for (size_t i = 0; i + 1 < chain.size(); ++i)
        if (Accepts(st.s, chain[i]) && chain[i] + st.s->AddId == chain[i + 1]) return true;
    }
    return false;
  }

  // What no order needs: a burned item (in a hand, or blocking a station) goes into the bin, other
  // spare items onto a counter space when both hands are full. The bin stays shut on levels that
  // forbid it; parking on a counter is the way out there.
  PointScript* Dispose() {
    const bool binFree = bin_ && mission_ != LevelExtaraMission::noItemTrash;
    const bool binAllowed = binFree || (bin_ && mayBin_);
    bool junk = false, burned = false;
    for (bool right : {true, false}) {
      Item* item = Hand(right);
      if (!item || item->demand >= 0) continue;
      junk = true;
      burned |= EndsWith(item->id, kBurned);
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
      if (st.cooking() && st.ready() && EndsWith(st.s->CurrntItemID, kBurned)) {
        bool moved = false, picked = false;
        if (VisitIsGood(st, moved, picked) && picked) return st.place;
      }
    return nullptr;
  }

  LevelExtaraMission mission_;
  bool mayBin_;  // on a level that forbids the bin: once, when the hands are stuck (a video saves it)
  std::mt19937& dice_;
  double wrongSourceChance_;
  WaiterScript* waiter_ = nullptr;
  std::vector<PointScript*> seats_, freeCounters_;
  PointScript* bin_ = nullptr;
  std::vector<std::pair<PointScript*, MainFoodItem*>> sources_;
  std::vector<Station> stations_;
  std::vector<Demand> demands_;
  std::vector<bool> demandTaken_;
  std::vector<Item> items_;
  std::unordered_map<std::string, std::vector<std::string>> chains_;
};

}  // namespace

LevelPlayer::LevelPlayer(engine::Scene& scene, LevelExtaraMission mission, const PlayerProfile& profile,
                         bool probeLocks)
    : mission_(mission), profile_(profile), dice_(profile.seed), follower_(scene, probeLocks) {
  for (int i = 0; i < scene.rootCount(); ++i) {
    engine::Node* root = scene.GetRoot(i);
    if (!waiter_) waiter_ = root->GetComponentInChildren<WaiterScript>();
    for (PointScript* p : root->GetComponentsInChildren<PointScript>(true)) places_.push_back(p);
    for (PointScript* p : root->GetComponentsInChildren<PointScript>(true))
      if (p->pointType == PointType::Custmer)
        if (auto* tip = p->node()->GetComponent<TipScript>()) tips_.push_back(tip);
  }
}

bool LevelPlayer::Reacts(double& seenAt, double now) {
  if (seenAt < 0) {
    std::uniform_real_distribution<double> reaction(profile_.reactionMin, profile_.reactionMax);
    seenAt = now + reaction(dice_);  // when the player will have taken it in
  }
  if (now < seenAt || !MayTap(now)) return false;
  seenAt = -1;
  return true;
}

int LevelPlayer::Step(double now) {
  int taps = 0;
  if (follower_.Step(taps)) return taps;
  const bool tipWaiting =
      std::any_of(tips_.begin(), tips_.end(), [](const TipScript* tip) { return tip->istipActive; });
  if (!tipWaiting) tipSeenSince_ = -1;
  if (tipWaiting && Reacts(tipSeenSince_, now)) {
    for (TipScript* tip : tips_) {
      if (!tip->istipActive || !TapLikeAPlayer(tip->tipButton())) continue;
      ++taps;
      lastTap_ = now;
      if (profile_.tapGap > 0) break;  // a person collects one pile at a time
    }
  }
  if (!waiter_ || !waiter_->pointsToGo.empty() || waiter_->isOnTheWay) {
    waiterFreeSince_ = -1;
    return taps;
  }
  if (!Reacts(waiterFreeSince_, now)) return taps;
  Planner planner(waiter_, places_, mission_, binUses_ == 0, dice_, profile_.wrongSourceChance);
  if (PointScript* place = planner.Choose()) {
    if (place->pointType == PointType::Dustbin) ++binUses_;
    if (TapLikeAPlayer(ButtonOf(place))) {
      ++taps;
      lastTap_ = now;
    }
  }
  return taps;
}
