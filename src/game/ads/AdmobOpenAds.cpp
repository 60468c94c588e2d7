/*
 * Loads an AdMob app-open ad, answers whether it can show, and passes its events on to
 * OpenAdsComponent, Firebase and AppsFlyer. LoadOpenAds keeps the ad in appOpenAd and subscribes
 * to its events before it reports the load; the ready and show steps then work on that pointer. A
 * close or a failed show empties the pointer, so a new load has to finish before another show.
 */
#include "game/ads/AdmobOpenAds.h"

#include "engine/log.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/admob/admob.h"

namespace {

using Status = FirebaseManager::AdStatus;
constexpr FirebaseManager::AdFormats kFormat = FirebaseManager::AdFormats::OpenAd;

Quillora& Layer() {
  return *Quillora::Instance();
}

void LogAdmob(Status status, const std::optional<services::admob::AdValue>& paid = std::nullopt) {
  FirebaseManager::Instance().logAdmobData(status, kFormat, Layer().getPlaceholder_OpenAd(), paid);
}

}  // namespace

void AdmobOpenAds::Awake() {
  OpenAdsComponent::Awake();
  Register(this);
}

void AdmobOpenAds::OnDestroy() {
  forgetAd();
  OpenAdsComponent::OnDestroy();
  Unregister(this);
}

bool AdmobOpenAds::openAdCanShow() const {
  return appOpenAd && appOpenAd->canShowAd();
}

// Needs a loaded ad: the pointer is used without a null test, so openAdCanShow must have answered
// true first.
void AdmobOpenAds::presentOpenAd() {
  appOpenAd->show();
}

void AdmobOpenAds::logOpenAdRequest() {
  LogAdmob(Status::AdRequest);
}

// Destroys before the reset, because the reset only drops this reference. Does nothing when no ad
// is held.
void AdmobOpenAds::forgetAd() {
  if (appOpenAd) appOpenAd->destroy();
  appOpenAd.reset();
}

void AdmobOpenAds::LoadOpenAds() {
  services::admob::MobileAds* admob = AdmobNetwork();
  if (!admob) return;
  Layer().log("Loading OpenAds!");
  admob->loadAppOpen(Layer().AdmobOpenAdID, services::admob::AdRequest{},
                     ForComponent(this, [this](const std::shared_ptr<services::admob::AppOpenAd>& ad,
                                               const std::optional<services::admob::AdError>& error) {
                       // A null ad is what marks a failed load. The error is optional, so without
                       // one the message is empty.
                       if (!ad) {
                         onOpenAdLoadFailed(error ? error->message : std::string());
                         return;
                       }
                       engine::Debug::Log("Admob App open ad loaded with response : " + ad->responseInfo().toString());
                       // A newer ad replaces one that was never shown.
                       if (appOpenAd && !isShowingOpenAd) appOpenAd->destroy();
                       appOpenAd = ad;
                       // Subscribed before onOpenAdLoaded, so that a show started from there
                       // already reports its events.
                       attachHandlers(ad);
                       onOpenAdLoaded();
                     }));
}

void AdmobOpenAds::attachHandlers(const std::shared_ptr<services::admob::AppOpenAd>& ad) {
  ad->onAdFullScreenContentOpened.subscribe(ForComponent(this, [this] { onOpenAdDisplayed(); }));
  ad->onAdPaid.subscribe(ForComponent(this, [](const services::admob::AdValue& value) {
    Quillora_AppsFlyer::Instance()->trackAdmobRevenue(value, kFormat);
    LogAdmob(Status::AdPaid, value);
  }));
  ad->onAdImpressionRecorded.subscribe(
      ForComponent(this, [] { engine::Debug::Log("App open ad recorded an impression."); }));
  ad->onAdClicked.subscribe(ForComponent(this, [] {
    engine::Debug::Log("App open ad was clicked.");
    LogAdmob(Status::AdClick);
  }));
  ad->onAdFullScreenContentFailed.subscribe(ForComponent(this, [this](const services::admob::AdError& error) {
    // A used ad cannot show again: forget it so the next show asks for a new one.
    appOpenAd.reset();
    onOpenAdFailedToShow(error.message);
  }));
  ad->onAdFullScreenContentClosed.subscribe(ForComponent(this, [this] {
    // The pointer is emptied last, so openAdLoaded still answers true while onOpenAdClosed and the
    // splash step run.
    onOpenAdClosed(nullptr, nullptr);
    if (onSplash()) endSplashWait();
    appOpenAd.reset();
  }));
}
