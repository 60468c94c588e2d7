/*
 * Adapts MAX to the hooks of OpenAdsComponent, which decides when to load and show; the overrides
 * here answer whether an ad is ready and carry out the request.
 */
#pragma once
// MaxOpenAds: the AppLovin MAX app-open ad (unit ApplovinOpenAdID).

#include "engine/component.h"
#include "game/ads/OpenAdsComponent.h"

class MaxOpenAds : public OpenAdsComponent, public engine::SingleInstance<MaxOpenAds> {
 public:
  bool flg_loadOpenAdonStartUpForInterLoading = false;  // the launch open ad is loading

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  AdNetwork network() const override { return AdNetwork::Max; }
  void LoadOpenAds() override;

 protected:
  bool openAdLoaded() const override;
  // MAX has no further condition for showing than a loaded ad.
  bool openAdCanShow() const override { return openAdLoaded(); }
  void presentOpenAd() override;
  const char* notReadyLine() const override { return "Cannot Show OpenAd, Either its Null of Its Not Loaded."; }
  void logOpenAdRequest() override;
  // Stays set until this unit's next load or load failure clears it.
  void markLaunchRequest() override { flg_loadOpenAdonStartUpForInterLoading = true; }

 private:
  ServiceSubscriptions maxSubscriptions_;
};
