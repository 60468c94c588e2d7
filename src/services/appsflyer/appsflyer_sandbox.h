#pragma once
// The AppsFlyer stand-in. Started, it answers one latency later with status 200 and an organic
// attribution (offline: a conversion-data failure). Events and ad revenue sent before the start (or
// before startAdRevenue) are dropped with a warning; the others go to the analytics log as service
// "appsflyer", ad revenue as "af_ad_revenue". The developer key never reaches a log or a file.
#include <optional>

#include "services/appsflyer/appsflyer.h"
#include "services/core/hub.h"

namespace services::appsflyer {

class AppsFlyerSandbox final : public AppsFlyer {
 public:
  static constexpr const char* kService = "appsflyer";

  explicit AppsFlyerSandbox(ServiceHub& hub);

  void setIsDebug(bool isDebug) override { debug_ = isDebug; }
  void enableTCFDataCollection(bool enabled) override { tcfDataCollection_ = enabled; }
  void setConsentData(const ConsentData& consent) override { consent_ = consent; }
  void initSDK(const std::string& devKey, const std::string& appId, ConversionDataListener* listener) override;
  void startSDK() override;
  void startAdRevenue() override { adRevenueStarted_ = true; }
  void sendEvent(const std::string& name, const TextParams& values) override;
  void logAdRevenue(const AdRevenueData& data, const TextParams& additionalParameters) override;
  void updateServerUninstallToken(const std::string& token) override { uninstallToken_ = token; }

  bool isDebug() const { return debug_; }
  bool tcfDataCollection() const { return tcfDataCollection_; }
  const std::optional<ConsentData>& consentData() const { return consent_; }
  const std::string& appId() const { return appId_; }
  bool started() const { return started_; }
  const std::string& uninstallToken() const { return uninstallToken_; }

 private:
  ServiceHub& hub_;
  Random random_;
  std::string devKey_;
  std::string appId_;
  ConversionDataListener* listener_ = nullptr;
  bool debug_ = false;
  bool tcfDataCollection_ = true;
  std::optional<ConsentData> consent_;
  bool started_ = false;
  bool adRevenueStarted_ = false;
  std::string uninstallToken_;
};

}  // namespace services::appsflyer
