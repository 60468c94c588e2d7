/*
 * Runs an endless back-and-forth scale tween while the node is enabled. Disabling restores the
 * starting scale, since the next OnEnable would otherwise begin from a half-grown one.
 */
#include "game/kitchen/scaleScript.h"

#include "engine/node.h"

namespace {
constexpr float kGrow = 0.1f;
constexpr double kHalfPulse = 0.5;
}  // namespace

void scaleScript::OnEnable() {
  startscale = node()->localScale;
  endScale = startscale + engine::Vector3{kGrow, kGrow, kGrow};
  pulse_ = engine::Tween::Scale(node(), endScale, kHalfPulse).SetLoops(-1, engine::LoopType::Yoyo);
}

void scaleScript::OnDisable() {
  pulse_.Kill();
  node()->localScale = startscale;
}
