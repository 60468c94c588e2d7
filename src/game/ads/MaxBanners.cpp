/*
 * Creates, shows and destroys the two MAX banner kinds, the simple banner and the MRec, with the
 * bool `big` choosing unit id, report format and placement in the shared helpers. The show and
 * hide methods send the calls to MAX and keep flags in the layer; the events subscribed in Start
 * then record whether a view is up. A hide flag carries a hide request over to a load that
 * finishes after it. Start has to find the MAX SDK, because subscribe does nothing without it.
 */
#include "game/ads/MaxBanners.h"

#include <exception>

#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/max/max_sdk.h"

namespace {

using Status = FirebaseManager::AdStatus;
using Formats = FirebaseManager::AdFormats;

Quillora& Layer() {
  return *Quillora::Instance();
}

Formats FormatOf(bool big) {
  return big ? Formats::MedRect : Formats::Banner;
}
Placeholders PlacementOf(bool big) {
  return big ? Layer().getPlaceholder_BigBanner() : Layer().getPlaceholder_Banner();
}
void LogMax(Status status, bool big, const services::max::AdInfo* info = nullptr) {
  FirebaseManager::Instance().logMaxAdData(status, FormatOf(big), PlacementOf(big), info);
}
const std::string& UnitOf(bool big) {
  return big ? Layer().ApplovinBigBannerUnitID : Layer().ApplovinBannerUnitID;
}

}  // namespace

void MaxBanners::Awake() {
  Register(this);
}

void MaxBanners::Start() {
  subscribe(/*big=*/false);
  subscribe(/*big=*/true);
}

void MaxBanners::OnDestroy() {
  maxSubscriptions_.dropAll();
  Unregister(this);
}

// The position is kept and the hide flag cleared before the initialisation check. The flag must be
// down before the view is created, since the loaded handler removes a banner whose hide flag is
// set. A call made too early is marked in the layer and sends nothing to MAX.
void MaxBanners::ShowBanner(services::max::AdViewPosition position, bool adaptive) {
  Quillora& layer = Layer();
  CurrentSimpleBannerPosition = position;
  layer.setbannerHideCallSent(false);
  if (!layer.getAdsSDKInitialized()) {
    layer.setbannerCalledBeforeInit(true);
    layer.log(" Calling Show Banner SDK is not Initialized. Make sure you have called init funtion.");
    return;
  }
  services::max::MaxSdk* max = MaxNetwork();
  if (!max) return;
  CurrentBannerTypeIsAdaptive = adaptive;
  max->createBanner(layer.ApplovinBannerUnitID, position);
  // Tells hideBanner that there is a view to destroy; without it a hide would only change the
  // layer's flags.
  bannerCreated_ = true;
  if (adaptive) {
    max->setBannerExtraParameter(layer.ApplovinBannerUnitID, "adaptive_banner", "true");
    layer.log("Showing Adaptive Banner");
  } else {
    layer.log("Showing Banner: Size Banner");
    max->setBannerBackgroundColor(layer.ApplovinBannerUnitID, services::max::Color{0, 0, 0, 255});
  }
  max->showBanner(layer.ApplovinBannerUnitID);
  LogMax(Status::AdRequest, /*big=*/false);
}

