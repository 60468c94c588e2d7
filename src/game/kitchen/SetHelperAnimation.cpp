/*
 * Moves and animates one helper character shared by several boards. WantHelper remembers the
 * latest board that asked, walks the character there and starts the cutting loop on arrival;
 * FreeHelper brings back the idle loop.
 */
#include "game/kitchen/SetHelperAnimation.h"

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "game/upgrades/CheckUpdate.h"

namespace {
constexpr double kWalkToBoard = 1;
}

// The component sits above the boards so their stations find it; the character is sG's node.
engine::Node* SetHelperAnimation::Character() const {
  return sG ? sG->node() : node();
}

void SetHelperAnimation::Start() {
  Character()->SetActive(cheese && cheese->isAvalable);
}

void SetHelperAnimation::WantHelper(const std::string& pos) {
  helperWorkon = pos;
  const engine::Vector3* board = pos == "cheese"    ? &cheesePos
                                 : pos == "bacon"   ? &baconPos
                                 : pos == "lattuce" ? &lattucePos
                                                    : nullptr;
  // An earlier walk must end first, or it would pull the character towards the old board.
  engine::Tween::KillAll(Character());
  if (!board) {
    ismove = false;
    if (sG) sG->SetAnimation(0, kCutting, true);
    return;
  }
  ismove = true;
  engine::Tween::Move(Character(), *board, kWalkToBoard).OnComplete([this] {
    ismove = false;
    if (sG) sG->SetAnimation(0, kCutting, true);
  });
}

// Only the latest board that asked can free the helper, so one finishing earlier does not
// interrupt the work elsewhere.
void SetHelperAnimation::FreeHelper(const std::string& pos) {
  if (pos == helperWorkon && sG) sG->SetAnimation(0, kIdle, true);
}
