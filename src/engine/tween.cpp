/*
 * Builds tweens as shared state records and moves them along frame by frame. The factories pair a
 * begin function, which reads the start value, with an apply function, which writes the blended
 * one, and add the record to the runtime's list. The Tween handle shares that record, so the
 * setters still reach it afterwards. AdvanceTweens uses up the delay, turns elapsed time into
 * eased progress, calls apply and finally drops the killed records. A finished tween resumes its
 * waiting sequence at once, while Kill puts it in frameWaits.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/node.h"
#include "engine/runtime_state.h"
#include "engine/tween_state.h"
#include "engine/ui.h"

namespace engine {

// Progress is clamped, the result is not: OutBack rises above 1 and InBack dips below 0 on the
// way. At 0.5, InQuad gives 0.25 and OutQuad 0.75.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutSine:
      return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::InBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      return c3 * t * t * t - c1 * t * t;
    }
    // Four parabolas joined end to end; each branch shifts t to the centre of its own arc. At t =
    // 1 the last gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1.
    case Ease::OutBounce: {
      const float n1 = 7.5625f, d1 = 2.75f;
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
      }
      if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
      }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
  }
  return t;
}

Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (state_) {
    // Zero counts as one play. Any negative number repeats without end, because AdvanceTweens
    // compares the count only when loops is 0 or more.
    state_->loops = loops == 0 ? 1 : loops;
    state_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetDelay(double seconds) {
  if (state_) state_->delay = std::max(0.0, seconds);
  return *this;
}
Tween& Tween::SetUpdate(bool realtime) {
  if (state_) state_->realtime = realtime;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (state_) state_->complete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!state_ || state_->killed) return;
  // Set before the callbacks, so a Kill from inside one of them returns at once.
  state_->killed = true;
  if (complete) {
    state_->completed = true;
    // A tween still in its delay has not read its start value, which the Yoyo case below may have
    // to write back.
    if (!state_->begun && state_->begin) state_->begin();
    // Two Yoyo plays go there and back and end at 0; three end at 1.
    state_->apply(state_->loopType == LoopType::Yoyo && state_->loops % 2 == 0 ? 0.0f : 1.0f);
    if (state_->complete) state_->complete();
  }
  State().ReleaseTweenWaiter(*state_);
}

void Tween::await_suspend(Sequence::Handle h) const {
  state_->waitingRoot = h.promise().root;
  state_->waiting = h;
}

bool Tween::await_resume() const noexcept {
  return state_ && state_->completed;
}

bool Tween::IsActive() const {
  return state_ && !state_->killed;
}

namespace {
Tween Start(Node* target, double duration, std::function<void()> begin, std::function<void(float)> apply) {
  auto st = std::make_shared<TweenState>();
  st->target = target;
  st->duration = std::max(0.0, duration);
  st->begin = std::move(begin);
  st->apply = std::move(apply);
  // The list shares ownership, so a tween runs on even when the caller drops the returned handle.
  State().tweens.push_back(st);
  return Tween(st);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
}  // namespace

Tween Tween::Value(float from, float to, double duration, std::function<void(float)> apply, Node* target) {
  return Start(target, duration, nullptr, [from, to, apply = std::move(apply)](float t) { apply(Lerp(from, to, t)); });
}

Tween Tween::Move(Node* node, Vector3 worldTarget, double duration) {
  // Shared because begin writes it and apply, a separate function, reads it. It is filled only
  // once the delay is over, so the tween starts from where the node is by then.
  auto from = std::make_shared<Vector3>();
  return Start(
      node, duration, [=] { *from = node->position(); },
      [=](float t) { node->SetPosition(Vector3::Lerp(*from, worldTarget, t)); });
}

Tween Tween::MoveLocal(Node* node, Vector3 localTarget, double duration) {
  auto from = std::make_shared<Vector3>();
  return Start(
      node, duration, [=] { *from = node->localPosition; },
      [=](float t) { node->localPosition = Vector3::Lerp(*from, localTarget, t); });
}

Tween Tween::Scale(Node* node, Vector3 target, double duration) {
  auto from = std::make_shared<Vector3>();
  return Start(
      node, duration, [=] { *from = node->localScale; },
      [=](float t) { node->localScale = Vector3::Lerp(*from, target, t); });
}

Tween Tween::Rotate(Node* node, Vector3 eulerTarget, double duration) {
  auto from = std::make_shared<Vector3>();
  return Start(
      node, duration, [=] { *from = node->localEulerAngles; },
      [=](float t) { node->localEulerAngles = Vector3::Lerp(*from, eulerTarget, t); });
}

Tween Tween::Fade(Image* image, float alpha, double duration) {
  auto from = std::make_shared<float>();
  return Start(
      image->node(), duration, [=] { *from = image->color.a; },
      [=](float t) { image->color.a = Lerp(*from, alpha, t); });
}

Tween Tween::Fill(Image* image, float fillAmount, double duration) {
  auto from = std::make_shared<float>();
  return Start(
      image->node(), duration, [=] { *from = image->fillAmount; },
      [=](float t) { image->fillAmount = Lerp(*from, fillAmount, t); });
}

void Tween::KillAll(Node* node, bool complete) {
  // Works on a copy, since a completion call may start a tween and grow the list during the loop.
  const auto tweens = State().tweens;
  for (const auto& st : tweens)
    if (st->target == node && !st->killed) Tween(st).Kill(complete);
}

void RuntimeState::ReleaseTweenWaiter(TweenState& tween) {
  // The exchange empties the handle, so the same wait cannot be queued twice.
  if (tween.waiting) frameWaits.push_back({tween.waitingRoot, std::exchange(tween.waiting, {}), {}, frameCount});
}

void RuntimeState::AdvanceTweens() {
  if (tweens.empty()) return;
  // Tweens started during this pass begin next frame. The list owns each state until the erase below
  // (nothing else takes tweens off it), so a plain pointer stays good while callbacks grow the list.
  const size_t count = tweens.size();
  for (size_t i = 0; i < count; ++i) {
    TweenState* st = tweens[i].get();
    if (st->killed) continue;
    double dt = st->realtime ? realDelta : gameDelta;
    if (st->delay > 0) {
      // The part of the frame left after the delay goes into the motion: with 0.02 s of delay and
      // a 0.05 s frame, 0.03 s remain.
      const double used = std::min(st->delay, dt);
      st->delay -= used;
      dt -= used;
      if (st->delay > 0) continue;
    }
    if (!st->begun) {
      st->begun = true;
      if (st->begin) st->begin();
    }
    st->elapsed += dt;
    bool finished = false;
    // Counts each play that has ended and carries the rest over: with duration 1, three loops and
    // 2.5 s elapsed, two plays are done and 0.5 s is left.
    while (st->duration <= 0 || st->elapsed >= st->duration) {
      ++st->loopsDone;
      if (st->loops >= 0 && st->loopsDone >= st->loops) {
        finished = true;
        break;
      }
      // A tween without duration counts one play a frame; subtracting zero would loop here
      // forever.
      if (st->duration <= 0) break;
      st->elapsed -= st->duration;
    }
    // An odd number of finished plays means the way back: a quarter into it, t is 0.75.
    const bool backwards = st->loopType == LoopType::Yoyo && st->loopsDone % 2 == 1;
    float t = finished ? 1.0f : static_cast<float>(st->duration > 0 ? st->elapsed / st->duration : 1.0);
    if (finished && st->loopType == LoopType::Yoyo)
      t = st->loopsDone % 2 == 0 ? 0.0f : 1.0f;
    else if (backwards)
      t = 1 - t;
    st->apply(Evaluate(st->ease, t));
    if (finished) {
      // Both flags go up before the calls below: killed makes a Kill from the completion call do
      // nothing, and completed lets the resumed sequence receive true.
      st->killed = true;
      st->completed = true;
      if (st->complete) st->complete();
      if (st->waiting) ResumeRoot(st->waitingRoot, std::exchange(st->waiting, {}));
    }
  }
  // Removed only after the pass, since erasing inside it would shift the indexes.
  std::erase_if(tweens, [](const std::shared_ptr<TweenState>& st) { return st->killed; });
}

}  // namespace engine
