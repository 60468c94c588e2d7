/*
 * Runs the app-open ad from SDK start-up through showing, closing and reloading. Callbacks and
 * rules raise request flags, and Update serves them in a fixed order on the main loop. A start-up
 * request either takes the launch path, where the splash waits for the ad until a timeout, or
 * starts the networks and opens the menu after a fixed delay. Showing puts the banners away and
 * remembers them in Quillora, so that a close or a failure can bring them back. The last-ad time
 * kept there spaces resume ads.
 */
#include "game/ads/OpenAdsComponent.h"

#include <string>

#include "engine/node.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/AdmobBanners.h"
#include "game/ads/AdmobRVInter.h"
#include "game/ads/InterestitialsManager.h"
#include "game/ads/MaxBanners.h"
#include "game/ads/PlaceholderReader.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraLog.h"
#include "game/ads/QuilloraStartUp.h"
#include "game/ads/RVManager.h"
#include "game/analytics/FirebaseManager.h"
#include "services/admob/admob.h"
#include "services/consent/consent.h"
#include "services/max/max_sdk.h"

namespace {

constexpr const char* kShowOpenAdNow = "ShowOpenAdNow";
constexpr const char* kLoadOpenAds = "LoadOpenAds";
constexpr const char* kDirectlyLoadMenu = "DirectlyLoadMenu";

// The player's answer to the consent form; without a consent service nothing was refused.
bool PlayerConsented() {
  const services::consent::ConsentInformation* consent = AdLayerServices::Current().consent;
  return !consent || consent->canRequestAds();
}

constexpr double kOpenAdValidHours = 4.0;
constexpr double kResumeSpacingSeconds = 30.0;
constexpr double kShowDelayRealSeconds = 0.2;
constexpr double kDirectMenuSeconds = 5.0;
constexpr double kReloadAfterCloseSeconds = 1.0;
constexpr const char* kMaxUserId = "USER_ID";

Quillora& Layer() {
  return *Quillora::Instance();
}
PlaceholderReader& Reader() {
  return PlaceholderReader::Instance();
}
const Placeholder* OpenAdsEntry() {
  return Reader().getPlceHolderObj(Reader().OpenAdPlaceHolder);
}

// Some banner, interstitial or rewarded video of the document uses the network.
bool FormatsUseMax() {
  return Reader().isMaxEnabled;
}
// The RVInter entry counts by its network alone: its Enabled flag is not looked at here, only
// later in loadAdmobFormats.
bool FormatsUseAdmob() {
  const Placeholder* rvInter = Reader().getPlceHolderObj(Reader().RVInterPlaceholder);
  return Reader().isAdmobEnabled || (rvInter && rvInter->RVInter.Network == kNetworkAdmob);
}

}  // namespace

void OpenAdsComponent::Awake() {
  // Gives the age check a sensible start before any ad has loaded.
  loadTime = AdLayerNowMs();
}

void OpenAdsComponent::OnDestroy() {
  sdkSubscriptions_.dropAll();
}

bool OpenAdsComponent::onSplash() const {
  const Quillora& layer = *Quillora::Instance();
  return layer.getcurrentActiveSceneName() == layer.SplashSceneName;
}

// Every request below is raised with a wake; with none left the component sleeps (one raised while it
// runs wakes it again).
void OpenAdsComponent::Update() {
  // Sleeping comes first so that a Raise made by one of the steps below still wakes the component;
  // at the end it would cancel that wake.
  SleepUpdates();
  if (CallFromFirebase_StartOpenAdFuntionality) {
    // Each flag is cleared before its work runs, so a request raised again by that work is kept
    // for another pass.
    CallFromFirebase_StartOpenAdFuntionality = false;
    serveStartUpRequest();
  }
  if (AdmobSDKInnit) {
    AdmobSDKInnit = false;
    onNetworkReady(AdNetwork::Admob);
  }
  if (MaxSDKInitted) {
    MaxSDKInitted = false;
    onNetworkReady(AdNetwork::Max);
  }
  if (OpenAdDismissed) {
    OpenAdDismissed = false;
    if (Layer().OpenAdBG) Layer().OpenAdBG->SetActive(false);
  }
  // Loading is served before showing. When showOpenAds finds no ad and raises flg_LoadOpenAd, that
  // request therefore waits for the next Update.
  if (flg_LoadOpenAd) {
    flg_LoadOpenAd = false;
    LoadOpenAds();
  }
  if (flg_showOpenAd) {
    flg_showOpenAd = false;
    showOpenAds();
  }
  if (endSplashWaitRequested) {
    endSplashWaitRequested = false;
    // Stops the timeout, which would otherwise switch to the menu a second time.
    if (splashWait_) StopCoroutine(splashWait_);
    splashWait_ = {};
    switchToMainMenu();
  }
  if (shouldSetMainMenu) {
    shouldSetMainMenu = false;
    if (auto* startUp = QuilloraStartUp::Instance()) startUp->setMainmenuScene();
  }
}

