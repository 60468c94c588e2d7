#include "game/customers/RandomCustmerScript.h"

#include <string>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/time.h"
#include "game/customers/RandomCustmersHandler.h"

namespace {
constexpr const char* kAttentionCall = "Attention";
constexpr const char* kIdleCall = "Idle";
constexpr const char* kAskToLeave = "AskToLeave";

constexpr float kLegSpeed = 0.125f;  // of the leg's length per second: every leg takes 8 s
constexpr const char* kWalk = "walk_01_01_01_01";
constexpr const char* kIdle = "idel_02";
constexpr const char* kAttention = "attention_06";
constexpr double kAttentionEvery = 3, kAttentionLength = 2;
constexpr double kAskEvery = 3;
constexpr int kOutsideOrder = 1;
constexpr int kSpotOrderOffset = 4;

bool SameWholeXY(engine::Vector3 a, engine::Vector3 b) {
  return static_cast<int>(a.x) == static_cast<int>(b.x) && static_cast<int>(a.y) == static_cast<int>(b.y);
}
}  // namespace

void RandomCustmerScript::Awake() {
  if (!myRect) myRect = node();
  if (!myCanves) myCanves = node();
  myCanves->overrideSorting = true;
}

void RandomCustmerScript::Play(const char* animation, bool loop) {
  if (sG) sG->SetAnimation(0, animation, loop);
}

void RandomCustmerScript::Target(engine::Node* point) {
  C_Pos = point;
  dis = point ? engine::Vector3::Distance(myRect->position(), point->position()) * kLegSpeed : 0;
}

void RandomCustmerScript::Show() {
  RandomCustmersHandler* handler = RandomCustmersHandler::instance();
  if (!handler || !handler->startPoint || !handler->inPoint) return;
  Awake();  // a figure may be sent before its node was ever active
  node()->SetActive(true);
  CancelInvoke();
  myRect->SetPosition(handler->startPoint->position());
  myRect->localEulerAngles.y = 180;  // faces back, walking in
  Play(kWalk, true);
  isIn = false;
  isMoveToRandomPoint = isMoveToEndPoint = false;
  isMoveToInOutPoint = true;
  Target(handler->inPoint);
  myCanves->sortingOrder = kOutsideOrder;
  isMove = true;
  WakeUpdates();
}

// A figure that stands or has gone sleeps until it is sent walking (Show, AskToLeave).
void RandomCustmerScript::Update() {
  if (!isMove || !C_Pos) return SleepUpdates();
  // The step first: no call then stands between working out the space and using it.
  const float step = dis * static_cast<float>(engine::Time::deltaTime());
  // The points and the figure usually share a parent: its place in the world is then worked out once.
  const engine::Node::Space space = myRect->parentSpace();
  const engine::Vector3 target =
      C_Pos->parent() == myRect->parent() ? space.ToWorld(C_Pos->localPosition) : C_Pos->position();
  const engine::Vector3 next = engine::Vector3::MoveTowards(space.ToWorld(myRect->localPosition), target, step);
  const engine::Vector3 local = space.ToLocal(next);
  myRect->localPosition = local;
  if (SameWholeXY(space.ToWorld(local), target)) Arrive();
}

void RandomCustmerScript::Arrive() {
  RandomCustmersHandler* handler = RandomCustmersHandler::instance();
  if (isMoveToRandomPoint) {
    isMoveToRandomPoint = false;
    StandAtSpot();
  } else if (isMoveToInOutPoint) {
    isMoveToInOutPoint = false;
    spot_ = isIn || !handler ? nullptr : handler->RequestForRandomPoint();
    if (spot_) {
      Target(spot_);
      isIn = true;
      isMoveToRandomPoint = true;
      myCanves->sortingOrder = std::stoi(spot_->name()) + kSpotOrderOffset;
    } else {
      // Back from a spot, or no spot free: on to the end.
      Target(handler ? handler->endPoint : nullptr);
      isIn = false;
      isMoveToEndPoint = true;
      myCanves->sortingOrder = kOutsideOrder;
    }
  } else if (isMoveToEndPoint) {
    isMoveToEndPoint = false;
    isMove = false;
    node()->SetActive(false);
  }
}

void RandomCustmerScript::StandAtSpot() {
  myRect->localEulerAngles.y = engine::Random::Range(0, 2) == 0 ? 180.0f : 0.0f;
  isMove = false;
  Play(kIdle, true);
  InvokeRepeating(
      kAttentionCall,
      [this] {
        Play(kAttention, false);
        Invoke(
            kIdleCall, [this] { Play(kIdle, true); }, kAttentionLength);
      },
      kAttentionEvery, kAttentionEvery);
  InvokeRepeating(
      kAskToLeave, [this] { AskToLeave(); }, engine::Random::Range(4, 8), kAskEvery);
}

void RandomCustmerScript::AskToLeave() {
  RandomCustmersHandler* handler = RandomCustmersHandler::instance();
  if (!handler || !handler->RequestForOutPoint()) return;
  CancelInvoke();
  handler->LeaveRandomPoint(spot_);
  spot_ = nullptr;
  Target(handler->outPoint);
  myRect->localEulerAngles.y = 0;  // faces forward, walking out
  Play(kWalk, true);
  isMoveToInOutPoint = true;
  isMove = true;
  WakeUpdates();
}
