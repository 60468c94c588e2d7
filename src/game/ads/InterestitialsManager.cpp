/*
 * Requests, shows and replaces interstitials from AdMob and from two MAX units. Three availability
 * flags decide what loadInterestitials asks for, so a flag has to be lowered before a reload or
 * that ad is skipped. ShowInterestitial picks the network from the layer's current placement and
 * marks the ad as showing; the closing event clears that mark, stamps the last-ad time kept in the
 * layer, hands back the stored callback and reloads or starts the double ad. Start has to find the
 * MAX SDK for its events to be subscribed.
 */
#include "game/ads/InterestitialsManager.h"

#include <string>

#include "game/ads/PlaceholderReader.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraLog.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/admob/admob.h"
#include "services/max/max_sdk.h"

namespace {

constexpr const char* kLoadInterestitials = "loadInterestitials";

using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
constexpr Formats kFormat = Formats::Interestitial;

Quillora& Layer() {
  return *Quillora::Instance();
}
Placeholders Placement() {
  return Layer().getPlaceholder_Inter();
}
std::string PlacementName() {
  return std::string(PlaceholderName(Placement()));
}

void LogAdmob(Status status, const std::optional<services::admob::AdValue>& paid = std::nullopt) {
  FirebaseManager::Instance().logAdmobData(status, kFormat, Placement(), paid);
}
void LogMax(Status status, const services::max::AdInfo* info = nullptr) {
  FirebaseManager::Instance().logMaxAdData(status, kFormat, Placement(), info);
}

}  // namespace

void InterestitialsManager::Awake() {
  Register(this);
}

void InterestitialsManager::Start() {
  subscribeMax();
}

// The MAX subscriptions go first, since their handlers capture this object and would otherwise
// outlive it.
void InterestitialsManager::OnDestroy() {
  maxSubscriptions_.dropAll();
  if (AdmobInterestitialAd) AdmobInterestitialAd->destroy();
  Unregister(this);
}

// Sleeps until a closed interstitial wakes it.
void InterestitialsManager::Update() {
  // Sleeping comes before the callback, so that a WakeUpdates caused by the callback is not
  // cancelled afterwards.
  SleepUpdates();
  if (!interAdClosed) return;
  interAdClosed = false;
  // The callback is moved out and the member cleared before the call. The callback may itself ask
  // for another interstitial and store a new callback, which clearing afterwards would erase.
  AdCallback callback = std::move(InterAdClosedCallBack);
  InterAdClosedCallBack = nullptr;
  if (callback) callback();
}

// Checks run from the placement's own settings to the ad's readiness, and true means a show call
// was sent to a network, not that the ad appeared. A refusal for a missing entry, a disabled
// record or the session number comes before the callback is stored, so that callback is dropped
// and an earlier stored one stays.
bool InterestitialsManager::ShowInterestitial(AdCallback onClosed) {
  Quillora& layer = Layer();
  const Placeholder* entry = PlaceholderReader::Instance().getPlceHolderObj(Placement());
  if (!entry) {
    interTemp.reset();
    layer.log("RV Json Object is Null. Check JSON");
    return false;
  }
  interTemp = *entry;
  const AdType& inter = interTemp->Inter;
  if (!inter.Enabled) {
    layer.log("Inter are Disabled from Json for Placeholder: " + PlacementName());
    return false;
  }
  // StartFromSession is the first session allowed: with 3, session 2 is refused and session 3
  // passes.
  if (layer.getSDKsessionNumber() < inter.StartFromSession) {
    layer.log("Inters Cannot be Shown Due to Session Number. " + std::to_string(inter.StartFromSession) + "/" +
              std::to_string(layer.getSDKsessionNumber()));
    return false;
  }
  // A callback stays until an interstitial closes, even when none shows now.
  if (onClosed) InterAdClosedCallBack = std::move(onClosed);

  services::max::MaxSdk* max = MaxNetwork();
  // This branch comes before the time check on purpose of order: when the first half of a double
  // ad closes, onMaxHidden has just stamped the last-ad time, so the check would refuse the second
  // half.
  if (showDoubleAd || inter.Network == kNetworkMaxSecondUnit) {
    // Cleared before the readiness test, so a second unit that is not loaded uses up the double ad
    // instead of turning the next request into one.
    showDoubleAd = false;
    const std::string& unit = layer.ApplovoinInterestitialUnitIDWithoutAdmob;
    if (max && max->isInterstitialReady(unit)) {
      layer.log("Showing D Ad or Showing MID 3");
      layer.pauseOpenAdsTemporarily();
      // Called before the network's show call, so the placement and the showing state are already
      // set when a display, failure or hidden event arrives.
      showing();
      max->showInterstitial(unit);
      return true;
    }
    layer.log("Double Ad is Not Loaded.");
    return false;
  }
  if (!canShowInterBecauseOfTimeCheck()) {
    layer.log("Cannot Show Ads because of time.");
    return false;
  }
  // AdMob is used for its own network value only; a Network of 0, for instance, falls through to
  // the first MAX unit below. On both paths an ad that is not ready is logged as a failed show and
  // a load is started for a later request.
  if (inter.Network == kNetworkAdmob) {
    if (AdmobInterestitialAd && AdmobInterestitialAd->canShowAd()) {
      layer.pauseOpenAdsTemporarily();
      showing();
      AdmobInterestitialAd->show();
      return true;
    }
    layer.log("Admob Inter Ad Failed to Show.");
    LogAdmob(Status::AdFailedToShow);
    loadInterestitials();
    return false;
  }
  if (max && max->isInterstitialReady(layer.ApplovoinInterestitialUnitID)) {
    layer.pauseOpenAdsTemporarily();
    showing();
    max->showInterstitial(layer.ApplovoinInterestitialUnitID);
    return true;
  }
  layer.log("Max Inter Ad Failed to Show.");
  LogMax(Status::AdFailedToShow);
  loadInterestitials();
  return false;
}