// ---- Showing -----------------------------------------------------------------------------------------

bool OpenAdsComponent::IsOpenAdAvailable() {
  // Age in hours since the last load: 5400 seconds gives 1.5, which is valid, while exactly 4.0 is
  // already too old.
  const double hours = SecondsSinceMs(loadTime) / 3600.0;
  const bool loaded = openAdLoaded();
  Layer().log("IsOpenAdAvailable Values: " + QuilloraText(hours));
  Layer().log(loaded ? "OpenAd is not Null." : "OpenAd is Null.");
  return loaded && hours < kOpenAdValidHours;
}

// Shows a ready ad or asks for a new one. A missing or expired ad only raises a load; the show is
// not retried here, though onOpenAdLoaded may raise one for the launch ad.
void OpenAdsComponent::showOpenAds() {
  Quillora& layer = Layer();
  if (!IsOpenAdAvailable()) {
    Raise(flg_LoadOpenAd);
    layer.log("Open Ad is not Available at the moment.");
    return;
  }
  layer.log("Open Ad Show call Started.");
  if (isShowingOpenAd) {
    layer.log("Open Ad Not Available, Already Showing. Returning.");
    return;
  }
  if (layer.getbannerBeingShown()) {
    // Noted before hiding, so restoreBannersHiddenForAd knows that this banner was put away for
    // the ad and not by the game.
    layer.setOpenAdCheck_BannerBeingShown(true);
    layer.hideBanner();
  }
  if (layer.getBigbannerBeingShown()) {
    layer.setOpenAdCheck_BigBannerBeingShown(true);
    layer.hideBigBanner();
  }
  // The short delay runs on real time, so a slowed game clock does not stretch it. Readiness is
  // asked again inside because it may have changed in the meantime.
  Invoke(
      kShowOpenAdNow,
      [this] {
        logOpenAdRequest();
        if (openAdCanShow()) {
          // The background goes up just before the ad; Update takes it down once OpenAdDismissed
          // is raised by a close or a failed show.
          if (Layer().OpenAdBG) Layer().OpenAdBG->SetActive(true);
          presentOpenAd();
          return;
        }
        Layer().log(notReadyLine());
        // Nothing came on screen: the banners put away for it come back.
        restoreBannersHiddenForAd();
      },
      kShowDelayRealSeconds, /*realtime=*/true);
}

// Brings back just the banners marked by showOpenAds. Each mark is cleared before its banner is
// shown, so a second call does nothing. Size and position come from the network components, with
// fixed defaults when a component does not exist.
void OpenAdsComponent::restoreBannersHiddenForAd() {
  Quillora& layer = Layer();
  if (layer.getOpenAdCheck_BannerBeingShown()) {
    layer.setOpenAdCheck_BannerBeingShown(false);
    const auto* admob = AdmobBanners::Instance();
    const auto* max = MaxBanners::Instance();
    layer.ShowBanner(layer.getPlaceholder_Banner(),
                     admob ? admob->CurrentSimpleBannerSize : services::admob::AdSize::banner(),
                     admob ? admob->CurrentSimpleBannerPosition : services::admob::AdPosition::Top,
                     max ? max->CurrentSimpleBannerPosition : services::max::AdViewPosition::TopCenter);
  }
  if (layer.getOpenAdCheck_BigBannerBeingShown()) {
    layer.setOpenAdCheck_BigBannerBeingShown(false);
    const auto* admob = AdmobBanners::Instance();
    const auto* max = MaxBanners::Instance();
    layer.showBigBanner(layer.getPlaceholder_BigBanner(),
                        admob ? admob->CurrentBigBannerPosition : services::admob::AdPosition::BottomLeft,
                        max ? max->CurrentBigBannerPosition : services::max::AdViewPosition::BottomLeft);
  }
}

