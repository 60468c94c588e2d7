#pragma once
// The star requirement on a locked restaurant: "<total stars>/<stars needed>", hidden once reached.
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
