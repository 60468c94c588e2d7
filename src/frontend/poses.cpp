/*
 * Turns an animation name into a pose by looking for words in it, and a motion with a time into a
 * drawing offset. PoseFor chooses hands and mood independently; MotionAt depends on its arguments
 * alone, so nothing is remembered between frames.
 */
#include "frontend/poses.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace frontend {

namespace {

bool Contains(std::string_view haystack, std::string_view needle) {
  auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
    // The casts matter because tolower is undefined for negative char values other than EOF, which
    // the bytes of non-ASCII text can be.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != haystack.end();
}

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

std::string Pose::key() const {
  // Motion is left out because it is applied while drawing, so poses that differ only in motion
  // share one picture. Both hands with the angry mood give "3|😠|255,190,180".
  return std::to_string(static_cast<int>(hands)) + "|" + std::string(badge) + "|" + std::to_string(tint.r) + "," +
         std::to_string(tint.g) + "," + std::to_string(tint.b);
}

Pose PoseFor(std::string_view animation) {
  Pose pose;
  if (Contains(animation, "two_hand"))
    pose.hands = Hands::Both;
  else if (Contains(animation, "one_hand_L"))
    pose.hands = Hands::Left;
  else if (Contains(animation, "one_hand_R"))
    pose.hands = Hands::Right;

  // A walk keeps the mood it walks in ("walk_angry" leaves red-faced), so the mood shows on the way out.
  const bool walking = Contains(animation, "walk");
  // The first matching word wins, so moods come before the plain walk. A name that matches none,
  // such as an idle one, keeps the default Breathe.
  if (Contains(animation, "angry")) {
    pose.motion = Motion::Shake;
    pose.badge = "😠";
    pose.tint = {255, 190, 180, 255};
  } else if (Contains(animation, "sad")) {
    pose.motion = Motion::Still;
    pose.badge = "😟";
    pose.tint = {200, 215, 255, 255};
  } else if (Contains(animation, "happy")) {
    pose.motion = Motion::Jump;
    pose.badge = "😄";
  } else if (walking) {
    pose.motion = Motion::Walk;
  } else if (Contains(animation, "attention")) {
    pose.motion = Motion::Wave;
    pose.badge = "❗";
  } else if (Contains(animation, "fry")) {
    pose.motion = Motion::Work;
    pose.badge = "🔥";
  } else if (Contains(animation, "cut")) {
    pose.motion = Motion::Work;
    pose.badge = "🔪";
  }
  // "walk_angry" took Shake, the badge and the red tint above; here only its motion is replaced.
  if (walking) pose.motion = Motion::Walk;
  return pose;
}

PoseOffset MotionAt(Motion motion, double seconds) {
  PoseOffset o;
  switch (motion) {
    case Motion::Still:
      break;
    case Motion::Breathe:
      // One breath takes two seconds, between 0.98 and 1.02 of the height.
      o.scaleY = 1.0f + 0.02f * static_cast<float>(std::sin(seconds * kTwoPi * 0.5));
      break;
    case Motion::Walk: {
      const double step = seconds * kTwoPi * 2.0;  // two steps a second
      // The absolute value keeps the bob from sinking below the ground, while the signed sine
      // below leans the figure to either side in turn.
      o.dy = 0.04f * static_cast<float>(std::abs(std::sin(step)));
      o.degrees = 5.0f * static_cast<float>(std::sin(step));
      break;
    }
    case Motion::Shake:
      o.dx = 0.025f * static_cast<float>(std::sin(seconds * kTwoPi * 9));
      break;
    case Motion::Jump:
      o.dy = 0.12f * static_cast<float>(std::abs(std::sin(seconds * kTwoPi * 1.2)));
      break;
    case Motion::Wave:
      o.degrees = 8.0f * static_cast<float>(std::sin(seconds * kTwoPi * 2.5));
      break;
    case Motion::Work:
      o.dy = 0.015f * static_cast<float>(std::sin(seconds * kTwoPi * 4));
      // It uses the same sine as dy, so the figure is widest at the top of its bob.
      o.scaleX = 1.0f + 0.02f * static_cast<float>(std::sin(seconds * kTwoPi * 4));
      break;
  }
  return o;
}

}  // namespace frontend
