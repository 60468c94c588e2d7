/*
 * Loads, shows and pays out rewarded videos through AdMob or MAX, with the placement's JSON entry
 * naming the network to show from. A show stores the completion callback and clears the completed
 * flag, the network's reward event sets the flag, and the closing event leads to payment: for
 * AdMob in Update, for MAX directly in onMaxHidden. Closing also requests the next video. MAX
 * events are subscribed once for the manager, whereas AdMob handlers are attached to each loaded
 * ad, and showingAdmobAd_ keeps a load from destroying the ad on screen.
 */
#include "game/ads/RVManager.h"

#include <string>

#include "game/ads/PlaceholderReader.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/admob/admob.h"
#include "services/max/max_sdk.h"

namespace {

constexpr const char* kLoadRewardedVideoAds = "loadRewardedVideoAds";

using Status = FirebaseManager::AdStatus;
constexpr FirebaseManager::AdFormats kFormat = FirebaseManager::AdFormats::RewardedVideo;

Quillora& Layer() {
  return *Quillora::Instance();
}
// Read from the layer at each call, so a log entry carries the placement current at the time of
// the event, not one remembered from the show.
Placeholders Placement() {
  return Layer().getPlaceholder_RV();
}

void LogAdmob(Status status, const std::optional<services::admob::AdValue>& paid = std::nullopt) {
  FirebaseManager::Instance().logAdmobData(status, kFormat, Placement(), paid);
}
void LogMax(Status status, const services::max::AdInfo* info = nullptr) {
  FirebaseManager::Instance().logMaxAdData(status, kFormat, Placement(), info);
}

}  // namespace

void RVManager::Awake() {
  Register(this);
}

void RVManager::Start() {
  subscribeMax();
}

void RVManager::OnDestroy() {
  maxSubscriptions_.dropAll();
  if (rewardedVideoAd) rewardedVideoAd->destroy();
  Unregister(this);
}

// Sleeps until a closed video wakes it.
void RVManager::Update() {
  SleepUpdates();
  if (!rewardedVideoAdClosed) return;
  // Payment needs both a stored callback and a reported reward. Otherwise only the closed flag is
  // dropped, and a stored callback remains until the next show overwrites it.
  if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    rewardedVideoAdClosed = false;
    rewardedVideoAdisCompleted = false;
    // Flags are reset and the callback is moved out before the call, so a callback that starts
    // another video can store its own without having it erased afterwards. The null assignment is
    // there because a move does not promise an empty source.
    AdCallback completed = std::move(rewardedVideoAdCallbackAction);
    rewardedVideoAdCallbackAction = nullptr;
    completed();
    return;
  }
  rewardedVideoAdClosed = false;
  Layer().log("Rewarded Video Ad is not completed or callback is Null.");
}

// True means that a video was handed to a network, not that it was watched. The three early
// refusals return without calling failed; that runs only when an enabled placement has no video
// ready, and a new load follows.
bool RVManager::showRewardedVideoAds(AdCallback completed, AdCallback failed) {
  Quillora& layer = Layer();
  if (!layer.getAdsSDKInitialized()) {
    layer.log("SDK is not Initialized. Make sure you have called init function.");
    return false;
  }
  const Placeholder* entry = PlaceholderReader::Instance().getPlceHolderObj(Placement());
  if (!entry) {
    layer.log("RV Json Object is Null. Check JSON");
    return false;
  }
  if (!entry->RV.Enabled) {
    layer.log("RV are Disabled from Json for Placeholder: " + std::string(PlaceholderName(Placement())));
    return false;
  }
  if (entry->RV.Network == kNetworkAdmob) {
    if (rewardedVideoAd && rewardedVideoAd->canShowAd()) {
      // Open ads stay paused until the close or failed-to-show handler resumes them.
      layer.pauseOpenAdsTemporarily();
      rewardedVideoAdCallbackAction = std::move(completed);
      // A reward reported for an earlier ad never pays this one.
      rewardedVideoAdisCompleted = false;
      // A second owner for the ad on screen: loads compare against it and then drop their own
      // reference without destroying the ad.
      showingAdmobAd_ = rewardedVideoAd;
      rewardedVideoAd->show(
          ForComponent(this, [this](const services::admob::Reward&) { rewardedVideoAdisCompleted = true; }));
      return true;
    }
  } else if (services::max::MaxSdk* max = MaxNetwork();
             max && max->isRewardedAdReady(layer.ApplovoinRewardedVideoUnitID)) {
    layer.pauseOpenAdsTemporarily();
    rewardedVideoAdCallbackAction = std::move(completed);
    rewardedVideoAdisCompleted = false;
    max->showRewardedAd(layer.ApplovoinRewardedVideoUnitID);
    return true;
  }
  if (failed) failed();
  LogMax(Status::AdFailedToShow);
  loadRewardedVideoAds();
  return false;
}

