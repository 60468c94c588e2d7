#pragma once
// Game time (scaled by the global time scale; 0 freezes it) and real time, in seconds.
namespace engine {

class Time {
 public:
  static double time();               // game time since start
  static double deltaTime();          // game time of the current frame
  static double unscaledTime();       // real time since start
  static double unscaledDeltaTime();  // real time of the current frame
  static double realtimeSinceStartup() { return unscaledTime(); }
  // The device's time since start: it runs on while the app is paused, as outside services do.
  static double deviceTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
};

}  // namespace engine
