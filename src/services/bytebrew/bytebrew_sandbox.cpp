/*
 * Simulates the SDK on the hub's clock: start-up and the configuration load finish one random
 * latency after the call, while events go into the analytics log at once. ready() gates events and
 * loads alike, so the action scheduled by initializeByteBrew() must have run before either has an
 * effect. Until a load has been delivered, getRemoteConfigForKey() answers with the caller's
 * default.
 */
#include "services/bytebrew/bytebrew_sandbox.h"

namespace services::bytebrew {

namespace {

const char* progressionName(ProgressionType type) {
  switch (type) {
    case ProgressionType::Started:
      return "Started";
    case ProgressionType::Completed:
      return "Completed";
    case ProgressionType::Failed:
      return "Failed";
  }
  return "";
}

const char* adTypeName(AdType type) {
  switch (type) {
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::Reward:
      return "Reward";
    case AdType::Banner:
      return "Banner";
  }
  return "";
}

}  // namespace

ByteBrewSandbox::ByteBrewSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("bytebrew")) {}

double ByteBrewSandbox::latency() {
  const auto& range = hub_.settings().bytebrew.latency;
  return random_.uniform(range.min, range.max);
}

void ByteBrewSandbox::initializeByteBrew() {
  // Drawn before the early return, so a repeated or offline call uses up one number too and later
  // latencies in a seeded run stay the same.
  const double delay = latency();
  if (initialized_ || initializing_ || hub_.offline()) return;  // offline, the start-up request goes nowhere
  // Covers the wait until the delayed action runs; a second call in that time returns above
  // instead of scheduling another start-up.
  initializing_ = true;
  hub_.after(delay, Delivery::MainThread, [this] {
    initializing_ = false;
    initialized_ = true;
  });
}

bool ByteBrewSandbox::ready(const std::string& what) {
  if (initialized_) return true;
  hub_.log(LogLevel::Warning, "ByteBrew sandbox: " + what + " before the SDK is initialised; dropped");
  return false;
}

void ByteBrewSandbox::newCustomEvent(const std::string& name, const TextParams& params) {
  if (ready("event \"" + name + "\"")) hub_.analytics().record(kService, name, toParams(params), hub_.now());
}

void ByteBrewSandbox::newProgressionEvent(ProgressionType type, const std::string& environment,
                                          const std::string& stage) {
  if (!ready("a progression event")) return;
  hub_.analytics().record(kService, "progression",
                          {{"type", progressionName(type)}, {"environment", environment}, {"stage", stage}},
                          hub_.now());
}

void ByteBrewSandbox::trackAdEvent(const AdTracking& ad) {
  if (!ready("ad tracking")) return;
  Params params{{"ad_type", adTypeName(ad.type)}};
  if (!ad.location.empty()) params.push_back({"location", ad.location});
  if (!ad.provider.empty()) params.push_back({"provider", ad.provider});
  if (!ad.unitId.empty()) params.push_back({"unit", ad.unitId});
  // Tests presence, not value: a revenue of 0.0 is recorded, an unset one is left out.
  if (ad.revenue) params.push_back({"revenue", *ad.revenue});
  hub_.analytics().record(kService, "ad", std::move(params), hub_.now());
}

void ByteBrewSandbox::loadRemoteConfigs(std::function<void()> onUpdated) {
  const double delay = latency();
  if (!ready("loading the remote configuration") || hub_.offline()) return;
  // The settings are read when the action runs, so a change made during the latency is what gets
  // loaded. Values and flag are set before the callback, which can therefore query them.
  hub_.after(delay, Delivery::MainThread, [this, onUpdated = std::move(onUpdated)] {
    remoteConfigs_ = hub_.settings().bytebrew.remoteConfigs;
    remoteConfigsSet_ = true;
    if (onUpdated) onUpdated();
  });
}

std::string ByteBrewSandbox::getRemoteConfigForKey(const std::string& key, const std::string& defaultValue) const {
  // A key stored with an empty text returns that text, not the default.
  const auto it = remoteConfigs_.find(key);
  return it == remoteConfigs_.end() ? defaultValue : it->second;
}

}  // namespace services::bytebrew
