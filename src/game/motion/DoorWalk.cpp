/*
 * Update checks whether the figure's script has a walk under way. On a new parent, Follow fixes
 * the start, the seat and the Way once; then each frame it turns the real distance left into a
 * share and offsets the drawing to that point of the Way. When the walk stops, Update clears the
 * offset, notes whether a seat was reached and sleeps.
 */
#include "game/motion/DoorWalk.h"

#include <cmath>
#include <vector>

#include "engine/node.h"
#include "game/customers/CustmersScript.h"

namespace {

float Length(engine::Vector3 v) {
  return engine::Vector3::Distance(v, {});
}

}  // namespace

// Members initialise in declaration order, so first, door and last must stay declared ahead of the
// lengths computed from them.
DoorWalk::Way::Way(const Doorway& way, engine::Vector3 seat, bool leaving)
    // Walking in: outside, the door, the seat; walking out the same way back.
    : first(leaving ? seat : way.outside),
      door(way.at),
      last(leaving ? way.outside : seat),
      toDoor(engine::Vector3::Distance(first, door)),
      fromDoor(engine::Vector3::Distance(door, last)) {}

engine::Vector3 DoorWalk::Way::At(float share) const {
  const float a = toDoor, b = fromDoor;
  if (a + b <= 0) return last;
  // With legs of 300 and 100, share 0.5 is 200 along, two thirds of the way to the door; share 0.9
  // is 360, or 0.6 of the second leg.
  const float along = std::fmin(std::fmax(share, 0.0f), 1.0f) * (a + b);
  if (along <= a) return a > 0 ? engine::Vector3::Lerp(first, door, along / a) : door;
  return b > 0 ? engine::Vector3::Lerp(door, last, (along - a) / b) : last;
}

const DoorWalk::Doorway* DoorWalk::NearestDoor(const std::vector<Doorway>& doors, engine::Vector3 outside,
                                               engine::Vector3 seat) {
  const Doorway* best = nullptr;
  float bestOut = 0, bestSeat = 0;
  for (const Doorway& door : doors) {
    const float out = engine::Vector3::Distance(door.outside, outside), in = engine::Vector3::Distance(door.at, seat);
    // Outside points within 1 unit of each other count as equally near, and the seat then decides.
    if (!best || out < bestOut - 1 || (std::fabs(out - bestOut) <= 1 && in < bestSeat)) {
      best = &door;
      bestOut = out;
      bestSeat = in;
    }
  }
  return best;
}

const CustmersScript* DoorWalk::FindScript() {
  script_ = node()->GetComponent<CustmersScript>();
  return script_;
}

void DoorWalk::Update() {
  const CustmersScript* script = script_ ? script_ : FindScript();
  engine::Node* figure = node();
  const engine::Node* parent = figure->parent();
  if (!script || !script->isMoveStart || !parent || doors.empty()) {
    // Must run before walkParent_ is cleared: a parent still set means a walk has just ended.
    if (walkParent_ && !leaving_) seated_ = true;
    walkParent_ = nullptr;
    figure->drawOffset = {};
    if (script) SleepUpdates();  // until the figure's next walk starts (CustmersScript wakes it)
    return;
  }
  Follow(*script, figure, parent);
}

void DoorWalk::Follow(const CustmersScript& script, engine::Node* figure, const engine::Node* parent) {
  if (parent != walkParent_) {  // a new walk: in from the start point to a seat, or back out
    walkParent_ = parent;
    leaving_ = script.isOrderComplete;
    // Where the walk began: play has already taken this frame's step when the walk is first seen.
    const engine::Vector3 end = parent->position();
    engine::Vector3 start = figure->position();
    if (!leaving_ && script.StartPosition) start = script.StartPosition->position();
    // The seat remembered from the walk in is the exact start of the walk out.
    if (leaving_ && seated_) start = seat_;
    seated_ = false;
    seat_ = leaving_ ? start : end;
    walkLength_ = engine::Vector3::Distance(start, end);
    // NearestDoor cannot return null here, because Update has already turned away an empty door
    // list.
    way_ = Way(*NearestDoor(doors, leaving_ ? end : start, seat_), seat_, leaving_);
  }
  // The figure's local position is what remains to its new parent: 100 left of 400 gives 0.75. A
  // walk of no length counts as arrived.
  const float share = walkLength_ > 0 ? 1 - Length(figure->localPosition) / walkLength_ : 1;
  figure->drawOffset = way_.At(share) - figure->position();
}
