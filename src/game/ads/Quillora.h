#pragma once
// Quillora: the in-house layer between the game and its ad networks and analytics services. One
// component lives on the splash scene's persistent node beside its format components (interstitials,
// rewarded videos, app-open ads and banners of both networks); the game reaches it through
// Quillora::Instance() and calls only the public operations below.
//
//   auto* ads = Quillora::Instance();
//   ads->ShowInterestitial(Quillora::Placeholders::LevelComplete, nullptr);
//   ads->showRewardedVideoAds(Quillora::Placeholders::Reward, [] { /* grant */ }, [] { /* no ad */ });
//   ads->logLevelProgression(FirebaseManager::LevelStatus::LevelStart, FirebaseManager::LevelType::Classic, 4,
//                            FirebaseManager::LevelFailReason::NotApplicable);
//
// Callbacks of the outside services only set flags; the layer acts on them in its next frame.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/AdFormatSupport.h"
#include "game/ads/Placeholders.h"
#include "game/analytics/FirebaseManager.h"
#include "services/firebase/remote_config.h"

namespace engine {
class Node;
}  // namespace engine
namespace services::playstore {
class AppUpdateOperation;
}  // namespace services::playstore

// A state field with its public getter and setter, named get/set + the field name.
// NOLINTBEGIN(bugprone-macro-parentheses): Name is a member's name, not an expression
#define QUILLORA_STATE(Type, Name, Initial) \
 private:                                   \
  Type Name = Initial;                      \
                                            \
 public:                                    \
  Type get##Name() const {                  \
    return Name;                            \
  }                                         \
  void set##Name(Type value) {              \
    Name = std::move(value);                \
  }
// NOLINTEND(bugprone-macro-parentheses)

class Quillora : public engine::Component, public engine::SingleInstance<Quillora> {
 public:
  using Placeholders = ::Placeholders;

  // The registered layer; when none is registered, the one in the loaded scenes, which is then
  // registered and kept across scene loads. nullptr when there is none.
  static Quillora* Instance();

  // Settings, set in the splash scene.
  std::string SplashSceneName;
  std::string MainMenuSceneName;
  bool EnableByteBrew = false;
  bool EnableBannerOnInit = false;
  bool isChildDirected = false;
  std::string AdmobOpenAdID, AdmobBannerID, AdmobBigBannerID, AdmobInterID, AdmobRVideoID, AdmobRVInterID;
  std::string ApplovinSDKKey;
  std::string ApplovinOpenAdID, ApplovinBannerUnitID, ApplovinBigBannerUnitID, ApplovoinInterestitialUnitID,
      ApplovoinInterestitialUnitIDWithoutAdmob, ApplovoinRewardedVideoUnitID;
  engine::Node* ByteBrewHelperObj = nullptr;  // carries ByteBrewHelper
  engine::Node* OpenAdBG = nullptr;           // full-screen background behind an app-open ad
  engine::Node* RateUsDialog = nullptr;       // the game's own rating dialog
  engine::Node* NoInternetDialog = nullptr;   // carries the NoInternetDialog component
  engine::Node* RVInterObj = nullptr;         // carries the AdMob rewarded interstitial

  const std::string sdkVersion = "Quilloras_4.3";

