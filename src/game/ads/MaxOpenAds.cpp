/*
 * Drives the app-open ad on the AppLovin MAX SDK for the shared OpenAdsComponent logic. Start
 * subscribes to the MAX app-open events; each handler checks the ad unit, then passes the event to
 * the base class or to analytics. The base class calls back into the load, ready and present
 * methods here when it wants an ad. Two flags carry the launch ad through: one from request to
 * answer, then flg_temp from load to close.
 */
#include "game/ads/MaxOpenAds.h"

#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/max/max_sdk.h"

namespace {

using Status = FirebaseManager::AdStatus;
constexpr FirebaseManager::AdFormats kFormat = FirebaseManager::AdFormats::OpenAd;

// Dereferences the singleton without a check, so a Quillora must exist whenever this is called.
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

// The handlers capture this, so they are dropped before the component goes away.
void MaxOpenAds::OnDestroy() {
  maxSubscriptions_.dropAll();
  OpenAdsComponent::OnDestroy();
  Unregister(this);
}

// False also when MAX is absent, which lets presentOpenAd use the network without checking it
// again: showOpenAds asks openAdCanShow just before presenting.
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
  // The unit ID is read when an event arrives, not when the handler is subscribed.
  const auto mine = [](const std::string& unit) { return unit == Layer().ApplovinOpenAdID; };

  maxSubscriptions_.on(events.onAdLoadedEvent, this, [this, mine](const std::string& unit, const auto&) {
    if (!mine(unit)) return;
    onOpenAdLoaded();
    // The load answers the launch request, so the mark moves on to flg_temp. onOpenAdClosed reads
    // that to choose how it sets the last-ad time.
    if (flg_loadOpenAdonStartUpForInterLoading) {
      flg_loadOpenAdonStartUpForInterLoading = false;
      flg_temp = true;
    }
  });
  maxSubscriptions_.on(
      events.onAdLoadFailedEvent, this, [this, mine](const std::string& unit, const services::max::ErrorInfo& error) {
        if (!mine(unit)) return;
        onOpenAdLoadFailed(error.message);
        if (flg_loadOpenAdonStartUpForInterLoading) {
          flg_loadOpenAdonStartUpForInterLoading = false;
          // Backdates the last ad by the whole interstitial interval, so a failed launch ad does
          // not hold back the first interstitial. With a timer of 40, the time becomes now minus
          // 40000 ms. The cast comes before the multiplication to keep it in 64 bits.
          Layer().setlastAdShownTime(AdLayerNowMs() - static_cast<int64_t>(Layer().getadTimerInter()) * 1000);
          Layer().log("Setting LAST at onOpenAdFailed");
        }
      });
  maxSubscriptions_.on(events.onAdDisplayedEvent, this, [this, mine](const std::string& unit, const auto&) {
    if (mine(unit)) onOpenAdDisplayed();
  });
  maxSubscriptions_.on(events.onAdRevenuePaidEvent, this,
                       [mine](const std::string& unit, const services::max::AdInfo& info) {
                         if (!mine(unit)) return;
                         FirebaseManager::Instance().logMaxAdImpression(info);
                         Quillora_AppsFlyer::Instance()->trackMaxRevenue(info, kFormat);
                         LogMax(Status::AdPaid, &info);
                       });
  maxSubscriptions_.on(events.onAdClickedEvent, this,
                       [mine](const std::string& unit, const services::max::AdInfo& info) {
                         if (mine(unit)) LogMax(Status::AdClick, &info);
                       });
  maxSubscriptions_.on(events.onAdDisplayFailedEvent, this,
                       [this, mine](const std::string& unit, const services::max::ErrorInfo& error, const auto&) {
                         if (mine(unit)) onOpenAdFailedToShow(error.message);
                       });
  maxSubscriptions_.on(events.onAdHiddenEvent, this, [this, mine](const std::string& unit, const auto&) {
    if (!mine(unit)) return;
    onOpenAdClosed("Setting LAST at HandleAdDidDismissFullScreenContent if ",
                   "Setting LAST at HandleAdDidDismissFullScreenContent else ");
  });
}
