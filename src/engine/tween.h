#pragma once
// Tweens: move, scale, rotate and fade nodes over a duration with easing, loops and a completion call.
// They run in game time unless set to real time, and die with their node.
//
// A sequence can await a tween: `co_await Tween::Scale(piece, {0, 0, 0}, 0.1)` resumes in the frame
// the tween completes (right after its completion call) and yields true; killed, or its node gone, it
// resumes the frame after and yields false, so the sequence leaves the node alone. One sequence awaits
// a tween at a time.
#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/sequence.h"

namespace engine {

class Node;
class Image;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutBounce, InOutSine, OutCubic };
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

struct TweenState;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  // loops: number of plays (1 = once), -1 = forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(double seconds);
  Tween& SetUpdate(bool realtime);
  Tween& OnComplete(std::function<void()> fn);
  // Ends the tween; with `complete` it jumps to the end and runs its completion call.
  void Kill(bool complete = false);
  bool IsActive() const;

  // Generic value tween: `apply` receives the eased value from `from` to `to`.
  static Tween Value(float from, float to, double duration, std::function<void(float)> apply, Node* target = nullptr);
  static Tween Move(Node* node, Vector3 worldTarget, double duration);
  static Tween MoveLocal(Node* node, Vector3 localTarget, double duration);
  static Tween Scale(Node* node, Vector3 target, double duration);
  static Tween Rotate(Node* node, Vector3 eulerTarget, double duration);
  static Tween Fade(Image* image, float alpha, double duration);
  static Tween Fill(Image* image, float fillAmount, double duration);
  // Kills every tween on the node (as target).
  static void KillAll(Node* node, bool complete = false);

  bool await_ready() const noexcept { return !IsActive(); }
  void await_suspend(Sequence::Handle h) const;
  bool await_resume() const noexcept;

 private:
  std::shared_ptr<TweenState> state_;
};

}  // namespace engine
