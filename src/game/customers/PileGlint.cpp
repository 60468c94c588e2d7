/*
 * Derives the sparkle's size, turn and opacity from game time alone, so no progress is stored
 * between frames.
 */
#include "game/customers/PileGlint.h"

#include <cmath>

#include "engine/node.h"
#include "engine/time.h"
#include "engine/ui.h"

void PileGlint::Update() {
  if (!pile || !sparkle) return SleepUpdates();
  const bool waiting = pile->enabled() && pile->node()->activeInHierarchy();
  // The second test gives the sparkle one last pass after the pile goes, so it is hidden before
  // updates stop.
  if (waiting || sparkle->activeSelf()) Glint(waiting);
  if (!waiting) SleepUpdates();  // until the pile is laid again (TipScript::SetTipImage wakes it)
}

void PileGlint::Glint(bool waiting) {
  if (sparkle->activeSelf() != waiting) sparkle->SetActive(waiting);
  if (!waiting) return;
  const double phase = std::fmod(engine::Time::time(), kPeriod) / kPeriod;  // 0 to 1
  // Half a sine wave: 0.6 s into the loop swell is 1 and the scale 1.2; at both ends the scale is
  // 0.4 and the sparkle invisible.
  const float swell = static_cast<float>(std::sin(phase * 3.14159265358979));
  sparkle->localScale = {0.4f + 0.8f * swell, 0.4f + 0.8f * swell, 1};
  sparkle->localEulerAngles = {0, 0, static_cast<float>(phase * 90)};
  if (auto* image = sparkle->GetComponent<engine::Image>()) image->color = {1, 1, 1, swell};
}
