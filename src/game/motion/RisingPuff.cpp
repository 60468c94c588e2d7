/*
 * Each frame derives the puff's offset, scale and alpha from the time since OnEnable, so no
 * progress is stored.
 */
#include "game/motion/RisingPuff.h"

#include <cmath>

#include "engine/node.h"
#include "engine/time.h"
#include "engine/ui.h"

void RisingPuff::OnEnable() {
  shownAt_ = engine::Time::time();
}

void RisingPuff::Update() {
  if (seconds <= 0) return;
  // At 1.5 s with 1.2 s puffs, 0.3 s remain, so the share is 0.25.
  const auto share = static_cast<float>(std::fmod(engine::Time::time() - shownAt_, seconds) / seconds);
  engine::Node* puff = node();
  puff->drawOffset = {0, rise * share, 0};
  const float size = 0.85f + 0.35f * share;
  puff->localScale = {size, size, 1};
  if (!image_) image_ = puff->GetComponent<engine::Image>();
  if (image_) image_->color.a = 1 - 0.65f * share;
}