// The comparison is strict: with a timer of 30, exactly 30 seconds is refused and 30.5 is allowed.
// The last-ad time belongs to the layer and is stamped here both when an ad is paid and when it
// closes, so the later of the two counts.
bool InterestitialsManager::canShowInterBecauseOfTimeCheck() {
  Quillora& layer = Layer();
  const double seconds = SecondsSinceMs(layer.getlastAdShownTime());
  tempBoolForTimeCheckInter = seconds > layer.getadTimerInter();
  layer.log("LastAdShow Time: " + QuilloraText(seconds) + "/" + std::to_string(layer.getadTimerInter()) +
            " So Returning: " + QuilloraText(tempBoolForTimeCheckInter));
  return tempBoolForTimeCheckInter;
}

// Not a pure query: it replaces interTemp with the entry asked about, and a negative answer also
// starts a load. It leaves out the enabled, session and time checks, so ShowInterestitial may
// still refuse after a true result.
bool InterestitialsManager::isInterestitialReadyToShow(Placeholders placement) {
  const Placeholder* entry = PlaceholderReader::Instance().getPlceHolderObj(placement);
  if (entry) {
    interTemp = *entry;
    if (entry->Inter.Network == kNetworkAdmob) {
      if (AdmobInterestitialAd && AdmobInterestitialAd->canShowAd()) return true;
    } else if (services::max::MaxSdk* max = MaxNetwork();
               max && max->isInterstitialReady(Layer().ApplovoinInterestitialUnitID)) {
      return true;
    }
  }
  loadInterestitials();
  return false;
}

// Requests only what the document's flags want and the availability flags report as lacking, so it
// can be called after any close or failure. AdMob is handled before the MAX null check and
// therefore loads even when MAX is absent.
void InterestitialsManager::loadInterestitials() {
  Quillora& layer = Layer();
  const PlaceholderReader& flags = PlaceholderReader::Instance();
  layer.log("Trying to Load Interestitials.");
  if (flags.areInterAdmob && !AdmobAdAvailable) {
    LogAdmob(Status::AdRequest);
    loadAdmobInterAd();
    layer.log("Call Sent to Load Admob Inter 1");
  }
  services::max::MaxSdk* max = MaxNetwork();
  if (!max) return;
  // Unlike loadAdmobInterAd, this does not raise the MAX flags; the loaded event does. A second
  // call before that event sends the request again.
  if (flags.areInterMax && !MaxAdAvailable) {
    max->loadInterstitial(layer.ApplovoinInterestitialUnitID);
    LogMax(Status::AdRequest);
    layer.log("Call Sent to Load Max Inter 1");
  }
  if (flags.DoubleAdsEnabled && !DoubleAdAvailable) {
    max->loadInterstitial(layer.ApplovoinInterestitialUnitIDWithoutAdmob);
    LogMax(Status::AdRequest);
    layer.log("Call Sent to Load Max Inter 2");
  }
}

