/*
 * Fits an AdMob app-open ad into OpenAdsComponent through its overrides, with appOpenAd as the
 * state behind the loaded, ready and show steps.
 */
#pragma once
// AdmobOpenAds: the AdMob app-open ad (unit AdmobOpenAdID).
#include <memory>

#include "engine/component.h"
#include "game/ads/OpenAdsComponent.h"

class AdmobOpenAds : public OpenAdsComponent, public engine::SingleInstance<AdmobOpenAds> {
 public:
  std::shared_ptr<services::admob::AppOpenAd> appOpenAd;

  void Awake() override;
  void OnDestroy() override;
  AdNetwork network() const override { return AdNetwork::Admob; }
  void LoadOpenAds() override;

 protected:
  // Tells only that an ad is held; openAdCanShow also asks the ad itself whether it can show.
  bool openAdLoaded() const override { return appOpenAd != nullptr; }
  bool openAdCanShow() const override;
  void presentOpenAd() override;
  const char* notReadyLine() const override { return "App open ad is not ready yet."; }
  void logOpenAdRequest() override;
  void markLaunchRequest() override { flg_temp = true; }

 private:
  void attachHandlers(const std::shared_ptr<services::admob::AppOpenAd>& ad);
  void forgetAd();
};
