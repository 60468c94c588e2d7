/*
 * Simulates attribution: startSDK() schedules one delayed answer to the listener, while events and
 * ad revenue go straight into the hub's analytics record. The calls depend on order: initSDK()
 * with a non-empty key, then startSDK(), then events; ad revenue needs its own module started as
 * well. Calls made too early are logged and dropped, not kept for later.
 */
#include "services/appsflyer/appsflyer_sandbox.h"

namespace services::appsflyer {

namespace {

constexpr const char* kOrganicInstall = R"({"af_status":"Organic","af_message":"organic install"})";

const char* mediationName(MediationNetwork network) {
  return network == MediationNetwork::GoogleAdMob ? "googleadmob" : "applovinmax";
}

}  // namespace

AppsFlyerSandbox::AppsFlyerSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("appsflyer")) {}

void AppsFlyerSandbox::initSDK(const std::string& devKey, const std::string& appId, ConversionDataListener* listener) {
  devKey_ = devKey;
  appId_ = appId;
  listener_ = listener;
}

void AppsFlyerSandbox::startSDK() {
  const auto& latency = hub_.settings().appsflyer.latency;
  // Drawn before the checks, so a call that is turned away still takes a value from the random
  // stream.
  const double delay = random_.uniform(latency.min, latency.max);
  if (devKey_.empty()) {
    hub_.log(LogLevel::Warning, "AppsFlyer sandbox: startSDK() without initSDK() and a developer key; not started");
    return;
  }
  if (started_) return;
  // Set at once, so events are accepted before the answer arrives, and a repeated call schedules
  // no second answer.
  started_ = true;
  // Captured at the call: a connection that changes during the delay does not alter the answer.
  const bool offline = hub_.offline();
  hub_.after(delay, Delivery::MainThread, [this, offline] {
    if (offline) {
      if (listener_) listener_->onConversionDataFail("No network connection");
      return;
    }
    onRequestResponse.raise(200);
    if (listener_) listener_->onConversionDataSuccess(kOrganicInstall);
  });
}

void AppsFlyerSandbox::sendEvent(const std::string& name, const TextParams& values) {
  if (!started_) {
    hub_.log(LogLevel::Warning, "AppsFlyer sandbox: event \"" + name + "\" before startSDK(); dropped");
    return;
  }
  hub_.analytics().record(kService, name, toParams(values), hub_.now());
}

void AppsFlyerSandbox::logAdRevenue(const AdRevenueData& data, const TextParams& additionalParameters) {
  if (!started_ || !adRevenueStarted_) {
    hub_.log(LogLevel::Warning, "AppsFlyer sandbox: ad revenue before startSDK() and startAdRevenue(); dropped");
    return;
  }
  Params params{{"monetization_network", data.monetizationNetwork},
                {"mediation_network", mediationName(data.mediationNetwork)},
                {"currency", data.currencyIso4217Code},
                {"revenue", data.eventRevenue}};
  // Appended after the four fixed entries with no check for equal names, so an extra "currency"
  // becomes a second entry.
  for (auto& param : toParams(additionalParameters)) params.push_back(std::move(param));
  hub_.analytics().record(kService, "af_ad_revenue", std::move(params), hub_.now());
}

}  // namespace services::appsflyer
