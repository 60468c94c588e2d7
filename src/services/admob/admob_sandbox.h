#pragma once
// The AdMob stand-in: loads answer after the settings' latency with an ad or a no-fill or network error,
// shown ads go on the hub's ad screen, and every event is raised through the hub's simulated time, on the
// main thread when asked to, else on the delivery worker. The sandbox and its ads are used by one thread at
// a time: the host's between pumps, the worker's only while pump() waits for it.
#include <cstdint>

#include "services/admob/admob.h"
#include "services/core/ad_simulation.h"
#include "services/core/hub.h"

namespace services::admob {

// What the sandbox's ads share with it.
struct SandboxContext {
  ServiceHub& hub;
  AdSimulation simulation;
  bool raiseOnMainThread = false;
  std::uint64_t lastResponse = 0;

  Delivery delivery() const { return raiseOnMainThread ? Delivery::MainThread : Delivery::WorkerThread; }
  ResponseInfo newResponse();
  AdValue paidValue(double usd) const;
  // Schedules `action` as a network event after `delaySeconds`.
  void raiseAfter(double delaySeconds, std::function<void()> action);
};

class AdMobSandbox final : public MobileAds {
 public:
  static constexpr const char* kNetworkName = "AdMob";

  explicit AdMobSandbox(ServiceHub& hub);

  void initialize(std::function<void()> onInitialized) override;
  void setRaiseAdEventsOnMainThread(bool onMainThread) override;
  void loadInterstitial(const std::string& unitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> onLoaded) override;
  void loadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded) override;
  void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback<RewardedInterstitialAd> onLoaded) override;
  void loadAppOpen(const std::string& unitId, const AdRequest& request, LoadCallback<AppOpenAd> onLoaded) override;
  std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size, AdPosition position) override;

  bool initialized() const { return initialized_; }

 private:
  std::shared_ptr<SandboxContext> context_;  // shared with the ads it gave out
  bool initialized_ = false;
};

}  // namespace services::admob
