#include "game/kitchen/SetHelperAnimation.h"

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "game/upgrades/CheckUpdate.h"

namespace {
constexpr double kWalkToBoard = 1;
}

void SetHelperAnimation::Start() { node()->SetActive(cheese && cheese->isAvalable); }

void SetHelperAnimation::WantHelper(const std::string& pos) {
  helperWorkon = pos;
  const engine::Vector3* board = pos == "cheese" ? &cheesePos : pos == "bacon" ? &baconPos : pos == "lattuce" ? &lattucePos : nullptr;
  engine::Tween::KillAll(node());
  if (!board) {
    ismove = false;
    if (sG) sG->SetAnimation(0, kCutting, true);
    return;
  }
  ismove = true;
  engine::Tween::Move(node(), *board, kWalkToBoard).OnComplete([this] {
    ismove = false;
    if (sG) sG->SetAnimation(0, kCutting, true);
  });
}

void SetHelperAnimation::FreeHelper(const std::string& pos) {
  if (pos == helperWorkon && sG) sG->SetAnimation(0, kIdle, true);
}
