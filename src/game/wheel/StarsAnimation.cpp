/*
 * Finds the pictures among its node's children and schedules for each an endless fade and pulse,
 * staggered by a running sum of random gaps.
 */
#include "game/wheel/StarsAnimation.h"

#include <random>
#include <string>

#include "engine/node.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace {

constexpr const char* kTwinkle = "Twinkle";

}  // namespace

void StarsAnimation::Start() {
  Anim.clear();
  startDelays.clear();
  for (int i = 0; i < node()->childCount(); ++i)
    if (auto* image = node()->GetChild(i)->GetComponent<engine::Image>()) Anim.push_back(image);
  // A stream of its own: a decoration opened or not never shifts the game's seeded random numbers.
  std::minstd_rand generator(static_cast<unsigned>(id()));
  std::uniform_real_distribution<float> spread(0.0f, 1.0f);
  // The gaps add up: with min 0.1, max 0.5 and draws of 0.5 and 0, three stars start at 0, 0.3 and
  // 0.4 seconds.
  double delay = 0;
  for (size_t i = 0; i < Anim.size(); ++i) {
    if (i > 0) delay += min + (max - min) * spread(generator);
    startDelays.push_back(delay);
    engine::Image* star = Anim[i];
    Invoke(
        kTwinkle + std::to_string(i), [this, star] { Twinkle(star); }, delay);
  }
}

void StarsAnimation::Twinkle(engine::Image* star) {
  engine::Node* n = star->node();
  engine::Tween::Fade(star, 0.25f, kTwinkleSeconds).SetLoops(-1, engine::LoopType::Yoyo);
  // Measured from the scale at the time of the call, so a second call on a growing star would
  // enlarge it further.
  const engine::Vector3 big = n->localScale * 1.3f;
  engine::Tween::Scale(n, big, kTwinkleSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}
