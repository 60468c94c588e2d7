/*
 * Drives the AppsFlyer SDK from a scene component: Awake registers it and fills in the
 * credentials, Start listens for request responses, and initAppsFlyer configures and starts the
 * SDK. The revenue methods send only once that has set AppsFlyerInit_Sent, while sendEvent needs
 * no more than an SDK. The SDK pointer is fetched from the current services at each use instead of
 * being stored. The conversion and attribution callbacks only write to the log.
 */
#include "game/analytics/Quillora_AppsFlyer.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/node.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraLog.h"
#include "services/core/settings.h"
#include "services/firebase/messaging.h"

namespace {

services::appsflyer::AppsFlyer* Sdk() {
  return AdLayerServices::Current().appsflyer;
}

// Holds the fallback object that Instance() builds when no component is registered. Its Awake is
// not run here, so ObjAddedToScene stays false, and both initAppsFlyer and readyForRevenue turn it
// away.
std::unique_ptr<Quillora_AppsFlyer>& Detached() {
  static std::unique_ptr<Quillora_AppsFlyer> detached;
  return detached;
}

}  // namespace

Quillora_AppsFlyer* Quillora_AppsFlyer::Instance() {
  if (auto* found = SingleInstance<Quillora_AppsFlyer>::Instance()) return found;
  auto& detached = Detached();
  if (!detached) detached = std::make_unique<Quillora_AppsFlyer>();
  return detached.get();
}

void Quillora_AppsFlyer::ResetSession() {
  // Destroys the detached object, so a pointer to it from an earlier Instance() call must not be
  // used afterwards. A registered component is not touched.
  Detached().reset();
}

void Quillora_AppsFlyer::Awake() {
  ObjAddedToScene = true;
  Register(this);
  if (!node()->parent()) node()->DontDestroyOnLoad();
  // The credentials come from the run's configuration unless the scene gave its own.
  if (const services::Settings* settings = AdLayerServices::Current().settings) {
    if (AppsFlyerDevKey.empty()) AppsFlyerDevKey = settings->appsflyer.devKey;
    if (ItunesID.empty()) ItunesID = settings->appsflyer.appId;
  }
}

void Quillora_AppsFlyer::OnDestroy() {
  subscriptions_.dropAll();
  Unregister(this);
}

void Quillora_AppsFlyer::Start() {
  auto* sdk = Sdk();
  if (!sdk) return;
  subscriptions_.on(sdk->onRequestResponse, this, [](int status) {
    QuilloraLog("AppsFlyerOnRequestResponse status code " + std::to_string(status));
  });
}

void Quillora_AppsFlyer::initAppsFlyer(bool firebaseAvailable) {
  if (!ObjAddedToScene) {
    QuilloraLog("AppsFlyer Obj is Not Added to Scene.");
    return;
  }
  // The flag is set only at the end of this method, so a call that found no SDK can be repeated
  // later, while one after a completed start does nothing.
  if (AppsFlyerInit_Sent) return;
  auto* sdk = Sdk();
  if (!sdk) {
    QuilloraLog("AppsFlyer is not available.");
    return;
  }
  const Quillora* layer = Quillora::Instance();
  const bool debug = layer && layer->getisTestModeEnabled();
  // Debug mode and the child-directed consent values are set before initSDK and startSDK, so they
  // are in place when the SDK starts. Without a Quillora layer debug is off and no consent data is
  // given.
  sdk->setIsDebug(debug);
  if (layer && layer->isChildDirected) {
    sdk->enableTCFDataCollection(false);
    sdk->setConsentData({true, false, false});
  }
  sdk->initSDK(AppsFlyerDevKey, ItunesID, this);
  sdk->startSDK();
  sdk->startAdRevenue();
  if (auto* messaging = AdLayerServices::Current().messaging; firebaseAvailable && messaging)
    messaging->onTokenReceived([](const std::string& token) {
      // The token may arrive much later, so the callback captures nothing and looks the SDK up
      // again.
      if (auto* appsflyer = Sdk()) appsflyer->updateServerUninstallToken(token);
    });
  AppsFlyerInit_Sent = true;
}