void InterestitialsManager::loadMaxAd() {
  Quillora& layer = Layer();
  services::max::MaxSdk* max = MaxNetwork();
  if (!max) return;
  if (!MaxAdAvailable) {
    // Raised before the answer arrives, so that loadInterestitials does not repeat this first
    // request in the meantime. A load failure lowers it again. The request does not look at
    // areInterMax, while the second unit below still needs DoubleAdsEnabled.
    MaxAdAvailable = true;
    max->loadInterstitial(layer.ApplovoinInterestitialUnitID);
    layer.log("Call Sent to Load Max Inter For the First Time");
    LogMax(Status::AdRequest);
  }
  if (PlaceholderReader::Instance().DoubleAdsEnabled && !DoubleAdAvailable) {
    max->loadInterstitial(layer.ApplovoinInterestitialUnitIDWithoutAdmob);
    LogMax(Status::AdRequest);
    layer.log("Call Sent to Load Max Inter 2 For the First Time");
  }
}

// Replaces the held ad: the old one is destroyed and released first, even when AdMob turns out to
// be absent and nothing new is requested.
void InterestitialsManager::loadAdmobInterAd() {
  services::admob::MobileAds* admob = AdmobNetwork();
  if (AdmobInterestitialAd) {
    AdmobInterestitialAd->destroy();
    AdmobInterestitialAd.reset();
  }
  if (!admob) return;
  // Set before the request, so further loadInterestitials calls skip AdMob while it is pending,
  // and so a failure reported during the call itself is not overwritten with true.
  AdmobAdAvailable = true;
  admob->loadInterstitial(Layer().AdmobInterID, services::admob::AdRequest{},
                          ForComponent(this, [this](const std::shared_ptr<services::admob::InterstitialAd>& ad,
                                                    const std::optional<services::admob::AdError>& error) {
                            if (!ad) {
                              Layer().log("AdmobInterHandleFailedToReceiveAd event received with message: " +
                                          (error ? error->message : std::string()));
                              // Lowering the flag is the whole recovery here: no retry is
                              // scheduled, and the next loadInterestitials call asks again.
                              AdmobAdAvailable = false;
                              return;
                            }
                            AdmobInterestitialAd = ad;
                            Layer().log("AdmobInterHandleAdLoaded event received");
                            attachAdmobHandlers(ad);
                          }));
}

// Handlers belong to one ad object, so each newly loaded ad needs this call. Without it a close
// would never lower AdmobAdAvailable, and no replacement would be requested.
void InterestitialsManager::attachAdmobHandlers(const std::shared_ptr<services::admob::InterstitialAd>& ad) {
  ad->onAdFullScreenContentOpened.subscribe(
      ForComponent(this, [] { Layer().log("AdmobInterHandleAdOpening event received"); }));
  ad->onAdFullScreenContentClosed.subscribe(ForComponent(this, [this] {
    Quillora& layer = Layer();
    // Has to precede loadInterestitials below, which skips AdMob while this flag is true.
    AdmobAdAvailable = false;
    shown();
    layer.log("AdmobInterHandleAdClosed event received");
    layer.setlastAdShownTime(AdLayerNowMs());
    loadInterestitials();
    // The game's callback is not run inside the AdMob event. The flag and the wake-up pass it to
    // Update, which runs it once and goes back to sleep.
    interAdClosed = true;
    WakeUpdates();
    layer.setAdShowingAtTheMoment(false);
    layer.enableOpenAdsWhichWereTemporarilyPaused();
  }));
  ad->onAdImpressionRecorded.subscribe(
      ForComponent(this, [] { Layer().log("AdmobInterHandleAdRecorded event received"); }));
  ad->onAdClicked.subscribe(ForComponent(this, [] {
    Layer().log("AdmobInterHandleAdClicked event received");
    LogAdmob(Status::AdClick);
  }));
  ad->onAdFullScreenContentFailed.subscribe(ForComponent(this, [this](const services::admob::AdError& error) {
    Layer().log("AdmobInterHandleAdFailedToShowAd event received with error: " + error.message);
    shown();
    Layer().enableOpenAdsWhichWereTemporarilyPaused();
    // The ad is used up: a new one is loaded, as after a failed MAX show.
    AdmobAdAvailable = false;
    // This raises the same retryAttempt that MAX failures use, so an AdMob show failure also
    // counts towards the delay of the next MAX retry. The close callback stays stored for a later
    // ad.
    scheduleReload();
  }));
  ad->onAdPaid.subscribe(ForComponent(this, [](const services::admob::AdValue& value) {
    Layer().setlastAdShownTime(AdLayerNowMs());
    Layer().setAdShowingAtTheMoment(true);
    LogAdmob(Status::AdPaid, value);
    Quillora_AppsFlyer::Instance()->trackAdmobRevenue(value, kFormat);
  }));
}

