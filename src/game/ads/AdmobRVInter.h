#pragma once
// AdmobRVInter: the AdMob rewarded interstitial, on the layer's RVInterObj node (active once the layer
// enables the format). Its outcomes are deferred to the next frame: the completed function after a close
// with the reward, the failed function after a close without it or when nothing could show.
#include <memory>

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/AdFormatSupport.h"

class AdmobRVInter : public engine::Component,
                     public engine::SingleInstance<AdmobRVInter>,
                     public RewardedInterstitialFormat {
 public:
  std::shared_ptr<services::admob::RewardedInterstitialAd> _rewardedInterstitialAd;
  int retryAttempt = 0;  // scheduled reloads in this process; never reset
  double retryDelay = 0;
  bool CurrentlyTheAdIsBeingLoaded = false;  // a load runs, or a loaded ad has not been opened yet
  bool adCompleted = false;
  bool adFailed = false;
  bool invokeLoadCall = false;
  bool adRewarded = false;
  AdCallback rvCompletedCallBack;
  AdCallback rvFailedCallBack;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool showAdmobRVInter(Placeholders placement, AdCallback completed, AdCallback failed) override;
  bool isAdReady() const override;
  void loadAdmobRVInter();
  // Schedules a reload after the back-off delay.
  void invokeLoadAd();

 private:
  void attachHandlers(const std::shared_ptr<services::admob::RewardedInterstitialAd>& ad);

  // The ad on screen: a reload must not destroy it before it closes.
  std::shared_ptr<services::admob::RewardedInterstitialAd> showing_;
};
