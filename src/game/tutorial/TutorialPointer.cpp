/*
 * Runs two independent movements: PointAt glides the node, while Bob loops the child picture
 * around its rest position.
 */
#include "game/tutorial/TutorialPointer.h"

#include "engine/node.h"

void TutorialPointer::Start() {
  // Taken only once, because a later reading could catch the picture in mid-bob and shift its
  // rest.
  if (Hand && !restKnown_) {
    handRest_ = Hand->localPosition;
    restKnown_ = true;
  }
}

void TutorialPointer::OnEnable() {
  Start();
  Bob();
}

void TutorialPointer::Bob() {
  if (!Hand) return;
  // Ends the earlier loop and returns to rest, so bobs do not pile up over repeated enables.
  engine::Tween::KillAll(Hand);
  Hand->localPosition = handRest_;
  engine::Tween::MoveLocal(Hand, handRest_ + engine::Vector3{0, kBob, 0}, kBobHalf)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialPointer::PointAt(engine::Vector3 position, float scale) {
  engine::Node* self = node();
  self->localScale = {scale, scale, 1};
  // A glide still running would keep pulling the node towards the old target.
  glide_.Kill();
  if (!self->activeSelf()) {
    self->SetPosition(position);  // a hand that was hidden appears on its target
    self->SetActive(true);
    return;
  }
  glide_ = engine::Tween::Move(self, position, kGlide).SetEase(engine::Ease::OutCubic).OnComplete([self, position] {
    self->SetPosition(position);  // exactly on the point, whatever the easing's rounding
  });
}
