#pragma once
// Passers-by: decorative figures that walk in, stand a while at a free spot and walk out again, to make
// the scene look busy. They take no orders and count for nothing. The handler owns the figures, the
// free spots and the route points, sends a figure in now and then and lets one leave every 3 s at most.
#include <vector>

#include "engine/component.h"

namespace engine {
class Node;
}
class RandomCustmerScript;

class RandomCustmersHandler : public engine::Component {
 public:
  static RandomCustmersHandler* instance();

  std::vector<RandomCustmerScript*> r_Customers;    // at least 15; the first shown is one of 0 to 14
  std::vector<engine::Node*> randomPointsAvalable;  // free spots, each named with a whole number
  engine::Node* startPoint = nullptr;
  engine::Node* endPoint = nullptr;
  engine::Node* inPoint = nullptr;
  engine::Node* outPoint = nullptr;
  bool isOutPointAvalable = true;
  int currentCustmerNo = 0;

  // Takes a free spot chosen at random out of the list; nullptr when none is free.
  engine::Node* RequestForRandomPoint();
  void LeaveRandomPoint(engine::Node* point);
  // Whether a figure may start leaving now; after a yes the exit stays shut for 3 s.
  bool RequestForOutPoint();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SendNext();
};
