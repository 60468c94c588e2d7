#pragma once
// Quillora_AppsFlyer: attribution and ad revenue per impression for AppsFlyer. The component sits beside
// Quillora and keeps itself across scene loads. The developer key and the store app id are the
// services' settings ("appsflyer.dev_key", "appsflyer.app_id"), taken when it wakes unless the scene
// set them; the key is a secret: it is handed to the SDK and never written to a log.
#include <string>

#include "engine/component.h"
#include "game/ads/ServiceCallbacks.h"
#include "game/analytics/FirebaseManager.h"
#include "services/appsflyer/appsflyer.h"

class Quillora_AppsFlyer : public engine::Component,
                           public engine::SingleInstance<Quillora_AppsFlyer>,
                           public services::appsflyer::ConversionDataListener {
 public:
  // The registered component; when there is none, a detached one that is not in the scene (it cannot
  // start AppsFlyer, so it reports revenue nowhere).
  static Quillora_AppsFlyer* Instance();
  // Drops the detached instance, as a new run of the app does.
  static void ResetSession();

  bool AppsFlyerInit_Sent = false;
  std::string AppsFlyerDevKey;
  std::string ItunesID;  // the store app id
  bool ObjAddedToScene = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Starts AppsFlyer once per process; with Firebase available the messaging token becomes the
  // uninstall-tracking token.
  void initAppsFlyer(bool firebaseAvailable);
  void trackMaxRevenue(const services::max::AdInfo& info, FirebaseManager::AdFormats format);
  void trackAdmobRevenue(const services::admob::AdValue& value, FirebaseManager::AdFormats format);
  // An in-app event, as the layer's extra events send them.
  void sendEvent(const std::string& name, const services::TextParams& values);

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

 private:
  bool readyForRevenue() const;
  void logExtraAdView(FirebaseManager::AdFormats format);
  ServiceSubscriptions subscriptions_;
};
