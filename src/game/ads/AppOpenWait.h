#pragma once
// AppOpenWait: the loading strip shown while the launch open ad may come. Every scaled second it adds a
// quarter to the fill; after the fifth step (5 seconds) it hides the panel.
#include "engine/component.h"

namespace engine {
class Node;
class Image;
}  // namespace engine

class AppOpenWait : public engine::Component {
 public:
  static constexpr int kSteps = 5;
  static constexpr float kFillStep = 0.25f;

  engine::Node* LoadingPanal = nullptr;
  engine::Image* FillBar = nullptr;

  void Start() override;

 private:
  void Step();
  int steps_ = 0;
};
