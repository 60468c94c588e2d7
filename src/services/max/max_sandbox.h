/*
 * Implements the SDK interface by folding its per-format calls into a few private functions that
 * take the format as an argument. Full-screen ads live in units_ and ad views in views_, both
 * keyed by format and ad-unit id, and the two follow different life cycles. A call changes state
 * or queues work on the hub, and the outcome comes back through the event sets inherited from
 * MaxSdk. The public accessors that are not overrides let the host see what the game has set.
 */
#pragma once
// The AppLovin MAX stand-in. Every event is raised on the hub's delivery worker, as the real SDK raises
// them outside the frame; the host's pump() waits for them. The sandbox is used by one thread at a time:
// the host's between pumps, the worker's while pump() waits.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "services/core/ad_simulation.h"
#include "services/core/hub.h"
#include "services/max/max_sdk.h"

namespace services::max {

// What the game told the SDK about the player.
struct Privacy {
  std::string userId;
  // An empty optional means the game never made the call, which is different from an explicit
  // false.
  std::optional<bool> hasUserConsent;
  std::optional<bool> isAgeRestrictedUser;
  std::optional<bool> doNotSell;
};

// The part of an ad view that callers may see, handed out as a copy. `loaded` and `visible` change
// independently, as a view may be shown before its ad has arrived.
struct AdViewState {
  AdViewPosition position;
  bool loaded;
  bool visible;
  // Setting a key again replaces its value; creating the view again starts with an empty map.
  std::map<std::string, std::string> extraParameters;
  std::optional<Color> backgroundColor;
};

class MaxSandbox final : public MaxSdk {
 public:
  // The name given to the ad screen for every ad and banner. AdInfo names the network drawn for
  // the ad instead.
  static constexpr const char* kNetworkName = "AppLovin MAX";

  explicit MaxSandbox(ServiceHub& hub);

  // Has to come before initializeSdk(), which looks at the key when called; a key set afterwards
  // needs another initializeSdk() call.
  void setSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
  // This setter and the three below only record the value for privacy().
  void setUserId(const std::string& userId) override { privacy_.userId = userId; }
  void setHasUserConsent(bool hasUserConsent) override { privacy_.hasUserConsent = hasUserConsent; }
  void setIsAgeRestrictedUser(bool isAgeRestricted) override { privacy_.isAgeRestrictedUser = isAgeRestricted; }
  void setDoNotSell(bool doNotSell) override { privacy_.doNotSell = doNotSell; }
  void initializeSdk() override;
  // Stays false after initializeSdk() returns, until the delayed callback has run.
  bool isInitialized() const override { return initialized_; }
  // Only notes that the game asked for it; the flag is not reset.
  void showMediationDebugger() override { mediationDebuggerShown_ = true; }
  void setCreativeDebuggerEnabled(bool enabled) override { creativeDebuggerEnabled_ = enabled; }

  void loadInterstitial(const std::string& adUnitId) override { load(AdFormat::Interstitial, adUnitId); }
  bool isInterstitialReady(const std::string& adUnitId) const override {
    return ready(AdFormat::Interstitial, adUnitId);
  }
  void showInterstitial(const std::string& adUnitId) override { show(AdFormat::Interstitial, adUnitId); }
  void loadRewardedAd(const std::string& adUnitId) override { load(AdFormat::Rewarded, adUnitId); }
  bool isRewardedAdReady(const std::string& adUnitId) const override { return ready(AdFormat::Rewarded, adUnitId); }
  void showRewardedAd(const std::string& adUnitId) override { show(AdFormat::Rewarded, adUnitId); }
  void loadAppOpenAd(const std::string& adUnitId) override { load(AdFormat::AppOpen, adUnitId); }
  bool isAppOpenAdReady(const std::string& adUnitId) const override { return ready(AdFormat::AppOpen, adUnitId); }
  void showAppOpenAd(const std::string& adUnitId) override { show(AdFormat::AppOpen, adUnitId); }

