/*
 * Decides at each step which taps a player with the given profile makes in a running level. The
 * tutorial follower goes first and, when it handles the step, nothing else happens. Otherwise
 * waiting tips are collected, and then an idle waiter is sent to the place the planner picks. Tips
 * and waiter each keep their own reaction timer, while the dice and the time of the last tap are
 * shared. The player keeps plain pointers into the scene, so it must not be stepped after the
 * scene is gone.
 */
#include "scenes/bot/level_player.h"

#include <algorithm>
#include <random>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/CustmersScript.h"
#include "game/customers/TipScript.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"
#include "scenes/bot/tap.h"

namespace {

engine::Button* ButtonOf(const PointScript* place) {
  return place->node()->GetComponent<engine::Button>();
}

// Every place of the kitchen, seats included.
std::vector<PointScript*> PlacesOf(engine::Scene& scene) {
  std::vector<PointScript*> places;
  for (int i = 0; i < scene.rootCount(); ++i)
    for (PointScript* p : scene.GetRoot(i)->GetComponentsInChildren<PointScript>(true)) places.push_back(p);
  return places;
}

std::vector<CustmersScript*> CustomersOf(engine::Scene& scene) {
  std::vector<CustmersScript*> customers;
  for (int i = 0; i < scene.rootCount(); ++i)
    for (CustmersScript* c : scene.GetRoot(i)->GetComponentsInChildren<CustmersScript>(true)) customers.push_back(c);
  return customers;
}

WaiterScript* WaiterOf(engine::Scene& scene) {
  for (int i = 0; i < scene.rootCount(); ++i)
    if (auto* waiter = scene.GetRoot(i)->GetComponentInChildren<WaiterScript>()) return waiter;
  return nullptr;
}

}  // namespace

// Delegates so that the scene is searched for places once and planner and follower get the same
// list.
LevelPlayer::LevelPlayer(engine::Scene& scene, LevelExtaraMission mission, const PlayerProfile& profile,
                         bool probeLocks)
    : LevelPlayer(scene, PlacesOf(scene), mission, profile, probeLocks) {}

LevelPlayer::LevelPlayer(engine::Scene& scene, const std::vector<PointScript*>& places, LevelExtaraMission mission,
                         const PlayerProfile& profile, bool probeLocks)
    : profile_(profile),
      dice_(profile.seed),
      waiter_(WaiterOf(scene)),
      planner_(waiter_, places, CustomersOf(scene), mission, profile.wrongSourceChance),
      follower_(scene, places, probeLocks) {
  for (PointScript* p : places)
    if (p->pointType == PointType::Custmer)
      if (auto* tip = p->node()->GetComponent<TipScript>()) tips_.push_back(tip);
}

// A negative seenAt means nothing noticed yet. Noticed at 10.0 with a drawn delay of 0.4, it
// answers true from 10.4 on, once MayTap agrees; until then the time stands and no new delay is
// drawn. Success clears it, so the next event gets its own delay.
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
  // Forgets the old sighting, so a later tip isn't collected without a fresh reaction time.
  if (!tipWaiting) tipSeenSince_ = -1;
  if (tipWaiting && Reacts(tipSeenSince_, now)) {
    for (TipScript* tip : tips_) {
      if (!tip->istipActive || !TapLikeAPlayer(tip->tipButton())) continue;
      ++taps;
      lastTap_ = now;
      // With no tap gap, one step collects every waiting pile.
      if (profile_.tapGap > 0) break;  // a person collects one pile at a time
    }
  }
  // Without a waiter, tips are still collected but no place is tapped. A busy waiter resets the
  // timer, so the reaction counts from when he is next free.
  if (!waiter_ || !waiter_->pointsToGo.empty() || waiter_->isOnTheWay) {
    waiterFreeSince_ = -1;
    return taps;
  }
  if (!Reacts(waiterFreeSince_, now)) return taps;
  // The planner's first argument stays true until a bin has been picked once. When it picks no
  // place, the timer is already cleared, so the next try waits a new reaction time.
  if (PointScript* place = planner_.Choose(binUses_ == 0, dice_)) {
    if (place->pointType == PointType::Dustbin) ++binUses_;
    if (TapLikeAPlayer(ButtonOf(place))) {
      ++taps;
      lastTap_ = now;
    }
  }
  return taps;
}
