/*
 * Loads and shows an AdMob rewarded interstitial and reports the outcome through the caller's
 * completed or failed function. The ad's events do not call those functions: they set flags, and
 * Update acts on them, first the outcome and then the reload. A reload goes through invokeLoadAd,
 * which waits out the back-off delay before loadAdmobRVInter runs. CurrentlyTheAdIsBeingLoaded
 * blocks a second load until the first one fails, or its ad is opened or fails to open.
 */
#include "game/ads/AdmobRVInter.h"

#include <string>

#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/admob/admob.h"

namespace {

constexpr const char* kLoadAdmobRVInter = "loadAdmobRVInter";

using Status = FirebaseManager::AdStatus;
constexpr FirebaseManager::AdFormats kFormat = FirebaseManager::AdFormats::RewardedInterestitial;

Quillora& Layer() {
  return *Quillora::Instance();
}

void LogAdmob(Status status, const std::optional<services::admob::AdValue>& paid = std::nullopt) {
  FirebaseManager::Instance().logAdmobData(status, kFormat, Layer().getPlaceholder_RVInter(), paid);
}

}  // namespace

void AdmobRVInter::Awake() {
  Register(this);
}

void AdmobRVInter::OnDestroy() {
  if (_rewardedInterstitialAd) _rewardedInterstitialAd->destroy();
  Unregister(this);
}

void AdmobRVInter::Update() {
  // Each flag is cleared before its function runs, so a request made inside that function is not
  // wiped afterwards. If the completed function asks for another show and no ad is ready, adFailed
  // is set and handled in this same pass.
  if (adCompleted) {
    adCompleted = false;
    if (rvCompletedCallBack) rvCompletedCallBack();
  }
  if (adFailed) {
    adFailed = false;
    if (rvFailedCallBack) rvFailedCallBack();
  }
  if (invokeLoadCall) {
    invokeLoadCall = false;
    invokeLoadAd();
  }
}

bool AdmobRVInter::isAdReady() const {
  return _rewardedInterstitialAd && _rewardedInterstitialAd->canShowAd();
}

bool AdmobRVInter::showAdmobRVInter(Placeholders /*placement*/, AdCallback completed, AdCallback failed) {
  // Stored before the ready check because the failed path needs them too: Update calls the failed
  // function later, although this method has already returned false.
  rvCompletedCallBack = std::move(completed);
  rvFailedCallBack = std::move(failed);
  if (isAdReady()) {
    adRewarded = false;
    showing_ = _rewardedInterstitialAd;
    _rewardedInterstitialAd->show(ForComponent(this, [this](const services::admob::Reward&) { adRewarded = true; }));
    return true;
  }
  Layer().log("Admob RV Inter Failed to Show. Either it is Null of is not Able to Show. Trying to Load Again.");
  adFailed = true;
  invokeLoadCall = true;
  LogAdmob(Status::AdFailedToShow);
  return false;
}

void AdmobRVInter::invokeLoadAd() {
  // Raised before the delay is worked out, so the first reload uses RetryDelaySeconds(1).
  retryAttempt += 1;
  retryDelay = RetryDelaySeconds(retryAttempt);
  Invoke(
      kLoadAdmobRVInter, [this] { loadAdmobRVInter(); }, retryDelay);
}

void AdmobRVInter::loadAdmobRVInter() {
  if (CurrentlyTheAdIsBeingLoaded) return;
  services::admob::MobileAds* admob = AdmobNetwork();
  if (!admob) return;
  CurrentlyTheAdIsBeingLoaded = true;
  LogAdmob(Status::AdRequest);
  // Destroying the previous ad also drops its handlers (a destroyed ad raises nothing).
  if (_rewardedInterstitialAd && _rewardedInterstitialAd != showing_) _rewardedInterstitialAd->destroy();
  // From here until the load succeeds isAdReady answers false. An ad on screen is still held by
  // showing_.
  _rewardedInterstitialAd.reset();
  admob->loadRewardedInterstitial(
      Layer().AdmobRVInterID, services::admob::AdRequest{},
      ForComponent(this, [this](const std::shared_ptr<services::admob::RewardedInterstitialAd>& ad,
                                const std::optional<services::admob::AdError>& error) {
        if (!ad) {
          Layer().log("rewarded interstitial ad failed to load an ad with error : " +
                      (error ? error->message : std::string()));
          // After a successful load the flag stays set instead. No retry is scheduled here; the
          // next show that finds no ad asks for one.
          CurrentlyTheAdIsBeingLoaded = false;
          return;
        }
        Layer().log("Rewarded interstitial ad loaded with response : " + ad->responseInfo().toString());
        _rewardedInterstitialAd = ad;
        attachHandlers(ad);
      }));
}

void AdmobRVInter::attachHandlers(const std::shared_ptr<services::admob::RewardedInterstitialAd>& ad) {
  ad->onAdPaid.subscribe(ForComponent(this, [](const services::admob::AdValue& value) {
    Layer().log("Rewarded interstitial ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
    Quillora_AppsFlyer::Instance()->trackAdmobRevenue(value, kFormat);
    LogAdmob(Status::AdPaid, value);
  }));
  ad->onAdImpressionRecorded.subscribe(
      ForComponent(this, [] { Layer().log("Admob Rewarded interstitial ad recorded an impression."); }));
  ad->onAdClicked.subscribe(ForComponent(this, [] {
    Layer().log("Rewarded interstitial ad was clicked.");
    LogAdmob(Status::AdClick);
  }));
  ad->onAdFullScreenContentOpened.subscribe(ForComponent(this, [this] {
    // This ad is now used up, so the next load may start while it is still on screen.
    CurrentlyTheAdIsBeingLoaded = false;
    Layer().pauseOpenAdsTemporarily();
  }));
  ad->onAdFullScreenContentClosed.subscribe(ForComponent(this, [this] {
    showing_.reset();
    Layer().enableOpenAdsWhichWereTemporarilyPaused();
    Layer().log("Rewarded interstitial ad full screen content closed.");
    // The reward event only sets adRewarded; the outcome is settled at the close. An ad closed
    // before the reward leads to the failed function.
    if (adRewarded)
      adCompleted = true;
    else
      adFailed = true;
    invokeLoadCall = true;
    adRewarded = false;
    CurrentlyTheAdIsBeingLoaded = false;
  }));
  ad->onAdFullScreenContentFailed.subscribe(ForComponent(this, [this](const services::admob::AdError& error) {
    showing_.reset();
    adFailed = true;
    CurrentlyTheAdIsBeingLoaded = false;
    Layer().log("Rewarded interstitial ad failed to open full screen content with error : " + error.message);
    invokeLoadCall = true;
  }));
}
