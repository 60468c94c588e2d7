#pragma once
// The chef at the two stoves: fries at the stove that cooks, alternates between both when both cook.
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class SkeletonAnimation;
}
class ItemsProcessingScript;

class SetShafeAnimation : public engine::Component {
 public:
  static constexpr const char* kFryStove0 = "fry_fry_fry2";
  static constexpr const char* kFryStove1 = "fry_fry_fry";
  static constexpr const char* kIdle = "idel";

  engine::SkeletonAnimation* sG = nullptr;
  std::vector<ItemsProcessingScript*> stove;  // the two stove stations
  std::vector<bool> stoveItem;                // per stove: cooking now
  std::string anim;

  // Called by a stove station on every receive, finish and give-away.
  void SetAnimation();

 private:
  void Play(const std::string& name);
};
