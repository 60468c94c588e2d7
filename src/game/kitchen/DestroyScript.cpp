#include "game/kitchen/DestroyScript.h"

#include "engine/node.h"

void DestroyScript::OnEnable() {
  CancelInvoke("hide");  // shown again before it hid: the 4 s start over
  Invoke(
      "hide", [this] { node()->SetActive(false); }, kLifetime);
}
