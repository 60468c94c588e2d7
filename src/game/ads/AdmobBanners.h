#pragma once
// AdmobBanners: the AdMob simple banner (standard, adaptive or collapsible) and medium rectangle. A hide
// asked for while a banner still loads wins: the banner goes away as soon as it has loaded.
#include <memory>

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/AdFormatSupport.h"

class AdmobBanners : public engine::Component, public engine::SingleInstance<AdmobBanners>, public AdmobBannerFormat {
 public:
  std::shared_ptr<services::admob::BannerView> SimplebannerView;
  std::shared_ptr<services::admob::BannerView> BigBannerView;
  services::admob::AdRequest SimpleBannerRequest;
  services::admob::AdRequest BigBannerRequest;
  bool isCurrentoverRideFirebaseSize = false;  // the last simple banner asked for was adaptive

  void Awake() override;
  void OnDestroy() override;

  void ShowBanner(services::admob::AdSize size, services::admob::AdPosition position, bool collapsible,
                  bool adaptive) override;
  void showBigBanner(services::admob::AdPosition position) override;
  void hideBanner() override;
  void hideBigBanner() override;

 private:
  void attachHandlers(const std::shared_ptr<services::admob::BannerView>& view, bool big);
};
