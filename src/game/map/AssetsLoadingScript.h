#pragma once
// The loading scene: starts the ad layer when nothing has started it yet, shows a tip and loads
// "MapScene" behind its progress bar. A second StartLoading while the load runs (the consent step asks
// once more) is ignored, so the map is entered once.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"

namespace engine {
class Image;
class Label;
struct AsyncOperation;
}  // namespace engine

class AssetsLoadingScript : public engine::Component {
 public:
  static constexpr double kTipSeconds = 2;

  std::vector<std::string> Instructions;  // tip texts
  engine::Label* ShowText = nullptr;
  engine::Image* FillBar = nullptr;

  void StartLoading();

  void Awake() override;
  void Update() override;

 private:
  engine::Sequence LoadMap();

  int i = 0;  // tip shown
  std::shared_ptr<engine::AsyncOperation> async;
  bool loading_ = false;
};
