/*
 * Brings the Facebook SDK up shortly after start and reports an activation then and on each return
 * from the background. CustomAnalytics uses the same SDK but drops events until it is initialised.
 */
#include "game/analytics/FacebookManager.h"

#include "engine/log.h"
#include "engine/node.h"
#include "game/ads/AdLayerServices.h"
#include "services/facebook/facebook.h"

namespace {

constexpr const char* kInitOrActivate = "InitOrActivate";

constexpr double kInitDelaySeconds = 0.1;

services::facebook::Facebook* Sdk() {
  return AdLayerServices::Current().facebook;
}

}  // namespace

void FacebookManager::Awake() {
  if (!ClaimOrDestroy(this)) return;
  if (!node()->parent()) node()->DontDestroyOnLoad();
}

void FacebookManager::OnDestroy() {
  Unregister(this);
}

void FacebookManager::Start() {
  Invoke(
      kInitOrActivate, [this] { InitOrActivate(); }, kInitDelaySeconds);
}

void FacebookManager::OnApplicationPause(bool paused) {
  if (!paused) InitOrActivate();
}

void FacebookManager::InitOrActivate() {
  auto* sdk = Sdk();
  if (!sdk) {
    engine::Debug::LogWarning("Failed to Initialize the Facebook SDK");
    return;
  }
  if (sdk->isInitialized()) {
    sdk->activateApp();
    return;
  }
  // The answer can come after this component is gone, so the function captures nothing and looks
  // the SDK up again instead of keeping the pointer.
  sdk->init([] {
    auto* facebook = Sdk();
    if (facebook && facebook->isInitialized())
      facebook->activateApp();
    else
      engine::Debug::Log("Failed to Initialize the Facebook SDK");
  });
}

void CustomAnalytics::LogEvent(const std::string& name) {
  auto* sdk = Sdk();
  if (sdk && sdk->isInitialized()) sdk->logAppEvent(name);
}
