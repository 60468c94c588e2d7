#pragma once
// One passer-by: from the start point to the entry, to a free spot, where it idles and waves, then,
// once the handler opens the exit, to the exit point and the end point, where it hides until sent again.
// Every leg takes 8 s whatever its length.
#include "engine/component.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

class RandomCustmerScript : public engine::Component {
 public:
  engine::SkeletonAnimation* sG = nullptr;
  engine::Node* myCanves = nullptr;  // drawing layer
  bool isMove = false;
  bool isMoveToRandomPoint = false;
  bool isMoveToEndPoint = false;
  bool isMoveToInOutPoint = false;
  engine::Node* C_Pos = nullptr;  // current target
  engine::Node* myRect = nullptr;
  float dis = 0;  // walking speed, units per second
  bool isIn = false;

  // Starts the walk in from the start point.
  void Show();

  void Awake() override;
  void Update() override;

 private:
  void Target(engine::Node* point);
  void Arrive();
  void StandAtSpot();
  void AskToLeave();
  void Play(const char* animation, bool loop);

  engine::Node* spot_ = nullptr;  // the spot it holds while inside
};
