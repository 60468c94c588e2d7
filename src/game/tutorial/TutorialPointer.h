#pragma once
// The tutorial's pointing hand. The node stands on the point it shows (what a player taps); it glides
// there from where it was, and its "Hand" child, the picture, bobs towards it so the eye finds it.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween.h"

class TutorialPointer : public engine::Component {
 public:
  static constexpr double kGlide = 0.35;   // seconds to move to a new target
  static constexpr float kBob = 24;        // units the picture bobs
  static constexpr double kBobHalf = 0.4;  // seconds of one way of the bob

  engine::Node* Hand = nullptr;  // the picture, a child; its rest position is its fingertip's offset

  // Shows the hand at `position` (a scene position) at `scale`.
  void PointAt(engine::Vector3 position, float scale);
  void Start() override;
  void OnEnable() override;

 private:
  void Bob();
  engine::Vector3 handRest_{};
  bool restKnown_ = false;
  engine::Tween glide_;
};