// Sorts an event by its unit id. Other stands for ids this class does not manage, whose events
// must not change its flags. The first id is tested first and wins if both ids are equal.
InterestitialsManager::MaxUnit InterestitialsManager::unitOf(const std::string& adUnitId) const {
  const Quillora& layer = *Quillora::Instance();
  if (adUnitId == layer.ApplovoinInterestitialUnitID) return MaxUnit::First;
  if (adUnitId == layer.ApplovoinInterestitialUnitIDWithoutAdmob) return MaxUnit::Second;
  return MaxUnit::Other;
}

void InterestitialsManager::subscribeMax() {
  services::max::MaxSdk* max = MaxNetwork();
  // A second call must not subscribe again: with doubled handlers one failed load would raise
  // retryAttempt by 2 and one close would be handled twice.
  if (!max || !maxSubscriptions_.empty()) return;
  auto& events = max->interstitial;

  maxSubscriptions_.on(events.onAdLoadedEvent, this, [this](const std::string& unit, const auto&) {
    switch (unitOf(unit)) {
      case MaxUnit::First:
        MaxAdAvailable = true;
        Layer().log("Max Inter Ad Loaded 1");
        break;
      case MaxUnit::Second:
        DoubleAdAvailable = true;
        Layer().log("Max Inter Ad Loaded 2");
        break;
      case MaxUnit::Other:
        break;
    }
  });
  maxSubscriptions_.on(events.onAdLoadFailedEvent, this,
                       [this](const std::string& unit, const services::max::ErrorInfo& error) {
                         Layer().log("InterHandleFailedToReceiveAd event received with message: " + error.message);
                         switch (unitOf(unit)) {
                           case MaxUnit::First:
                             MaxAdAvailable = false;
                             Layer().log("Max Inter Ad Load Failed 1");
                             break;
                           case MaxUnit::Second:
                             DoubleAdAvailable = false;
                             Layer().log("Max Inter Ad Load Failed 2");
                             break;
                           case MaxUnit::Other:
                             break;
                         }
                         scheduleReload();
                       });
  maxSubscriptions_.on(events.onAdDisplayedEvent, this,
                       [](const std::string&, const auto&) { Layer().log("InterHandleAdOpening event received"); });
  maxSubscriptions_.on(events.onAdDisplayFailedEvent, this,
                       [this](const std::string& unit, const services::max::ErrorInfo&, const services::max::AdInfo&) {
                         Layer().enableOpenAdsWhichWereTemporarilyPaused();
                         // The state and the unit's flag are reset before the reload is scheduled,
                         // because loadInterestitials asks only for units whose flag is false. The
                         // failed ad is spent and has to count as missing.
                         if (unitOf(unit) != MaxUnit::Other) shown();
                         if (unitOf(unit) == MaxUnit::First) MaxAdAvailable = false;
                         if (unitOf(unit) == MaxUnit::Second) DoubleAdAvailable = false;
                         scheduleReload();
                       });
  maxSubscriptions_.on(events.onAdClickedEvent, this,
                       [](const std::string&, const services::max::AdInfo& info) { LogMax(Status::AdClick, &info); });
  maxSubscriptions_.on(events.onAdRevenuePaidEvent, this, [](const std::string&, const services::max::AdInfo& info) {
    FirebaseManager::Instance().logMaxAdImpression(info);
    Layer().setlastAdShownTime(AdLayerNowMs());
    Layer().setAdShowingAtTheMoment(true);
    LogMax(Status::AdPaid, &info);
    Quillora_AppsFlyer::Instance()->trackMaxRevenue(info, kFormat);
  });
  maxSubscriptions_.on(events.onAdHiddenEvent, this,
                       [this](const std::string& unit, const auto&) { onMaxHidden(unit); });
  Layer().log("Max Callbacks Added.");
}

