#pragma once
// Google Mobile Ads (AdMob) as the ad layer calls it: initialisation, full-screen ads loaded by unit id
// (interstitial, rewarded, rewarded interstitial, app open) whose events the layer subscribes to, and
// banner views (simple banner and medium rectangle).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/core/event.h"

namespace services::admob {

// The network's published test units. In test mode the game loads these in place of its own units.
inline constexpr std::string_view kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";  // medium rectangle too
inline constexpr std::string_view kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view kTestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
inline constexpr std::string_view kTestRewardedInterstitialUnit = "ca-app-pub-3940256099942544/5354046379";
inline constexpr std::string_view kTestAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";

// Error codes as the network numbers them.
namespace load_error {
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetworkError = 2;
inline constexpr int kNoFill = 3;
}  // namespace load_error
namespace show_error {
inline constexpr int kAdReused = 1;
inline constexpr int kNotReady = 2;          // the ad was destroyed
inline constexpr int kAppNotForeground = 3;  // another full-screen ad is on screen
inline constexpr int kMediationShowError = 4;
}  // namespace show_error

struct AdError {
  int code;
  std::string message;
  std::string domain = "com.google.android.gms.ads";
};

// An impression's revenue.
struct AdValue {
  enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
  std::int64_t valueMicros;  // the value in millionths of the currency unit
  std::string currencyCode;
  Precision precision;
};

struct Reward {
  std::string type;
  double amount;
};

struct ResponseInfo {
  std::string responseId;
  std::string adSourceName;
  std::string toString() const;
};

struct AdRequest {
  std::map<std::string, std::string> extras;  // "collapsible": "top" | "bottom" asks for a collapsible banner
};

struct AdSize {
  int width;
  int height;
  bool adaptive = false;
  static AdSize banner() { return {320, 50}; }
  static AdSize mediumRectangle() { return {300, 250}; }
  // The anchored adaptive banner for a strip `width` wide: its height follows the width.
  static AdSize anchoredAdaptive(int width);
  bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// What the four full-screen formats share. A loaded ad shows once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  Event<> onAdFullScreenContentOpened;
  Event<> onAdFullScreenContentClosed;
  Event<const AdError&> onAdFullScreenContentFailed;
  Event<const AdValue&> onAdPaid;
  Event<> onAdImpressionRecorded;
  Event<> onAdClicked;

  virtual bool canShowAd() const = 0;
  // No more events from this ad.
  virtual void destroy() = 0;
  virtual const ResponseInfo& responseInfo() const = 0;
  virtual const std::string& adUnitId() const = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `onUserEarnedReward` runs when the player has watched to the end, before the ad closes.
  virtual void show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
  virtual Reward rewardItem() const = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  virtual void show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
  virtual Reward rewardItem() const = 0;
};

// A banner or medium rectangle at a screen position. Visible once loaded, until hidden or destroyed.
class BannerView {
 public:
  virtual ~BannerView() = default;
  Event<> onBannerAdLoaded;
  Event<const AdError&> onBannerAdLoadFailed;
  Event<const AdValue&> onAdPaid;
  Event<> onAdImpressionRecorded;
  Event<> onAdClicked;
  Event<> onAdFullScreenContentOpened;
  Event<> onAdFullScreenContentClosed;

  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  virtual bool isCollapsible() const = 0;
  virtual AdSize adSize() const = 0;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const std::optional<AdError>& error)>;

class MobileAds {
 public:
  virtual ~MobileAds() = default;
  virtual void initialize(std::function<void()> onInitialized) = 0;
  // The network raises its events (load answers included) on its own threads unless told to raise them
  // on the main thread, as the ad layer does at start-up.
  virtual void setRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> onLoaded) = 0;
  virtual void loadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded) = 0;
  virtual void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        LoadCallback<RewardedInterstitialAd> onLoaded) = 0;
  virtual void loadAppOpen(const std::string& unitId, const AdRequest& request, LoadCallback<AppOpenAd> onLoaded) = 0;
  virtual std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
};

}  // namespace services::admob
