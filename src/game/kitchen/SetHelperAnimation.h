#pragma once
// The assistant cook: walks to the cheese, bacon or lettuce board and cuts while it works.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine
class CheckUpdate;

class SetHelperAnimation : public engine::Component {
 public:
  static constexpr const char* kCutting = "cutting with knif";
  static constexpr const char* kIdle = "idle";

  engine::SkeletonAnimation* sG = nullptr;
  engine::Vector3 cheesePos, baconPos, lattucePos;  // scene positions of the boards
  CheckUpdate* cheese = nullptr;                    // the cheese board's upgrade component
  std::string helperWorkon;
  bool ismove = false;

  void WantHelper(const std::string& pos);
  void FreeHelper(const std::string& pos);

  void Start() override;

 private:
  engine::Node* Character() const;
};