// ---- Answers and events -------------------------------------------------------------------------------

void OpenAdsComponent::onOpenAdLoaded() {
  loadTime = AdLayerNowMs();
  // Shows the ad by itself once, and only on the splash. The show request and the end of the wait
  // are served in the same Update, show first, so the delayed presentation is already scheduled
  // when the menu switch begins.
  if (onSplash() && !openAdIsShownOnceOnStart) {
    Raise(flg_showOpenAd);
    openAdIsShownOnceOnStart = true;
    endSplashWait();
  }
}

void OpenAdsComponent::onOpenAdLoadFailed(const std::string& message) {
  Layer().log("Failed to load the open ad. (reason: {0}) " + message);
  // With no ad to wait for, the menu opens without running out the splash timeout.
  if (onSplash()) endSplashWait();
}

void OpenAdsComponent::onOpenAdDisplayed() {
  isShowingOpenAd = true;
  Layer().log("Displayed app open ad");
}

void OpenAdsComponent::onOpenAdFailedToShow(const std::string& message) {
  Layer().log("Failed to present the ad (reason: {0}) " + message);
  // The ad never covered the screen, so banners and background are put right here, as no close
  // event is relied on.
  restoreBannersHiddenForAd();
  if (onSplash()) endSplashWait();
  Raise(OpenAdDismissed);
}

// Sets the last-ad time, restores the banners and plans the next load. The two log lines may be
// null, in which case nothing is written for that case.
void OpenAdsComponent::onOpenAdClosed(const char* launchLine, const char* otherLine) {
  Quillora& layer = Layer();
  layer.log("Closed app open ad");
  isShowingOpenAd = false;
  if (flg_temp) {
    flg_temp = false;
    // After the launch open ad an interstitial may show at once.
    layer.setlastAdShownTime(AdLayerNowMs() - static_cast<int64_t>(layer.getadTimerInter()) * 1000);
    if (launchLine) layer.log(launchLine);
  } else {
    layer.setlastAdShownTime(AdLayerNowMs());
    if (otherLine) layer.log(otherLine);
  }
  restoreBannersHiddenForAd();
  Raise(OpenAdDismissed);
  // A replacement is loaded only when resume ads are on, since those are what would use it.
  if (const Placeholder* entry = OpenAdsEntry(); entry && entry->OpenAd.ShowOnResume)
    Invoke(
        kLoadOpenAds, [this] { LoadOpenAds(); }, kReloadAfterCloseSeconds);
}

// ---- Resume rule --------------------------------------------------------------------------------------

bool OpenAdsComponent::shouldShowOpenAdOnAppStateChanged() {
  Quillora& layer = Layer();
  const double seconds = SecondsSinceMs(layer.getlastAdShownTime());
  layer.log("Pause OpenAds Value is:" + QuilloraText(layer.isOpenAdsPaused()) +
            " & LastAdShow Time: " + QuilloraText(seconds));
  const Placeholder* entry = OpenAdsEntry();
  // Without an entry the minimum is 0, so the session number sets no real limit.
  const int resumeSession = entry ? entry->OpenAd.ResumeOpenAdSessionNumber : 0;
  // All three conditions must hold, and the spacing is strict: exactly 30 seconds is refused, 31
  // passes. With a resume session of 3, session 2 is refused and session 3 passes.
  return seconds > kResumeSpacingSeconds && !layer.isOpenAdsPaused() && layer.getSDKsessionNumber() >= resumeSession;
}