  // State fields with their get/set pairs.
  QUILLORA_STATE(bool, EnableLogs, true)
  QUILLORA_STATE(bool, DoubleBannerAds, true)
  QUILLORA_STATE(bool, EnableNoInternetCheck, false)
  QUILLORA_STATE(Placeholders, Placeholder_Banner, Placeholders::Default)
  QUILLORA_STATE(Placeholders, Placeholder_BigBanner, Placeholders::Default)
  QUILLORA_STATE(Placeholders, Placeholder_RVInter, Placeholders::Default)
  QUILLORA_STATE(Placeholders, Placeholder_Inter, Placeholders::Default)
  QUILLORA_STATE(Placeholders, Placeholder_RV, Placeholders::Default)
  QUILLORA_STATE(Placeholders, Placeholder_OpenAd, Placeholders::Default)
  QUILLORA_STATE(bool, isBannerClicked, false)
  QUILLORA_STATE(bool, AdShowingAtTheMoment, false)
  QUILLORA_STATE(bool, EnableQualityControl, false)
  QUILLORA_STATE(std::string, currentActiveSceneName, "")
  QUILLORA_STATE(int64_t, lastAdShownTime, 0)  // UTC milliseconds; set to now when the component is created
  QUILLORA_STATE(int, adTimerInter, 0)
  QUILLORA_STATE(bool, enableFirebaseLogs, true)
  QUILLORA_STATE(bool, AdsSDKInitialized, false)
  QUILLORA_STATE(int, UserReviewLevelNo, 3)
  QUILLORA_STATE(bool, bannerCalledBeforeInit, false)
  QUILLORA_STATE(bool, bannerHideCallSent, false)
  QUILLORA_STATE(bool, bigBannerHideCallSent, false)
  QUILLORA_STATE(bool, bannerBeingShown, false)
  QUILLORA_STATE(bool, BigbannerBeingShown, false)
  QUILLORA_STATE(float, maxWaitToShowOpenAd, 10.0f)
  QUILLORA_STATE(bool, isTestModeEnabled, false)
  QUILLORA_STATE(bool, OpenAdCheck_BannerBeingShown, false)
  QUILLORA_STATE(bool, OpenAdCheck_BigBannerBeingShown, false)
  QUILLORA_STATE(bool, EnableForceUpdate, true)
  QUILLORA_STATE(bool, SDKInitCallSent, false)
  QUILLORA_STATE(int, SDKsessionNumber, 0)
  QUILLORA_STATE(bool, EnableAdBreak, false)
  QUILLORA_STATE(int, AdBreakTimer, 60)
  QUILLORA_STATE(bool, byPassCutomRateUsDialog, false)
  QUILLORA_STATE(bool, LogAFExtraEvents, false)
  QUILLORA_STATE(bool, LoadAdsCallNotSentAlready, false)

 public:
  // Ad-revenue total and its threshold events.
  double userLevelLTV = 0;
  double previousOnedayAdRevenueCache = 0;  // total before the pending addition
  double AdRevenueByFormat = 0;             // the pending addition
  std::string AdFormat;                     // format of the pending addition
  bool logLTV = false;                      // an addition is pending for the next frame
  std::string thresholdEventName;           // the last threshold event sent

  // Life cycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  // Logging: "Quillora: " + message while EnableLogs is on; while off, one notice and then nothing.
  void log(const std::string& message);
  // "Exception Helper Message: " + message, then "Exception: " + the exception's text.
  void LogException(const std::exception* exception, const std::optional<std::string>& message);

  // Initialisation (once per process): the banner positions both networks use, quality control, review
  // prefetch, the "SDKInfo" event, the store update check, and a banner asked for before it.
  void initQuillora(services::admob::AdPosition admobBannerPosition, services::max::AdViewPosition maxBannerPosition,
                    bool adaptive);
  bool isSDKInitialized() const { return AdsSDKInitialized; }
  void setSDKInitCallback(std::function<void()> callback) { SDKInitSuccessCallback = std::move(callback); }
  // Firebase initialisation on the next frame (consent given, or a tracking prompt answered).
  void StartFirebaseInitializations();
  void ATTStatusRecieved(int status);
  // The host's hook that runs Firebase initialisation when the flag above is served.
  void setFirebaseInitialization(std::function<void()> initialize) { firebaseInitialization_ = std::move(initialize); }

  // The game's remote-configuration functions: one adding its defaults, one run after every fetch.
  void setFirebaseRemoteFuntionsForGameLogic(FirebaseManager::DefaultsFunction addDefaults,
                                             std::function<void()> afterFetch);
  // The game's function run whenever ByteBrew reports new remote values.
  void setByteFuntionsForGameLogic(std::function<void()> onRemoteValues);

  // Banners. Simple banner: AdMob size and position, MAX position. Medium rectangle: AdMob and MAX
  // ad-view positions.
  void ShowBanner(Placeholders placement, services::admob::AdSize admobSize, services::admob::AdPosition admobPosition,
                  services::max::AdViewPosition maxPosition);
  void showBigBanner(Placeholders placement, services::admob::AdPosition admobPosition,
                     services::max::AdViewPosition maxPosition);
  void hideBanner();
  void hideBigBanner();
  bool canShowDoubleBanners() const { return DoubleBannerAds; }

