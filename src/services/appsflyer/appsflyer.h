#pragma once
// AppsFlyer attribution as the game calls it: consent, initialisation with the developer key and app id,
// start, in-app events, ad revenue, the uninstall-tracking token and the conversion-data callbacks.
#include <string>

#include "services/core/event.h"
#include "services/core/params.h"

namespace services::appsflyer {

struct ConsentData {
  bool isUserSubjectToGDPR;
  bool hasConsentForDataUsage;
  bool hasConsentForAdsPersonalization;
};

// Receives the attribution answers; called on the main thread.
class ConversionDataListener {
 public:
  virtual ~ConversionDataListener() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;  // JSON text
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class MediationNetwork { GoogleAdMob, ApplovinMax };

struct AdRevenueData {
  std::string monetizationNetwork;
  MediationNetwork mediationNetwork;
  std::string currencyIso4217Code;
  double eventRevenue;
};

class AppsFlyer {
 public:
  virtual ~AppsFlyer() = default;

  Event<int> onRequestResponse;  // the HTTP status of the SDK's start request

  virtual void setIsDebug(bool isDebug) = 0;
  virtual void enableTCFDataCollection(bool enabled) = 0;
  virtual void setConsentData(const ConsentData& consent) = 0;
  // The developer key is a secret of the app: the SDK keeps it to itself.
  virtual void initSDK(const std::string& devKey, const std::string& appId, ConversionDataListener* listener) = 0;
  virtual void startSDK() = 0;
  // The ad-revenue module; it logs with the SDK's debug flag.
  virtual void startAdRevenue() = 0;
  virtual void sendEvent(const std::string& name, const TextParams& values) = 0;
  virtual void logAdRevenue(const AdRevenueData& data, const TextParams& additionalParameters) = 0;
  virtual void updateServerUninstallToken(const std::string& token) = 0;
};

}  // namespace services::appsflyer