void OpenAdsComponent::checkForOpenAdsOnStateChanged(bool focus) {
  Quillora& layer = Layer();
  const Placeholder* entry = OpenAdsEntry();
  const bool onResume = entry && entry->OpenAd.ShowOnResume;
  // Worked out even when focus is lost or resume ads are off, so that the refusal line below can
  // report each value.
  const bool timing = shouldShowOpenAdOnAppStateChanged();
  const bool noAdOnScreen = !layer.getAdShowingAtTheMoment();
  if (focus && onResume && timing && noAdOnScreen) {
    Raise(flg_showOpenAd);
    // Update serves the raised show later, so the placement is already Revive when the ad request
    // is logged.
    layer.setPlaceholder_OpenAd(Placeholders::Revive);
    layer.log("Showing OpenAd on State Changed.");
    return;
  }
  layer.log("Cannot Show Open Ads on State Changed." + QuilloraText(onResume) + " : " + QuilloraText(timing) + " : " +
            QuilloraText(noAdOnScreen));
}

// ---- Start-up -----------------------------------------------------------------------------------------

void OpenAdsComponent::serveStartUpRequest() {
  const bool ownIsAdmob = network() == AdNetwork::Admob;
  if (QuilloraStartUp::shouldShowOpenAdsOnStartUpBasedOnSessionNumber()) {
    launchPath_ = true;
    // A repeated request replaces the running wait, so two timeouts never run side by side.
    if (splashWait_) StopCoroutine(splashWait_);
    splashWait_ = StartCoroutine(SplashWait());
    if (ownIsAdmob)
      initAdmob();
    else
      initMax(/*declareConsent=*/true, /*passDoNotSell=*/false);
    return;
  }
  if (ownIsAdmob) {
    if (FormatsUseMax()) initMax(/*declareConsent=*/true, /*passDoNotSell=*/false);
    initAdmob();
  } else {
    initMax(/*declareConsent=*/true, /*passDoNotSell=*/false);
    if (FormatsUseAdmob())
      initAdmob();
    else
      Layer().log("Admob Not Inited for Banners.");
  }
  LoadOpenAds();
  // Marks the launch showing as done, so an ad that loads while the splash is still up is kept and
  // not shown.
  openAdIsShownOnceOnStart = true;
  Invoke(
      kDirectlyLoadMenu, [this] { Raise(shouldSetMainMenu); }, kDirectMenuSeconds);
  Layer().log("Not waiting for OpenAds, Directly Loading Menu.");
}

// Loads the formats of the network that just came up. The rest applies just to the launch path and
// the own network: it settles the launch ad, then starts the other network if some format needs
// it.
void OpenAdsComponent::onNetworkReady(AdNetwork which) {
  if (which == AdNetwork::Admob)
    loadAdmobFormats();
  else
    loadMaxFormats();
  if (!launchPath_ || which != network()) return;

  // The launch path: the own network is ready.
  const Placeholder* entry = OpenAdsEntry();
  if (!(entry && entry->OpenAd.ShowOnLaunch) && onSplash()) {
    Layer().log("Open Ads are disabled. Cannot Show.");
    endSplashWait();
  } else if (!IsOpenAdAvailable()) {
    // The mark is set before the request, so it is in place whenever the answer arrives.
    markLaunchRequest();
    LoadOpenAds();
  }
  if (which == AdNetwork::Admob) {
    if (FormatsUseMax()) initMax(/*declareConsent=*/false, /*passDoNotSell=*/true);
  } else if (FormatsUseAdmob()) {
    initAdmob();
  } else {
    Layer().log("Admob Not Inited for Banners.");
  }
}

void OpenAdsComponent::loadAdmobFormats() {
  const bool fromMax = network() == AdNetwork::Max;
  Quillora& layer = Layer();
  auto& analytics = FirebaseManager::Instance();
  using Status = FirebaseManager::AdStatus;
  using Formats = FirebaseManager::AdFormats;
  // When the open ads belong to MAX, AdMob interstitials load whatever areInterAdmob says;
  // otherwise that flag decides. loadMaxFormats mirrors this for MAX.
  if (fromMax || Reader().areInterAdmob) {
    if (auto* inters = InterestitialsManager::Instance()) {
      analytics.logAdmobData(Status::AdRequest, Formats::Interestitial, layer.getPlaceholder_Inter(), std::nullopt);
      inters->loadAdmobInterAd();
    }
  }
  const Placeholder* rvInter = Reader().getPlceHolderObj(Reader().RVInterPlaceholder);
  if (rvInter && rvInter->RVInter.Enabled && rvInter->RVInter.Network == kNetworkAdmob) {
    layer.enabelRVInterAds();
    if (auto* component = AdmobRVInter::Instance()) component->loadAdmobRVInter();
  }
  if (Reader().areRewardedAdmob) {
    if (auto* rewarded = RVManager::Instance()) {
      analytics.logAdmobData(Status::AdRequest, Formats::RewardedVideo, layer.getPlaceholder_RV(), std::nullopt);
      rewarded->loadAdmobRewardedAds();
    }
  }
}

