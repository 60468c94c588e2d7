#pragma once
// How the autoplay bot follows a tutorial: while the pointing hand shows, it taps where the hand points,
// once per step (a step is what the player sees: the hand's place and the bubble's words), after the
// hand has come to rest there; its own plan waits meanwhile. Asked to probe the locks, it also taps every
// other place of the kitchen once per step and counts whether the game refused those taps.
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Button;
class Node;
class Scene;
}  // namespace engine
class PointScript;

struct TutorialFollowing {
  int steps = 0;       // steps followed (taps where the hand pointed)
  int refused = 0;     // probe taps the locks refused
  int accepted = 0;    // probe taps that went through: a hole in the locks
  bool shown = false;  // the hand was seen at all
};

class TutorialFollower {
 public:
  // `places`: every place of the kitchen, for the probe taps.
  TutorialFollower(engine::Scene& scene, std::vector<PointScript*> places, bool probeLocks);

  // One look after a frame. True while the hand shows: the caller's own plan must wait. Adds the taps
  // made to `taps`.
  bool Step(int& taps);
  const TutorialFollowing& following() const { return following_; }

 private:
  void ProbeLocks(const engine::Button* target);
  // The step seen with the hand at `at` and the bubble's `words`, as text.
  const std::string& StepOf(engine::Vector3 at, const std::string& words);

  bool probeLocks_;
  engine::Node* hand_ = nullptr;
  engine::Node* bubbleText_ = nullptr;
  std::vector<PointScript*> places_;
  engine::Vector3 last_{};  // where the hand stood after the previous frame
  bool lastKnown_ = false;
  std::string tappedStep_;  // the step already tapped
  struct {
    engine::Vector3 at;
    std::string words, text;
  } step_;  // the step last written as text
  TutorialFollowing following_;
};
