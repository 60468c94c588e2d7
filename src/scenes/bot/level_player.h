#pragma once
// The autoplay bot's hands in a level: it looks at what a player sees (the customers' order bubbles,
// what lies on each station, source, storage spot and counter space, what the waiter holds, the coin
// piles) and taps places the way a patient player does: one tap, then it waits until the waiter has
// done that hand-over, then it decides again.
//
// While a tutorial's hand shows, it follows the hand (TutorialFollower) and its own plan waits. The next
// tap is the Planner's.
#include <random>
#include <vector>

#include "game/data/GameData.h"
#include "scenes/bot/planner.h"
#include "scenes/bot/player_profile.h"
#include "scenes/bot/tutorial_follower.h"

namespace engine {
class Scene;
}
class PointScript;
class TipScript;
class WaiterScript;

class LevelPlayer {
 public:
  // `probeLocks`: while the tutorial's hand shows, also try every other place (see TutorialFollower).
  LevelPlayer(engine::Scene& scene, LevelExtaraMission mission, const PlayerProfile& profile, bool probeLocks = false);

  // One look at the level after a frame, at game time `now`: collects waiting payments and, when the
  // waiter has nothing left to do, taps the next place, each as soon as the profile's player would.
  // Returns the number of taps made.
  int Step(double now);
  const TutorialFollowing& tutorial() const { return follower_.following(); }

 private:
  LevelPlayer(engine::Scene& scene, const std::vector<PointScript*>& places, LevelExtaraMission mission,
              const PlayerProfile& profile, bool probeLocks);
  // Whether the player, having seen something at `seenAt`, taps it at `now`.
  bool Reacts(double& seenAt, double now);
  bool MayTap(double now) const { return now >= lastTap_ + profile_.tapGap; }

  PlayerProfile profile_;
  std::mt19937 dice_;
  double lastTap_ = -1e9;
  double waiterFreeSince_ = -1, tipSeenSince_ = -1;  // -1: not seen yet
  WaiterScript* waiter_ = nullptr;
  Planner planner_;
  std::vector<TipScript*> tips_;  // the seats' payment piles
  int binUses_ = 0;
  TutorialFollower follower_;
};
