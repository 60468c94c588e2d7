/*
 * Declares the calls and events through which ads are loaded, shown and reported. Load and show
 * calls return nothing: the caller subscribes to the event set of the format and learns there what
 * happened. For full-screen ads the path is load, loaded event, show, displayed, then hidden, with
 * a failure event in place of the step that went wrong. Banners and medium rectangles are created,
 * shown, hidden and destroyed instead, and have a smaller event set.
 */
#pragma once
// AppLovin MAX as the ad layer calls it: one SDK addressed by ad-unit id, with an event set per format.
// The real SDK raises its events from its own threads, outside the frame.
#include <string>

#include "services/core/ad_screen.h"
#include "services/core/event.h"

namespace services::max {

// MAX's positions for banners and medium rectangles.
using AdViewPosition = ScreenAnchor;

// In the sandbox NoFill and NoNetwork come from a load that found no ad, AdLoadFailed from an
// empty ad-unit id, and the last three from a show call.
enum class ErrorCode : int {
  Unspecified = -1,
  NoFill = 204,
  NoNetwork = -1009,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
};

struct ErrorInfo {
  ErrorCode code;
  std::string message;
};

// How much is filled in depends on the event: a show without a loaded ad reports only the unit id
// and the format, and leaves revenue at 0.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  double revenue = 0.0;  // USD for this impression
  std::string revenuePrecision;
};

// Neither field has to be set by a constructor, so whoever makes a Reward gives both values, label
// first.
struct Reward {
  std::string label;
  int amount;
};

struct SdkConfiguration {
  bool isSuccessfullyInitialized;
  std::string countryCode;
};

struct Color {
  unsigned char r, g, b, a;
};

// The string passed first is the ad-unit id. One set serves all units of its format, so a handler
// with several units has to compare it.
struct FullScreenAdEvents {
  Event<const std::string&, const AdInfo&> onAdLoadedEvent;
  Event<const std::string&, const ErrorInfo&> onAdLoadFailedEvent;
  Event<const std::string&, const AdInfo&> onAdDisplayedEvent;
  // Takes the place of the displayed and hidden events: a show that fails raises neither.
  Event<const std::string&, const ErrorInfo&, const AdInfo&> onAdDisplayFailedEvent;
  Event<const std::string&, const AdInfo&> onAdClickedEvent;
  Event<const std::string&, const AdInfo&> onAdRevenuePaidEvent;
  Event<const std::string&, const AdInfo&> onAdHiddenEvent;
};

// Deriving from the common set lets code that handles every full-screen format treat rewarded ads
// alike and add only the reward.
struct RewardedAdEvents : FullScreenAdEvents {
  // Raised when the countdown ends, before the hidden event.
  Event<const std::string&, const Reward&, const AdInfo&> onAdReceivedRewardEvent;
};

// There is no displayed or hidden event here; a view comes and goes by the caller's own show and
// hide calls.
struct AdViewEvents {
  Event<const std::string&, const AdInfo&> onAdLoadedEvent;
  Event<const std::string&, const ErrorInfo&> onAdLoadFailedEvent;
  Event<const std::string&, const AdInfo&> onAdClickedEvent;
  Event<const std::string&, const AdInfo&> onAdRevenuePaidEvent;
};

class MaxSdk {
 public:
  virtual ~MaxSdk() = default;

  // Initialisation ends here and not when initializeSdk() returns.
  Event<const SdkConfiguration&> onSdkInitializedEvent;
  // The event sets are members of the SDK object, so subscriptions live no longer than it does.
  FullScreenAdEvents interstitial;
  RewardedAdEvents rewarded;
  FullScreenAdEvents appOpen;
  AdViewEvents banner;
  AdViewEvents mrec;

  virtual void setSdkKey(const std::string& sdkKey) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  virtual void setHasUserConsent(bool hasUserConsent) = 0;
  virtual void setIsAgeRestrictedUser(bool isAgeRestricted) = 0;
  virtual void setDoNotSell(bool doNotSell) = 0;
  virtual void initializeSdk() = 0;
  virtual bool isInitialized() const = 0;
  virtual void showMediationDebugger() = 0;
  virtual void setCreativeDebuggerEnabled(bool enabled) = 0;

  virtual void loadInterstitial(const std::string& adUnitId) = 0;
  virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
  // Uses up the loaded ad, so the unit has to be loaded again before the next show.
  virtual void showInterstitial(const std::string& adUnitId) = 0;

  virtual void loadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void showRewardedAd(const std::string& adUnitId) = 0;

  virtual void loadAppOpenAd(const std::string& adUnitId) = 0;
  virtual bool isAppOpenAdReady(const std::string& adUnitId) const = 0;
  virtual void showAppOpenAd(const std::string& adUnitId) = 0;

  // A created banner loads at once and shows after showBanner.
  virtual void createBanner(const std::string& adUnitId, AdViewPosition position) = 0;
  // This and the colour apply to a banner that exists, so createBanner() comes first; creating it
  // again drops both.
  virtual void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void setBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;
  virtual void destroyBanner(const std::string& adUnitId) = 0;

  // Same life cycle as a banner, but with its own events in `mrec`, and an id here does not clash
  // with the same id used for a banner.
  virtual void createMRec(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void showMRec(const std::string& adUnitId) = 0;
  virtual void hideMRec(const std::string& adUnitId) = 0;
  virtual void destroyMRec(const std::string& adUnitId) = 0;
};

}  // namespace services::max
