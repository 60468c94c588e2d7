#pragma once
// Creates the outside-service stand-ins of this run, points the ad layer at them and pumps them once a
// frame with the device time, so ad, analytics and consent answers arrive on simulated time, also while
// the game is paused beneath a full-screen ad.
// It sits on the ad layer's persistent node, first of its components, so the services exist before the
// layer's own components wake up.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace services {
struct Sandboxes;
}

class ServiceSandboxHost : public engine::Component, public engine::SingleInstance<ServiceSandboxHost> {
 public:
  ServiceSandboxHost();
  ~ServiceSandboxHost() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Settings given on the command line ("admob.fill_rate=0.5"), applied over services.json by every host
  // created afterwards.
  static void SetCommandLineSettings(std::vector<std::string> keyValues);
  static const std::vector<std::string>& commandLineSettings();

  // The stand-ins (settings, ad screen, analytics log). Exists from Awake on.
  services::Sandboxes& sandboxes() { return *sandboxes_; }

 private:
  void coverGameWhileAdShows();

  std::unique_ptr<services::Sandboxes> sandboxes_;
  bool gameCovered_ = false;  // a full-screen ad is up and the game is paused beneath it
};
