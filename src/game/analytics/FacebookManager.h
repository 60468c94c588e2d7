#pragma once
// FacebookManager: starts the Facebook SDK for the game's app events and marks the app activated, at
// start and each time the app comes back from the background. It keeps itself across scene loads.
#include <string>

#include "engine/component.h"

class FacebookManager : public engine::Component, public engine::SingleInstance<FacebookManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  // Initialises the SDK, or marks the app activated when it already is initialised.
  void InitOrActivate();
};

// The game's plain app events, sent to Facebook.
struct CustomAnalytics {
  // Sends an app event with this name (no value, no parameters) when the Facebook SDK is initialised;
  // does nothing otherwise.
  static void LogEvent(const std::string& name);
};