void OpenAdsComponent::loadMaxFormats() {
  const bool fromMax = network() == AdNetwork::Max;
  if (!fromMax || Reader().areInterMax) {
    if (auto* inters = InterestitialsManager::Instance()) inters->loadMaxAd();
  }
  if (Reader().areRewardedMax) {
    if (services::max::MaxSdk* max = MaxNetwork()) {
      FirebaseManager::Instance().logMaxAdData(FirebaseManager::AdStatus::AdRequest,
                                               FirebaseManager::AdFormats::RewardedVideo, Layer().getPlaceholder_RV(),
                                               nullptr);
      max->loadRewardedAd(Layer().ApplovoinRewardedVideoUnitID);
    }
  }
}

void OpenAdsComponent::initAdmob() {
  services::admob::MobileAds* admob = AdmobNetwork();
  if (!admob) {
    Layer().log("AdMob is not available.");
    return;
  }
  admob->setRaiseAdEventsOnMainThread(true);
  // The callback just raises a flag; the formats are loaded from Update.
  admob->initialize(ForComponent(this, [this] { Raise(AdmobSDKInnit); }));
}

void OpenAdsComponent::initMax(bool declareConsent, bool passDoNotSell) {
  services::max::MaxSdk* max = MaxNetwork();
  if (!max) {
    Layer().log("AppLovin MAX is not available.");
    return;
  }
  // Subscribes once even if initMax runs again, and before initializeSdk so the ready event is not
  // missed.
  if (sdkSubscriptions_.empty()) {
    sdkSubscriptions_.on(max->onSdkInitializedEvent, this, [this](const auto&) {
      services::max::MaxSdk* sdk = MaxNetwork();
      if (Layer().getisTestModeEnabled())
        sdk->showMediationDebugger();
      else
        sdk->setCreativeDebuggerEnabled(false);
      Raise(MaxSDKInitted);
    });
  }
  const Quillora& layer = Layer();
  // Key, user and privacy settings are handed over before initializeSdk, so they are in place when
  // the SDK starts.
  max->setSdkKey(layer.ApplovinSDKKey);
  max->setUserId(kMaxUserId);
  max->setIsAgeRestrictedUser(layer.isChildDirected);
  if (declareConsent) max->setHasUserConsent(PlayerConsented());
  if (passDoNotSell) max->setDoNotSell(layer.isChildDirected);
  max->initializeSdk();
}

// ---- The splash wait and the switch -------------------------------------------------------------------

engine::Sequence OpenAdsComponent::SplashWait() {
  const float wait = Layer().getmaxWaitToShowOpenAd();
  co_await engine::Wait{static_cast<double>(wait)};
  // The handle is cleared because this sequence is finishing and must not be stopped later.
  splashWait_ = {};
  // Something else may have left the splash during the wait; switching again would pull the player
  // back to the menu.
  if (!onSplash()) co_return;
  Layer().log("Scene Switched after Waiting for Ad. " + QuilloraText(static_cast<double>(wait)) + "S");
  switchToMainMenu();
}

void OpenAdsComponent::switchToMainMenu() {
  if (auto* startUp = QuilloraStartUp::Instance()) startUp->setMainmenuScene();
  // The cast drops the fraction: 7.9 seconds is reported as 7.
  const auto seconds = static_cast<int>(SecondsSinceMs(Layer().getSDKStartTime()));
  Layer().logEventWithIntValueParameter("SDKStartTime", std::string("Seconds"), seconds);
}
