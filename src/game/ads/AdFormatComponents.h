#pragma once
// What the facade asks of the format components that live beside it on the layer's persistent node:
// interstitials, rewarded videos, the rewarded interstitial, app-open ads and banners of both networks.
// Each component implements one of these and is found by type in the loaded scenes. While a format has
// no component, the facade logs that the format is not available and reports failure.
#include <functional>

#include "engine/component.h"
#include "game/ads/Placeholders.h"
#include "services/admob/admob.h"
#include "services/max/max_sdk.h"

using AdCallback = std::function<void()>;

// The placements document's network for a format: code 2 is AdMob, every other code MAX.
enum class AdNetwork { Admob, Max };
inline AdNetwork NetworkOfCode(int code) {
  return code == 2 ? AdNetwork::Admob : AdNetwork::Max;
}

// Interstitials of both networks (one component serves both).
class InterstitialFormat {
 public:
  virtual ~InterstitialFormat() = default;
  // Shows an interstitial at the facade's current interstitial placement; true when one was asked to show.
  virtual bool ShowInterestitial(AdCallback onClosed) = 0;
  virtual bool isInterestitialReadyToShow(Placeholders placement) = 0;
  // One of its interstitials was asked to show and has not closed or failed yet.
  virtual bool isShowingAd() const = 0;
};

// Rewarded videos of both networks, at the facade's current rewarded placement.
class RewardedVideoFormat {
 public:
  virtual ~RewardedVideoFormat() = default;
  virtual bool showRewardedVideoAds(AdCallback completed, AdCallback failed) = 0;
  virtual bool isRewardedVideoAdAvailable(Placeholders placement) = 0;
};

// The AdMob rewarded interstitial.
class RewardedInterstitialFormat {
 public:
  virtual ~RewardedInterstitialFormat() = default;
  virtual bool showAdmobRVInter(Placeholders placement, AdCallback completed, AdCallback failed) = 0;
  // A loaded ad can show.
  virtual bool isAdReady() const = 0;
};

// App-open ads of one network.
class OpenAdFormat {
 public:
  virtual ~OpenAdFormat() = default;
  virtual AdNetwork network() const = 0;
  // The app regained (true) or lost focus: consider a resume open ad.
  virtual void checkForOpenAdsOnStateChanged(bool focus) = 0;
};

// AdMob simple banner and medium rectangle.
class AdmobBannerFormat {
 public:
  virtual ~AdmobBannerFormat() = default;
  services::admob::AdSize CurrentSimpleBannerSize = services::admob::AdSize::banner();
  services::admob::AdPosition CurrentSimpleBannerPosition = services::admob::AdPosition::Top;
  services::admob::AdPosition CurrentBigBannerPosition = services::admob::AdPosition::BottomLeft;
  virtual void ShowBanner(services::admob::AdSize size, services::admob::AdPosition position, bool collapsible,
                          bool adaptive) = 0;
  virtual void showBigBanner(services::admob::AdPosition position) = 0;
  virtual void hideBanner() = 0;
  virtual void hideBigBanner() = 0;
};

// AppLovin MAX simple banner and medium rectangle.
class MaxBannerFormat {
 public:
  virtual ~MaxBannerFormat() = default;
  services::max::AdViewPosition CurrentSimpleBannerPosition = services::max::AdViewPosition::TopCenter;
  services::max::AdViewPosition CurrentBigBannerPosition = services::max::AdViewPosition::BottomLeft;
  virtual void ShowBanner(services::max::AdViewPosition position, bool adaptive) = 0;
  virtual void showBigBanner(services::max::AdViewPosition position) = 0;
  virtual void hideBanner() = 0;
  virtual void hideBigBanner() = 0;
};

// The store's review prompt (the review component of the engagement screens).
class StoreReviewPrompt {
 public:
  virtual ~StoreReviewPrompt() = default;
  bool EnableInAppReview = false;
  // Prefetches the store's review information.
  virtual void loadData() = 0;
  // Launches the store's prompt; true when it was launched.
  virtual bool ShowRateUsDialog() = 0;
};

// The first live component in the loaded scenes that implements `Format` (and, when given, passes
// `match`), or nullptr.
template <class Format>
Format* FindAdComponent(const std::function<bool(const Format&)>& match = {}) {
  engine::Component* found = engine::FindFirstComponent([&](const engine::Component* c) {
    const auto* format = dynamic_cast<const Format*>(c);
    return format && (!match || match(*format));
  });
  return dynamic_cast<Format*>(found);
}