// Also checks that the SDK exists, which is why the tracking methods use Sdk() without a test of
// their own once this returns true.
bool Quillora_AppsFlyer::readyForRevenue() const {
  if (AppsFlyerInit_Sent && ObjAddedToScene && Sdk()) return true;
  QuilloraLog("Either AppsFlyer SDK is not Inited or AppsFlyer Quillora Obj is Not Placed in Scene");
  return false;
}

// Reports full-screen formats only, and only with the layer's extra events switched on. It uses
// Sdk() unchecked, so it must be called after readyForRevenue() has passed.
void Quillora_AppsFlyer::logExtraAdView(FirebaseManager::AdFormats format) {
  using Format = FirebaseManager::AdFormats;
  const Quillora* layer = Quillora::Instance();
  if (!layer || !layer->getLogAFExtraEvents() || format == Format::Banner || format == Format::MedRect) return;
  Sdk()->sendEvent("af_ad_view", {{"ad_type", std::string(FirebaseManager::Name(format))}});
}

void Quillora_AppsFlyer::trackMaxRevenue(const services::max::AdInfo& info, FirebaseManager::AdFormats format) {
  if (!readyForRevenue()) return;
  Sdk()->logAdRevenue({info.networkName, services::appsflyer::MediationNetwork::ApplovinMax, "USD", info.revenue},
                      {{"ad_unit", info.adUnitIdentifier}, {"ad_type", info.adFormat}});
  QuilloraLog("MMP Request Data Log Successful for Max Impression Data");
  logExtraAdView(format);
}

void Quillora_AppsFlyer::trackAdmobRevenue(const services::admob::AdValue& value, FirebaseManager::AdFormats format) {
  if (!readyForRevenue()) return;
  // Micro-units become currency units before the call: 2500 micro-units are reported as about
  // 0.0025, in the ad's own currency, whereas trackMaxRevenue reports USD.
  Sdk()->logAdRevenue({"Admob", services::appsflyer::MediationNetwork::GoogleAdMob, value.currencyCode,
                       static_cast<double>(AdmobPaidValue(value))},
                      {{"ad_type", std::string(FirebaseManager::Name(format))}});
  QuilloraLog("MMP Request Data Log Successful for Max Impression Data");
  logExtraAdView(format);
}

void Quillora_AppsFlyer::sendEvent(const std::string& name, const services::TextParams& values) {
  if (auto* sdk = Sdk()) sdk->sendEvent(name, values);
}

void Quillora_AppsFlyer::onConversionDataSuccess(const std::string& conversionData) {
  engine::Debug::Log("AppsFlyer: onConversionDataSuccess " + conversionData);
  const nlohmann::json data = engine::json::ParseOutside(conversionData);
  // Unreadable text and valid JSON of another kind, such as an array, both stop here; the raw text
  // is already in the log.
  if (data.is_discarded() || !data.is_object()) {
    engine::Debug::LogWarning("AppsFlyer: the conversion data is not a JSON object");
    return;
  }
  // dump() writes each value as JSON, so a text keeps its quotes and a nested object stays on one
  // line.
  for (const auto& [key, value] : data.items())
    engine::Debug::Log("AppsFlyer: attribute " + key + " = " + value.dump());
}

void Quillora_AppsFlyer::onConversionDataFail(const std::string& error) {
  engine::Debug::Log("AppsFlyer: onConversionDataFail " + error);
}

void Quillora_AppsFlyer::onAppOpenAttribution(const std::string& attributionData) {
  engine::Debug::Log("AppsFlyer: onAppOpenAttribution " + attributionData);
}

void Quillora_AppsFlyer::onAppOpenAttributionFailure(const std::string& error) {
  engine::Debug::Log("AppsFlyer: onAppOpenAttributionFailure " + error);
}
