/*
 * Places the bubble by trying positions in turn: the shifted rest, below the target, above it,
 * then beside it. Each candidate starts from the recorded rest, not from where the last step left
 * the bubble, so shifts do not add up.
 */
#include "game/tutorial/TutorialPopUp.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/node.h"
#include "engine/ui.h"
#include "game/data/GameManager.h"

void TutorialPopUp::Show_TutorialText(const std::string& text) {
  if (TutorialText) TutorialText->text = text;
}

void TutorialPopUp::Start() {
  if (restKnown_) return;
  const int level = GameManager::Instance().CurrentLevel;
  // Lowered before KeepRest records the position; restKnown_ keeps a second Start from lowering it
  // again.
  if (level == 16 || level == 31) node()->localPosition.y -= kLoweredBy;
  KeepRest();
}

void TutorialPopUp::KeepRest() {
  rest_ = node()->position();
  restKnown_ = true;
}

void TutorialPopUp::ShowAwayFrom(engine::Vector3 target, engine::Vector3 shift) {
  if (!restKnown_) Start();  // shown before its first frame
  engine::Node* self = node();
  const float halfW = self->size.x * std::abs(self->localScale.x) / 2;
  const float halfH = self->size.y * std::abs(self->localScale.y) / 2;
  const float screenW = static_cast<float>(engine::Screen::width) / 2;
  const float screenH = static_cast<float>(engine::Screen::height) / 2;
  // Positions count from the screen's centre, so the bubble's centre may go as far as half the
  // screen less half the bubble.
  auto onScreen = [&](engine::Vector3 p) {
    p.x = std::clamp(p.x, -screenW + halfW, screenW - halfW);
    p.y = std::clamp(p.y, -screenH + halfH, screenH - halfH);
    return p;
  };
  // Covers only when both axes are too close. With halfH 100 the vertical limit is 270: a target
  // at y 0 puts the bubble below at -270, which is just clear.
  auto covers = [&](engine::Vector3 p) {
    return std::abs(p.x - target.x) < halfW + kClearance && std::abs(p.y - target.y) < halfH + kClearance;
  };
  engine::Vector3 at = onScreen(rest_ + shift);
  if (covers(at)) {
    // Below the point when there is room, else above it.
    const engine::Vector3 below = onScreen({at.x, target.y - kClearance - halfH, at.z});
    const engine::Vector3 above = onScreen({at.x, target.y + kClearance + halfH, at.z});
    // Clamping can push the lower position back over the target near the screen's bottom edge;
    // then the upper one is taken.
    at = !covers(below) ? below : above;
    if (covers(at)) {  // no room above or below: beside it
      // Goes towards the screen's centre, where there is more room: left of a target in the right
      // half, otherwise right.
      const float side = target.x > 0 ? -1.0f : 1.0f;
      at = onScreen({target.x + side * (kClearance + halfW), at.y, at.z});
    }
  }
  self->SetPosition(at);
  self->SetActive(true);
}