// Asking has a side effect: when an enabled placement has no video ready, a load is started, so a
// later call may answer true.
bool RVManager::isRewardedVideoAdAvailable(Placeholders placement) {
  Quillora& layer = Layer();
  const Placeholder* entry = PlaceholderReader::Instance().getPlceHolderObj(placement);
  if (!entry) {
    layer.log("RV Json Object is Null. Check JSON");
    return false;
  }
  if (!entry->RV.Enabled) {
    layer.log("RV are Disabled from Json for Placeholder: " + std::string(PlaceholderName(placement)));
    return false;
  }
  if (entry->RV.Network == kNetworkAdmob) {
    if (rewardedVideoAd && rewardedVideoAd->canShowAd()) return true;
    loadRewardedVideoAds();
    layer.log("Admob RewardedAd is Null");
    return false;
  }
  if (services::max::MaxSdk* max = MaxNetwork(); max && max->isRewardedAdReady(layer.ApplovoinRewardedVideoUnitID))
    return true;
  loadRewardedVideoAds();
  return false;
}

// The two flags are independent, so one call may request a video from both networks.
void RVManager::loadRewardedVideoAds() {
  const PlaceholderReader& flags = PlaceholderReader::Instance();
  if (flags.areRewardedAdmob) {
    LogAdmob(Status::AdRequest);
    loadAdmobRewardedAds();
  }
  if (flags.areRewardedMax) {
    if (services::max::MaxSdk* max = MaxNetwork()) {
      LogMax(Status::AdRequest);
      max->loadRewardedAd(Layer().ApplovoinRewardedVideoUnitID);
    }
  }
}

void RVManager::loadAdmobRewardedAds() {
  // The old ad is given up before the new request, so no AdMob video is ready until the answer
  // arrives. An ad still on screen only loses this reference.
  if (rewardedVideoAd && rewardedVideoAd != showingAdmobAd_) rewardedVideoAd->destroy();
  rewardedVideoAd.reset();
  services::admob::MobileAds* admob = AdmobNetwork();
  if (!admob) return;
  admob->loadRewarded(Layer().AdmobRVideoID, services::admob::AdRequest{},
                      ForComponent(this, [this](const std::shared_ptr<services::admob::RewardedAd>& ad,
                                                const std::optional<services::admob::AdError>& error) {
                        Layer().log("Loading RewardedVideoAd");
                        if (!ad) {
                          Layer().log("HandleRewardedAdFailedToLoad event received with message: " +
                                      (error ? error->message : std::string()));
                          return;
                        }
                        // Loads can overlap: if two requests are under way, the second video to
                        // arrive replaces the first, which has to be destroyed here.
                        if (rewardedVideoAd && rewardedVideoAd != showingAdmobAd_) rewardedVideoAd->destroy();
                        rewardedVideoAd = ad;
                        Layer().log("HandleRewardedVideoAdLoaded event received");
                        attachAdmobHandlers(ad);
                      }));
}

void RVManager::attachAdmobHandlers(const std::shared_ptr<services::admob::RewardedAd>& ad) {
  ad->onAdFullScreenContentOpened.subscribe(
      ForComponent(this, [] { Layer().log("HandleRewardedAdOpening event received for RV"); }));
  ad->onAdFullScreenContentClosed.subscribe(ForComponent(this, [this] {
    Quillora& layer = Layer();
    // Must come before the reload: the closed ad is still held in rewardedVideoAd, and
    // loadAdmobRewardedAds destroys it only when it is no longer marked as showing.
    showingAdmobAd_.reset();
    layer.log("HandleRewardedVideoAdClosed event received");
    layer.setlastAdShownTime(AdLayerNowMs());
    loadRewardedVideoAds();
    // Payment is left to Update. The flag is set before the wake-up, because an Update that finds
    // it unset goes back to sleep without paying.
    rewardedVideoAdClosed = true;
    WakeUpdates();
    layer.setAdShowingAtTheMoment(false);
    layer.enableOpenAdsWhichWereTemporarilyPaused();
  }));
  ad->onAdImpressionRecorded.subscribe(
      ForComponent(this, [] { Layer().log("HandleRewardedVideoAdImpressionRecorded event received"); }));
  ad->onAdClicked.subscribe(ForComponent(this, [] {
    Layer().log("HandleRewardedVideoAdClicked event received");
    LogAdmob(Status::AdClick);
  }));
  ad->onAdFullScreenContentFailed.subscribe(ForComponent(this, [this](const services::admob::AdError& error) {
    // Ends the hold, so the next AdMob load may destroy this ad.
    showingAdmobAd_.reset();
    Layer().log("HandleRewardedAdFailedToShow event received with message: " + error.message);
    // Nothing is on screen any more: resume open ads may come back after the usual pause.
    Layer().enableOpenAdsWhichWereTemporarilyPaused();
  }));
  ad->onAdPaid.subscribe(ForComponent(this, [](const services::admob::AdValue& value) {
    Layer().log("Admob Ad Paid.");
    // Stamped here and again at close, so the time since the last ad ends up counting from the end
    // of the video.
    Layer().setlastAdShownTime(AdLayerNowMs());
    Layer().setAdShowingAtTheMoment(true);
    LogAdmob(Status::AdPaid, value);
    Quillora_AppsFlyer::Instance()->trackAdmobRevenue(value, kFormat);
  }));
}