// Before initialisation only the position and the cleared hide flag remain from the call; no
// request is logged and no view is created.
void MaxBanners::showBigBanner(services::max::AdViewPosition position) {
  Quillora& layer = Layer();
  CurrentBigBannerPosition = position;
  layer.setbigBannerHideCallSent(false);
  if (!layer.getAdsSDKInitialized()) {
    layer.log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  services::max::MaxSdk* max = MaxNetwork();
  if (!max) return;
  LogMax(Status::AdRequest, /*big=*/true);
  max->createMRec(layer.ApplovinBigBannerUnitID, position);
  bigBannerCreated_ = true;
  max->showMRec(layer.ApplovinBigBannerUnitID);
}

// The layer's flags are set even when MAX is absent or no banner exists, so the hide request is on
// record for a load that is still under way.
void MaxBanners::hideBanner() {
  Quillora& layer = Layer();
  layer.setbannerHideCallSent(true);
  layer.setbannerBeingShown(false);
  layer.log("Hiding BannerAds");
  services::max::MaxSdk* max = MaxNetwork();
  if (!max || !bannerCreated_) return;
  try {
    max->destroyBanner(layer.ApplovinBannerUnitID);
    // Lowered only once destroyBanner has returned. If it throws, the flag stays true and a later
    // hide tries again.
    bannerCreated_ = false;
  } catch (const std::exception& e) {
    layer.log(std::string("Exception while Hiding Max Banner: ") + e.what());
  }
}

// Works as hideBanner does, with its own flags, so hiding one kind leaves the other on screen.
void MaxBanners::hideBigBanner() {
  Quillora& layer = Layer();
  layer.setbigBannerHideCallSent(true);
  layer.setBigbannerBeingShown(false);
  layer.log("Hiding BigBannerAds: ");
  services::max::MaxSdk* max = MaxNetwork();
  if (!max || !bigBannerCreated_) return;
  try {
    max->destroyMRec(layer.ApplovinBigBannerUnitID);
    bigBannerCreated_ = false;
  } catch (const std::exception& e) {
    layer.log(std::string("Exception while Hiding Max Banner: ") + e.what());
  }
}

// Adds one set of handlers for one banner kind. `big` is captured by value, and `mine` compares
// the unit id with the layer's current one at each event, so events for other units are ignored.
void MaxBanners::subscribe(bool big) {
  services::max::MaxSdk* max = MaxNetwork();
  if (!max) return;
  auto& events = big ? max->mrec : max->banner;
  const auto mine = [big](const std::string& unit) { return unit == UnitOf(big); };

  maxSubscriptions_.on(events.onAdLoadedEvent, this, [this, big, mine](const std::string& unit, const auto&) {
    if (!mine(unit)) return;
    Quillora& layer = Layer();
    layer.log(big ? "BigBannerHandleAdLoaded event received" : "BannerHandleAdLoaded event received");
    // Example: a show clears the flag, a hide during loading sets it, and the loaded event then
    // arrives here. The banner is hidden again and never marked as being shown. If the first hide
    // already destroyed the view, the created flag is false and nothing is destroyed twice.
    if (big ? layer.getbigBannerHideCallSent() : layer.getbannerHideCallSent()) {
      // Hidden while it loaded: it goes away at once.
      if (big) {
        hideBigBanner();
        layer.setbigBannerHideCallSent(false);
      } else {
        hideBanner();
        // Has to follow hideBanner, which raises this flag itself; clearing it earlier would leave
        // it set.
        layer.setbannerHideCallSent(false);
      }
      return;
    }
    if (big)
      layer.setBigbannerBeingShown(true);
    else
      layer.setbannerBeingShown(true);
  });
  // A failed load lowers only the being-shown flag. The created flag stays, so a later hide still
  // destroys the view.
  maxSubscriptions_.on(events.onAdLoadFailedEvent, this,
                       [big, mine](const std::string& unit, const services::max::ErrorInfo& error) {
                         if (!mine(unit)) return;
                         Layer().log(std::string(big ? "BigBannerHandleFailedToReceiveAd event received with message: "
                                                     : "BannerHandleFailedToReceiveAd event received with message: ") +
                                     error.message);
                         if (big)
                           Layer().setBigbannerBeingShown(false);
                         else
                           Layer().setbannerBeingShown(false);
                       });
  maxSubscriptions_.on(events.onAdClickedEvent, this,
                       [big, mine](const std::string& unit, const services::max::AdInfo& info) {
                         if (!mine(unit)) return;
                         Quillora& layer = Layer();
                         layer.log("BannerAd Clicked");
                         layer.pauseOpenAdsTemporarily();
                         layer.enableOpenAdsWhichWereTemporarilyPaused();
                         layer.setisBannerClicked(true);
                         LogMax(Status::AdClick, big, &info);
                       });
  maxSubscriptions_.on(events.onAdRevenuePaidEvent, this,
                       [big, mine](const std::string& unit, const services::max::AdInfo& info) {
                         if (!mine(unit)) return;
                         // Only the Firebase reports depend on this check; the AppsFlyer revenue
                         // below is reported either way.
                         if (FirebaseManager::Instance().isFirebaseOkToUse()) {
                           FirebaseManager::Instance().logMaxAdImpression(info);
                           LogMax(Status::AdPaid, big, &info);
                         }
                         Quillora_AppsFlyer::Instance()->trackMaxRevenue(info, FormatOf(big));
                       });
}
