#pragma once
// RVManager: keeps a rewarded video loaded on each network the placements document uses for rewarded
// videos and shows the one the placement's record names. The completed function runs at most once per
// request, only after the network reported the reward and the ad closed; the failed function runs at
// once, inside the call, when the placement's network has nothing loaded.
#include <memory>

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/AdFormatSupport.h"

class RVManager : public engine::Component, public engine::SingleInstance<RVManager>, public RewardedVideoFormat {
 public:
  AdCallback rewardedVideoAdCallbackAction;  // the completed function of the current request
  bool rewardedVideoAdisCompleted = false;   // the network reported the reward for the current ad
  bool rewardedVideoAdClosed = false;        // an AdMob rewarded video closed; served on the next frame
  int retryAttempt = 0;                      // MAX load failures in this process; never reset
  double retryDelay = 0;
  std::shared_ptr<services::admob::RewardedAd> rewardedVideoAd;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool showRewardedVideoAds(AdCallback completed, AdCallback failed) override;
  bool isRewardedVideoAdAvailable(Placeholders placement) override;
  void loadRewardedVideoAds();
  void loadAdmobRewardedAds();

 private:
  void attachAdmobHandlers(const std::shared_ptr<services::admob::RewardedAd>& ad);
  void subscribeMax();
  void onMaxHidden();

  ServiceSubscriptions maxSubscriptions_;
  // The AdMob ad on screen, from its show until it closes or fails: a reload must not destroy it, or its
  // close (and the reward) would never arrive.
  std::shared_ptr<services::admob::RewardedAd> showingAdmobAd_;
};
