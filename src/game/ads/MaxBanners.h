#pragma once
// MaxBanners: the AppLovin MAX simple banner and medium rectangle. A hide asked for while a banner still
// loads wins: the banner goes away as soon as it has loaded.

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/AdFormatSupport.h"

class MaxBanners : public engine::Component, public engine::SingleInstance<MaxBanners>, public MaxBannerFormat {
 public:
  bool CurrentBannerTypeIsAdaptive = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowBanner(services::max::AdViewPosition position, bool adaptive) override;
  void showBigBanner(services::max::AdViewPosition position) override;
  void hideBanner() override;
  void hideBigBanner() override;

 private:
  void subscribe(bool big);
  ServiceSubscriptions maxSubscriptions_;
  bool bannerCreated_ = false;
  bool bigBannerCreated_ = false;
};
