#pragma once
// What a locked restaurant asks for: "<total stars>/<stars needed>", then, with the stars in hand,
// "Win level <N>" for the last level of the restaurant before it; hidden once the restaurant is open.
#include "engine/component.h"

namespace engine {
class Label;
}

class UnlockCafeText : public engine::Component {
 public:
  engine::Label* ReqStars = nullptr;
  int CafeNo = 0;  // restaurant record index

  void Start() override;

 private:
  void ShowRequirement();
};
