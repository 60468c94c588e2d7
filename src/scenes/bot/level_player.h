#pragma once
// The autoplay bot's hands in a level: it looks at what a player sees (the customers' order bubbles,
// what lies on each station, source, storage spot and counter space, what the waiter holds, the coin
// piles) and taps places the way a patient player does: one tap, then it waits until the waiter has
// done that hand-over, then it decides again.
//
// While a tutorial's hand shows, it follows the hand (TutorialFollower) and its own plan waits.
//
// Planning: every open order is a chain of item ids from a food source through stations ("egg",
// "eggcooked", "eggcooked+breadL1"); each item in the kitchen is given to the order whose chain it is
// furthest along, and the next tap is the most useful one: serve a matching item, rescue a finished
// item before it burns, move a hand's item to its next station, pick up a finished item, fetch a new
// ingredient, prepare a topping board, or get rid of what no order needs. Before a station tap the
// hand-over rules are played through, so a tap never turns an item into something its order did not
// ask for and never feeds an item to a board that would use it up.
#include <vector>

#include "game/data/GameData.h"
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
  LevelPlayer(engine::Scene& scene, LevelExtaraMission mission, bool probeLocks = false);

  // One look at the level after a frame: collects waiting payments and, when the waiter has nothing
  // left to do, taps the next place. Returns the number of taps made.
  int Step();
  const TutorialFollowing& tutorial() const { return follower_.following(); }

 private:
  LevelExtaraMission mission_;
  WaiterScript* waiter_ = nullptr;
  std::vector<PointScript*> places_;  // every place of the kitchen, seats included
  std::vector<TipScript*> tips_;      // the seats' payment piles
  int binUses_ = 0;
  TutorialFollower follower_;
};
