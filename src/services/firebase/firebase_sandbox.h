#pragma once
// The four Firebase stand-ins together, as the game reaches Firebase.
#include "services/firebase/analytics_sandbox.h"
#include "services/firebase/app_sandbox.h"
#include "services/firebase/messaging_sandbox.h"
#include "services/firebase/remote_config_sandbox.h"

namespace services::firebase {

struct FirebaseSandbox {
  explicit FirebaseSandbox(ServiceHub& hub) : app(hub), analytics(hub), remoteConfig(hub), messaging(hub) {}
  AppSandbox app;
  AnalyticsSandbox analytics;
  RemoteConfigSandbox remoteConfig;
  MessagingSandbox messaging;
};

}  // namespace services::firebase
