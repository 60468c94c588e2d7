#include "scenes/bot/tutorial_follower.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/waiter/PointScript.h"

namespace {

constexpr const char* kHand = "Canvas/Tutorial/TutorialHand";
constexpr const char* kBubbleText = "Canvas/Tutorial/TutorialBubble/Text";
const std::string kNoWords;  // while the bubble is hidden

}  // namespace

TutorialFollower::TutorialFollower(engine::Scene& scene, std::vector<PointScript*> places, bool probeLocks)
    : probeLocks_(probeLocks),
      hand_(scene.Find(kHand)),
      bubbleText_(scene.Find(kBubbleText)),
      places_(std::move(places)) {}

bool TutorialFollower::Step(int& taps) {
  if (!hand_ || !hand_->activeInHierarchy()) {
    lastKnown_ = false;
    tappedStep_.clear();
    return false;
  }
  following_.shown = true;
  const engine::Vector3 at = hand_->position();
  const bool resting = lastKnown_ && at.x == last_.x && at.y == last_.y;
  last_ = at;
  lastKnown_ = true;
  if (!resting) return true;  // a player waits for the hand to stop before tapping
  const auto* label = bubbleText_ ? bubbleText_->GetComponent<engine::Label>() : nullptr;
  const bool bubbleShown = bubbleText_ && bubbleText_->activeInHierarchy();
  const std::string& step = StepOf(at, label && bubbleShown ? label->text : kNoWords);
  if (step == tappedStep_) return true;
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!runtime) return true;
  engine::Button* target = runtime->HitTest({at.x, at.y});
  if (!target) return true;  // nothing takes a tap there yet: look again next frame
  // Tried before the target: its tap may end the tutorial and give every button back.
  if (probeLocks_) ProbeLocks(target);
  if (runtime->Tap({at.x, at.y}) != target) return true;
  ++taps;
  ++following_.steps;
  tappedStep_ = step;
  return true;
}

const std::string& TutorialFollower::StepOf(engine::Vector3 at, const std::string& words) {
  // The hand rests on one step for many frames: the text is written again only when the step changes
  // (the place compared bit for bit, so the text is always what it would be written as).
  const bool same = std::bit_cast<uint32_t>(at.x) == std::bit_cast<uint32_t>(step_.at.x) &&
                    std::bit_cast<uint32_t>(at.y) == std::bit_cast<uint32_t>(step_.at.y) && words == step_.words;
  if (!same || step_.text.empty()) {
    step_.at = at;
    step_.words = words;
    step_.text = std::to_string(at.x) + "," + std::to_string(at.y) + ":" + words;
  }
  return step_.text;
}

void TutorialFollower::ProbeLocks(const engine::Button* target) {
  engine::Runtime* runtime = engine::Runtime::Current();
  for (PointScript* place : places_) {
    const auto* button = place->node()->GetComponent<engine::Button>();
    if (!button || button == target || !place->node()->activeInHierarchy() || !button->enabled()) continue;
    const engine::Vector3 centre = place->node()->position();
    if (runtime->HitTest({centre.x, centre.y}) == target) continue;  // that spot is the target's
    if (runtime->Tap({centre.x, centre.y}))
      ++following_.accepted;
    else
      ++following_.refused;
  }
}
