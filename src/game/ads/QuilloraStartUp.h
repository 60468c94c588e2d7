#pragma once
// The ad layer's start-up, from the splash until the main menu: the held load of the main-menu scene,
// the consent flow, Firebase initialisation with its 5-second back-up timer, the remote-configuration
// fetch and what its completion applies, and the one request that starts the ad networks (served by the
// open-ad component of the placements document's open-ad network). Every step after consent has a
// fallback, so the game always reaches its main menu. Sits beside Quillora on the persistent node.
#include <memory>
#include <string>

#include "engine/component.h"
#include "game/ads/AdFormatSupport.h"

namespace engine {
struct AsyncOperation;
}
namespace services::firebase {
enum class DependencyStatus;
struct FetchResult;
}  // namespace services::firebase

class QuilloraStartUp : public engine::Component, public engine::SingleInstance<QuilloraStartUp> {
 public:
  static constexpr double kFirebaseBackUpSeconds = 5.0;

  std::shared_ptr<engine::AsyncOperation> SceneSwitchasyncOperation;  // the held main-menu load

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Requests the ad-network start-up; only the first call of the run does, later ones only log.
  void StartOpenAdLogic(const std::string& caller);
  // Lets the held main-menu load activate.
  void setMainmenuScene();
  // Runs when the layer serves its Firebase-initialisation request (consent given).
  void InitializeFirebase();

  // Launch open ads are wanted in this session: ShowOnLaunch and a session at or after
  // LaunchOpenAdSessionNumber.
  static bool shouldShowOpenAdsOnStartUpBasedOnSessionNumber();
  // The launch's session increment (the layer counts the session itself when it starts).
  static void updateSessionNumber();

 private:
  engine::Sequence LoadMainMenuHeld();
  void startConsentFlow();
  void onDependenciesChecked(services::firebase::DependencyStatus status);
  void onFetchDone(const services::firebase::FetchResult& result);
  void applyFetchedValues();
};
