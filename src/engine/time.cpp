/*
 * Reads and sets the clocks kept in the shared runtime state, holding none of its own, so a new
 * value shows at the next call.
 */
#include "engine/time.h"

#include <algorithm>

#include "engine/runtime_state.h"

namespace engine {

double Time::time() {
  return State().gameTime;
}
double Time::deltaTime() {
  return State().gameDelta;
}
double Time::unscaledTime() {
  return State().realTime;
}
double Time::deviceTime() {
  return State().deviceTime;
}
double Time::unscaledDeltaTime() {
  return State().realDelta;
}
float Time::timeScale() {
  return State().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale becomes 0, so it freezes game time instead of turning it back.
  State().timeScale = std::max(0.0f, scale);
}
long Time::frameCount() {
  return State().frameCount;
}

}  // namespace engine