  void createBanner(const std::string& adUnitId, AdViewPosition position) override;
  void setBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
  void setBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void showBanner(const std::string& adUnitId) override { setVisible(AdFormat::Banner, adUnitId, true); }
  void hideBanner(const std::string& adUnitId) override { setVisible(AdFormat::Banner, adUnitId, false); }
  void destroyBanner(const std::string& adUnitId) override { destroyAdView(AdFormat::Banner, adUnitId); }
  void createMRec(const std::string& adUnitId, AdViewPosition position) override;
  void showMRec(const std::string& adUnitId) override { setVisible(AdFormat::MediumRectangle, adUnitId, true); }
  void hideMRec(const std::string& adUnitId) override { setVisible(AdFormat::MediumRectangle, adUnitId, false); }
  void destroyMRec(const std::string& adUnitId) override { destroyAdView(AdFormat::MediumRectangle, adUnitId); }

  const std::string& sdkKey() const { return sdkKey_; }
  const Privacy& privacy() const { return privacy_; }
  bool mediationDebuggerShown() const { return mediationDebuggerShown_; }
  bool creativeDebuggerEnabled() const { return creativeDebuggerEnabled_; }
  std::optional<AdViewState> bannerState(const std::string& adUnitId) const;
  std::optional<AdViewState> mrecState(const std::string& adUnitId) const;

 private:
  // Idle covers never loaded, failed and already shown; load() starts only from here, and show()
  // only from Ready.
  enum class UnitState { Idle, Loading, Ready };
  struct FullScreenUnit {
    UnitState state = UnitState::Idle;
    // Describes the loaded ad while the unit is Ready. After a show the old value remains until
    // the next successful load.
    AdInfo info;
  };
  // createAdView() fills this by position, so the order of the fields has to match there.
  struct AdView {
    AdViewState state;
    // Taken from the ad screen at creation and kept for the view's whole life; placing and
    // removing the picture both go by it.
    int slot;
    // The value of lastViewLoad_ at creation, by which a late load callback recognises its own
    // view.
    std::uint64_t load;
    AdInfo info;
    // True from the moment the ad loads until its revenue event is raised, which is what makes a
    // load pay once however often the view is hidden and shown.
    bool revenuePending = false;
  };
  using Key = std::pair<AdFormat, std::string>;

  static ErrorInfo loadError(AdSimulation::LoadResult result);
  AdInfo newAdInfo(AdFormat format, const std::string& adUnitId);
  FullScreenAdEvents& eventsOf(AdFormat format);
  AdViewEvents& viewEventsOf(AdFormat format);
  // Queues the action for the hub's delivery worker; a delay of 0.0 still goes through the queue.
  void raise(double delaySeconds, std::function<void()> action);

  void load(AdFormat format, const std::string& adUnitId);
  bool ready(AdFormat format, const std::string& adUnitId) const;
  void show(AdFormat format, const std::string& adUnitId);

  void createAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position);
  // Returns null and logs a warning when the view does not exist, so callers have to test the
  // result.
  AdView* findAdView(AdFormat format, const std::string& adUnitId, const char* call);
  void setVisible(AdFormat format, const std::string& adUnitId, bool visible);
  void destroyAdView(AdFormat format, const std::string& adUnitId);
  void place(AdFormat format, const std::string& adUnitId, const AdView& view);
  void payIfOnScreen(AdFormat format, const std::string& adUnitId);

  ServiceHub& hub_;
  // One simulation serves all formats, so the order of calls decides which draw each ad gets.
  AdSimulation simulation_;
  std::string sdkKey_;
  Privacy privacy_;
  bool initialized_ = false;
  bool mediationDebuggerShown_ = false;
  bool creativeDebuggerEnabled_ = true;
  std::uint64_t lastCreative_ = 0;
  // Shared by all views and never reset, so no two creations carry the same number.
  std::uint64_t lastViewLoad_ = 0;
  // The format is part of the key, so one id used for two formats gives two separate units.
  // Entries stay once made and go back to Idle.
  std::map<Key, FullScreenUnit> units_;
  // An entry exists exactly from creation to destruction of the view; pointers and iterators to it
  // end with destroyAdView().
  std::map<Key, AdView> views_;
};

}  // namespace services::max