void RVManager::subscribeMax() {
  services::max::MaxSdk* max = MaxNetwork();
  // A second subscription would run the handlers twice for one event, so a filled list ends the
  // call, as does an absent MAX service.
  if (!max || !maxSubscriptions_.empty()) return;
  auto& events = max->rewarded;
  // Only this manager's unit concerns it; the rewarded events of other units pass by.
  const auto mine = [](const std::string& unit) { return unit == Layer().ApplovoinRewardedVideoUnitID; };

  maxSubscriptions_.on(events.onAdLoadedEvent, this, [mine](const std::string& unit, const auto&) {
    if (mine(unit)) Layer().log("HandleRewardedVideoAdLoaded event received");
  });
  maxSubscriptions_.on(events.onAdLoadFailedEvent, this, [this, mine](const std::string& unit, const auto&) {
    if (!mine(unit)) return;
    Layer().log("HandleRewardedAdFailedToLoad event received");
    // The attempt count sets the delay through RetryDelaySeconds. The retry runs the common load,
    // so it also asks AdMob again when that flag is on.
    retryAttempt += 1;
    retryDelay = RetryDelaySeconds(retryAttempt);
    Invoke(
        kLoadRewardedVideoAds, [this] { loadRewardedVideoAds(); }, retryDelay);
  });
  maxSubscriptions_.on(events.onAdDisplayFailedEvent, this,
                       [mine](const std::string& unit, const services::max::ErrorInfo&, const services::max::AdInfo&) {
                         if (!mine(unit)) return;
                         Layer().enableOpenAdsWhichWereTemporarilyPaused();
                         Layer().log("OnRewardedAdFailedToDisplayEvent");
                       });
  maxSubscriptions_.on(events.onAdReceivedRewardEvent, this,
                       [this, mine](const std::string& unit, const auto&, const auto&) {
                         // Only noted here; onMaxHidden pays when the video closes.
                         if (mine(unit)) rewardedVideoAdisCompleted = true;
                       });
  maxSubscriptions_.on(events.onAdHiddenEvent, this, [this, mine](const std::string& unit, const auto&) {
    if (mine(unit)) onMaxHidden();
  });
  maxSubscriptions_.on(events.onAdRevenuePaidEvent, this,
                       [mine](const std::string& unit, const services::max::AdInfo& info) {
                         if (!mine(unit)) return;
                         FirebaseManager::Instance().logMaxAdImpression(info);
                         Layer().setlastAdShownTime(AdLayerNowMs());
                         Layer().setAdShowingAtTheMoment(true);
                         Quillora_AppsFlyer::Instance()->trackMaxRevenue(info, kFormat);
                         LogMax(Status::AdPaid, &info);
                       });
  maxSubscriptions_.on(events.onAdClickedEvent, this,
                       [mine](const std::string& unit, const services::max::AdInfo& info) {
                         if (mine(unit)) LogMax(Status::AdClick, &info);
                       });
}

// The MAX counterpart of the AdMob close handler, paying at once instead of through Update. The
// next load is requested and the showing state cleared before the callback runs; open ads are
// resumed after it.
void RVManager::onMaxHidden() {
  Quillora& layer = Layer();
  layer.log("HandleRewardedVideoAdClosed event received");
  layer.setlastAdShownTime(AdLayerNowMs());
  loadRewardedVideoAds();
  layer.setAdShowingAtTheMoment(false);
  if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    // Cleared before the call, as in Update, so that the callback may start another show.
    rewardedVideoAdisCompleted = false;
    AdCallback completed = std::move(rewardedVideoAdCallbackAction);
    rewardedVideoAdCallbackAction = nullptr;
    completed();
  }
  layer.enableOpenAdsWhichWereTemporarilyPaused();
}