  // Interstitials: true when an ad was asked to show. `onClosed` may be empty.
  bool ShowInterestitial(Placeholders placement, AdCallback onClosed);
  bool isInterestitialAvailable(Placeholders placement);
  // Rewarded videos: `completed` runs once the reward was earned and the ad closed; `failed` (may be
  // empty) when no ad was loaded at the placement's network.
  void showRewardedVideoAds(Placeholders placement, AdCallback completed, AdCallback failed);
  // An interstitial, open ad or video is on screen: another full-screen request is refused.
  bool FullScreenAdIsUp();
  bool isRewardedVideoAvailable(Placeholders placement);
  void showRVInter(Placeholders placement, AdCallback completed, AdCallback failed);
  bool isRewardedInterestitialAvailble();
  void enabelRVInterAds();

  int getSessionNumber() const { return SDKsessionNumber; }
  // When the layer's start-up began (UTC milliseconds).
  int64_t getSDKStartTime() const { return SDKStartTime; }

  // The interstitial time check and the ad break, served by InterestitialsManager
  // (QuilloraInterstitialEntries.cpp).
  bool canShowInterBecauseOfTimeCheck();
  void setAdBreakCallBack(AdCallback callback, bool runOnlyOnce);
  void stopAdBreakLogic();

  // Analytics, forwarded unchanged to FirebaseManager.
  void logEvent(const std::string& name);
  void logEventWithStringValueParameter(const std::string& name, const std::optional<std::string>& parameter,
                                        const std::string& value);
  void logEventWithIntValueParameter(const std::string& name, const std::optional<std::string>& parameter, int value);
  void logLevelProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type, int levelNumber,
                           FirebaseManager::LevelFailReason reason);
  void logPowerUpUsage(FirebaseManager::PowerUpNames standard, const std::string& gameName);
  // Adds an impression's revenue to the total on the next frame.
  void updateUserLevelLTV(double value, const std::string& adFormat);

  // Remote values: the default while Firebase is not usable, else the remote value of the key.
  int64_t getRemoteLong(const std::string& key, int64_t fallback);
  bool getRemoteValuebool(const std::string& key, bool fallback);
  double getValueDouble(const std::string& key, double fallback);
  std::string getValueString(const std::string& key, const std::string& fallback);

  // Review prompt: true when a rating dialog (the game's own, or the store's) was opened.
  bool ShowRateUsDialog(int currentLevel);
  void openReviewDialogByGoogle() {
    flg_openGoogleReviewDialog = true;
    WakeUpdates();
  }
  void setUserReviewValue(int value);

  // Internet check; offline it may open the no-internet dialog (see the source).
  bool isInternetAvailable();
  void disableNoInternetDialog();

  // Open-ad pause: set while a full-screen ad is about to show; released 15 seconds after the last release.
  void pauseOpenAdsTemporarily();
  void enableOpenAdsWhichWereTemporarilyPaused();
  bool isOpenAdsPaused() const { return pauseOpenAds; }
  bool getShowMultipleOpenAds();

  // The store's flexible in-app update.
  void startCheckingForAnUpdate();

  void _ShowAndroidToastMessage(const std::string& message);

 private:
  // Firebase initialisation, requested for the next frame.
  bool StartFirebaseInitialization = false;
  std::function<void()> firebaseInitialization_;
  bool logOnce = true;
  bool logNoInternetOnceOnly = true;
  bool runOnce = false;
  std::function<void()> SDKInitSuccessCallback;
  std::function<void()> byteBrewHelperRemoteFuntion;
  bool callByteBrewRemoteOnce = false;
  int64_t SDKStartTime = 0;  // UTC milliseconds
  bool pauseOpenAds = false;
  bool flg_openGoogleReviewDialog = false;
  // The AdMob and MAX positions of the simple banner, kept for a banner shown at initialisation.
  services::admob::AdSize simpleBannerSize_ = services::admob::AdSize::banner();
  services::admob::AdPosition admobBannerPosition_ = services::admob::AdPosition::Top;
  services::max::AdViewPosition maxBannerPosition_ = services::max::AdViewPosition::TopCenter;
  // Late answers of the outside services find the component gone.

  void handOverByteBrewRemote();
  bool quitBecauseNotInitialized();
  void addPendingRevenue();
  // Follows a started update until it is done, then installs it.
  engine::Sequence WatchUpdate(std::shared_ptr<const services::playstore::AppUpdateOperation> operation);
};

#undef QUILLORA_STATE
