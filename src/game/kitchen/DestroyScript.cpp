#include "game/kitchen/DestroyScript.h"

#include "engine/node.h"

namespace {
constexpr const char* kHide = "hide";
}  // namespace

void DestroyScript::OnEnable() {
  CancelInvoke(kHide);  // shown again before it hid: the 4 s start over
  Invoke(
      kHide, [this] { node()->SetActive(false); }, kLifetime);
}
