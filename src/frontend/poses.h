#pragma once
// Turns the name of the animation a character plays into a pose: a mood badge and raised hands baked
// into its picture, and a motion (bob, jump, shake, breathing) applied while drawing.
// Names understood (by the words they contain, case ignored): "walk" (walking bob), "idle"/"idel"
// (breathing), "sad", "angry", "happy" (jumping), "attention" (waving), "fry" (the chef frying),
// "cut" (the assistant cutting), and the waiter's hands: "one_hand_L", "one_hand_R", "two_hand".
#include <string>
#include <string_view>

#include "frontend/surface_art.h"

namespace frontend {

enum class Motion { Still, Breathe, Walk, Shake, Jump, Wave, Work };
enum class Hands { None, Left, Right, Both };

struct Pose {
  Motion motion = Motion::Breathe;
  Hands hands = Hands::None;
  std::string_view badge;  // emoji shown by the head: mood or tool; empty for none
  Rgba tint;               // colour wash of the body (angry red, sad blue)
  // Key that tells two poses' pictures apart in the texture cache.
  std::string key() const;
};

Pose PoseFor(std::string_view animation);

// The motion at a moment, as an offset in fractions of the figure's height (y up), a turn in degrees
// and a scale.
struct PoseOffset {
  float dx = 0, dy = 0;
  float degrees = 0;
  float scaleX = 1, scaleY = 1;
};
PoseOffset MotionAt(Motion motion, double seconds);

}  // namespace frontend
