#include "game/ads/MaxOpenAds.h"

#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/max/max_sdk.h"

namespace {

using Status = FirebaseManager::AdStatus;
constexpr FirebaseManager::AdFormats kFormat = FirebaseManager::AdFormats::OpenAd;

Quillora& Layer() {
  return *Quillora::Instance();
}

void LogMax(Status status, const services::max::AdInfo* info = nullptr) {
  FirebaseManager::Instance().logMaxAdData(status, kFormat, Layer().getPlaceholder_OpenAd(), info);
}

}  // namespace

void MaxOpenAds::Awake() {
  OpenAdsComponent::Awake();
  Register(this);
}

void MaxOpenAds::OnDestroy() {
  maxSubscriptions_.dropAll();
  OpenAdsComponent::OnDestroy();
  Unregister(this);
}

bool MaxOpenAds::openAdLoaded() const {
  const services::max::MaxSdk* max = MaxNetwork();
  return max && max->isAppOpenAdReady(Quillora::Instance()->ApplovinOpenAdID);
}

void MaxOpenAds::presentOpenAd() {
  MaxNetwork()->showAppOpenAd(Layer().ApplovinOpenAdID);
}

void MaxOpenAds::logOpenAdRequest() {
  LogMax(Status::AdRequest);
}

void MaxOpenAds::LoadOpenAds() {
  services::max::MaxSdk* max = MaxNetwork();
  if (!max) return;
  Layer().log("Loading Open Ads. ");
  max->loadAppOpenAd(Layer().ApplovinOpenAdID);
}

void MaxOpenAds::Start() {
  services::max::MaxSdk* max = MaxNetwork();
  if (!max) return;
  auto& events = max->appOpen;
  const auto alive = guard_.token();
  const auto mine = [](const std::string& unit) { return unit == Layer().ApplovinOpenAdID; };

  maxSubscriptions_.keep(events.onAdLoadedEvent,
                         events.onAdLoadedEvent.subscribe([this, alive, mine](const std::string& unit, const auto&) {
                           if (alive.expired() || !mine(unit)) return;
                           onOpenAdLoaded();
                           if (flg_loadOpenAdonStartUpForInterLoading) {
                             flg_loadOpenAdonStartUpForInterLoading = false;
                             flg_temp = true;
                           }
                         }));
  maxSubscriptions_.keep(
      events.onAdLoadFailedEvent,
      events.onAdLoadFailedEvent.subscribe(
          [this, alive, mine](const std::string& unit, const services::max::ErrorInfo& error) {
            if (alive.expired() || !mine(unit)) return;
            onOpenAdLoadFailed(error.message);
            if (flg_loadOpenAdonStartUpForInterLoading) {
              flg_loadOpenAdonStartUpForInterLoading = false;
              Layer().setlastAdShownTime(AdLayerNowMs() - static_cast<int64_t>(Layer().getadTimerInter()) * 1000);
              Layer().log("Setting LAST at onOpenAdFailed");
            }
          }));
  maxSubscriptions_.keep(events.onAdDisplayedEvent,
                         events.onAdDisplayedEvent.subscribe([this, alive, mine](const std::string& unit, const auto&) {
                           if (!alive.expired() && mine(unit)) onOpenAdDisplayed();
                         }));
  maxSubscriptions_.keep(
      events.onAdRevenuePaidEvent,
      events.onAdRevenuePaidEvent.subscribe([alive, mine](const std::string& unit, const services::max::AdInfo& info) {
        if (alive.expired() || !mine(unit)) return;
        FirebaseManager::Instance().logMaxAdImpression(info);
        Quillora_AppsFlyer::Instance()->trackMaxRevenue(info, kFormat);
        LogMax(Status::AdPaid, &info);
      }));
  maxSubscriptions_.keep(
      events.onAdClickedEvent,
      events.onAdClickedEvent.subscribe([alive, mine](const std::string& unit, const services::max::AdInfo& info) {
        if (!alive.expired() && mine(unit)) LogMax(Status::AdClick, &info);
      }));
  maxSubscriptions_.keep(
      events.onAdDisplayFailedEvent,
      events.onAdDisplayFailedEvent.subscribe(
          [this, alive, mine](const std::string& unit, const services::max::ErrorInfo& error, const auto&) {
            if (!alive.expired() && mine(unit)) onOpenAdFailedToShow(error.message);
          }));
  maxSubscriptions_.keep(events.onAdHiddenEvent,
                         events.onAdHiddenEvent.subscribe([this, alive, mine](const std::string& unit, const auto&) {
                           if (alive.expired() || !mine(unit)) return;
                           onOpenAdClosed("Setting LAST at HandleAdDidDismissFullScreenContent if ",
                                          "Setting LAST at HandleAdDidDismissFullScreenContent else ");
                         }));
}
