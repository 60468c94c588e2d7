#include "scenes/bot/tap.h"

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/ui.h"

bool TapLikeAPlayer(engine::Button* button) {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!button || !runtime) return false;
  const engine::Vector3 centre = button->node()->position();
  const engine::Vector2 point{centre.x, centre.y};
  if (runtime->HitTest(point) != button) return false;
  return runtime->Tap(point) == button;
}
