/*
 * Chooses the chef's looping animation from the first two stoves. Each call reads the stations'
 * flags anew, so a station must update its flags before calling.
 */
#include "game/kitchen/SetShafeAnimation.h"

#include "engine/animation.h"
#include "game/kitchen/ItemsProcessingScript.h"

namespace {
constexpr const char* kAlternate = "alternate";
constexpr double kFirstSwitch = 1;
constexpr double kSwitchEvery = 2;
}  // namespace

void SetShafeAnimation::Play(const std::string& name) {
  if (sG) sG->SetAnimation(0, name, true);
}

void SetShafeAnimation::SetAnimation() {
  stoveItem.assign(stove.size(), false);
  for (size_t i = 0; i < stove.size(); ++i)
    stoveItem[i] = stove[i] && stove[i]->isHasItem && !stove[i]->isItemReadyToNextProcess;
  const bool first = !stoveItem.empty() && stoveItem[0];
  const bool second = stoveItem.size() > 1 && stoveItem[1];
  // An alternation left running would soon replace the animation chosen below.
  CancelInvoke(kAlternate);
  if (first && second) {
    anim = kFryStove0;
    // The callback switches before it plays, so kFryStove1 comes first at 1 s, then kFryStove0 at
    // 3 s; until then the previous animation goes on.
    InvokeRepeating(
        kAlternate,
        [this] {
          anim = anim == kFryStove1 ? kFryStove0 : kFryStove1;
          Play(anim);
        },
        kFirstSwitch, kSwitchEvery);
  } else if (first) {
    Play(kFryStove0);
  } else if (second) {
    Play(kFryStove1);
  } else {
    Play(kIdle);
  }
}