// Keeps the placement at the moment of showing, since the layer's current placement can change
// before the ad closes.
void InterestitialsManager::showing() {
  showing_ = true;
  shownPlacement_ = Placement();
}

void InterestitialsManager::shown() {
  showing_ = false;
}

// Ends a MAX show. The showing state is cleared before the callback, so isShowingAd() is already
// false inside it. Unlike an AdMob close, the callback runs right here and not in Update.
void InterestitialsManager::onMaxHidden(const std::string& adUnitId) {
  if (unitOf(adUnitId) != MaxUnit::Other) shown();
  Quillora& layer = Layer();
  layer.log("InterHandleAdClosed event received");
  layer.setlastAdShownTime(AdLayerNowMs());
  layer.setAdShowingAtTheMoment(false);
  AdCallback callback = std::move(InterAdClosedCallBack);
  InterAdClosedCallBack = nullptr;
  if (callback) callback();
  // Has to come before the switch: a double ad started there pauses the open ads again, and
  // enabling them afterwards would undo that pause.
  layer.enableOpenAdsWhichWereTemporarilyPaused();

  switch (unitOf(adUnitId)) {
    case MaxUnit::First: {
      MaxAdAvailable = false;
      // The placement of the ad that closed decides, not that of a request made while it was up.
      const std::string shownName(PlaceholderName(shownPlacement_));
      const Placeholder* entry = PlaceholderReader::Instance().getPlceHolderObj(shownPlacement_);
      // For a placement with DoubleAds and Network 1, the first unit's close sets showDoubleAd and
      // ShowInterestitial takes the second unit. That unit's close lands in the Second case, which
      // only reloads, so the chain ends after two ads.
      if (entry && entry->Inter.DoubleAds && entry->Inter.Network != kNetworkMaxSecondUnit) {
        showDoubleAd = true;
        layer.log("Showing Double Ads. For " + shownName);
        // ShowInterestitial reads the placement from the layer, so the closed ad's placement is
        // put back first. The null callback leaves the stored one as it is.
        layer.setPlaceholder_Inter(shownPlacement_);
        ShowInterestitial(nullptr);
        return;
      }
      layer.log("No Double Ads Enabled." + shownName);
      loadInterestitials();
      break;
    }
    case MaxUnit::Second:
      DoubleAdAvailable = false;
      loadInterestitials();
      break;
    case MaxUnit::Other:
      break;
  }
}

// The count is raised before the delay is worked out, so the first failure passes 1. When the call
// fires, loadInterestitials checks the flags again and skips whatever has loaded by then.
void InterestitialsManager::scheduleReload() {
  retryAttempt += 1;
  retryDelay = RetryDelaySeconds(retryAttempt);
  Invoke(
      kLoadInterestitials, [this] { loadInterestitials(); }, retryDelay);
}

// With ad breaks disabled, an earlier callback and timer are left untouched. Otherwise the running
// timer is stopped before the new one starts, so that two loops do not call the same callback.
void InterestitialsManager::setAdBreakCallBack(AdCallback callback, bool runOnlyOnce) {
  Quillora& layer = Layer();
  if (!layer.getEnableAdBreak()) {
    layer.log("AdBreak is Disabled..Make sure it is enabled.");
    return;
  }
  adBreakCallBack = std::move(callback);
  if (adBreakTimer_) StopCoroutine(adBreakTimer_);
  adBreakTimer_ = StartCoroutine(AdBreakTimer(runOnlyOnce));
  layer.log("AdBreak Started");
}

void InterestitialsManager::stopAdBreakLogic() {
  if (!adBreakTimer_) {
    Layer().log("AdBreak is not running. Nothing to stop.");
    return;
  }
  StopCoroutine(adBreakTimer_);
  adBreakTimer_ = {};
  Layer().log("AdBreak Stopped.");
}

// The interval is read from the layer on each round, so a changed value applies from the next
// wait. The callback runs after a full wait, not at the start.
engine::Sequence InterestitialsManager::AdBreakTimer(bool runOnlyOnce) {
  while (true) {
    co_await engine::Wait{static_cast<double>(Layer().getAdBreakTimer())};
    if (adBreakCallBack) adBreakCallBack();
    if (runOnlyOnce) break;
    Layer().log("AdBreak Timer Restarted.");
  }
  // Reached only after a single run. Emptying the handle lets stopAdBreakLogic report that nothing
  // is running.
  adBreakTimer_ = {};
}
