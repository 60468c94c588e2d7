/*
 * Keeps at most one simple banner and one medium rectangle from AdMob, replacing the old view
 * whenever a new one is asked for. Showing creates a view, attaches its handlers and starts the
 * load; the banner counts as shown only when the loaded event arrives. The hide flags kept in
 * Quillora connect the two sides: hiding sets one, showing clears it, and the loaded handler reads
 * it to decide whether the banner may stay.
 */
#include "game/ads/AdmobBanners.h"

#include "engine/application.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/admob/admob.h"

namespace {

using Status = FirebaseManager::AdStatus;
using Formats = FirebaseManager::AdFormats;
using services::admob::AdPosition;

// The Quillora instance must exist whenever these methods or their event handlers run.
Quillora& Layer() {
  return *Quillora::Instance();
}

Formats FormatOf(bool big) {
  return big ? Formats::MedRect : Formats::Banner;
}
Placeholders PlacementOf(bool big) {
  return big ? Layer().getPlaceholder_BigBanner() : Layer().getPlaceholder_Banner();
}
// The placement is read when the event is logged, not when the ad was requested, so a change in
// between is credited to the newer placement. The paid value is given only for paid events.
void LogAdmob(Status status, bool big, const std::optional<services::admob::AdValue>& paid = std::nullopt) {
  FirebaseManager::Instance().logAdmobData(status, FormatOf(big), PlacementOf(big), paid);
}

// Dropping the pointer alone could leave the view alive through another owner, so it is destroyed
// explicitly first. A null view is accepted.
void Destroy(std::shared_ptr<services::admob::BannerView>& view) {
  if (view) view->destroy();
  view.reset();
}

}  // namespace

void AdmobBanners::Awake() {
  Register(this);
}

void AdmobBanners::OnDestroy() {
  Destroy(SimplebannerView);
  Destroy(BigBannerView);
  Unregister(this);
}

void AdmobBanners::ShowBanner(services::admob::AdSize size, AdPosition position, bool collapsible, bool adaptive) {
  Quillora& layer = Layer();
  CurrentSimpleBannerSize = size;
  CurrentSimpleBannerPosition = position;
  // Clears an earlier hide request; left set, it would make the loaded handler remove this new
  // banner.
  layer.setbannerHideCallSent(false);
  isCurrentoverRideFirebaseSize = adaptive;
  if (adaptive) {
    // An adaptive banner replaces the size passed in with one based on the screen width.
    CurrentSimpleBannerSize = services::admob::AdSize::anchoredAdaptive(engine::Screen::width);
    layer.log("Showing Adaptive Banner");
  } else {
    layer.log("Showing Custom Size Banner");
  }
  services::admob::MobileAds* admob = AdmobNetwork();
  // The old view goes before the network check, so it is removed even when no new one can be
  // created.
  Destroy(SimplebannerView);
  if (!admob) return;
  SimplebannerView = admob->createBannerView(layer.AdmobBannerID, CurrentSimpleBannerSize, position);
  SimpleBannerRequest = {};
  if (collapsible) {
    layer.log("Banners are Collapseable");
    // The extra names the edge the banner sits on. Any other position gets no extra, and the
    // banner is requested as an ordinary one.
    if (position == AdPosition::Top || position == AdPosition::TopLeft || position == AdPosition::TopRight)
      SimpleBannerRequest.extras["collapsible"] = "top";
    else if (position == AdPosition::Bottom || position == AdPosition::BottomLeft ||
             position == AdPosition::BottomRight)
      SimpleBannerRequest.extras["collapsible"] = "bottom";
  }
  // Handlers are attached before loadAd so that no event of the load can be missed.
  attachHandlers(SimplebannerView, /*big=*/false);
  SimplebannerView->loadAd(SimpleBannerRequest);
  LogAdmob(Status::AdRequest, /*big=*/false);
}

void AdmobBanners::showBigBanner(AdPosition position) {
  Quillora& layer = Layer();
  CurrentBigBannerPosition = position;
  layer.setbigBannerHideCallSent(false);
  services::admob::MobileAds* admob = AdmobNetwork();
  Destroy(BigBannerView);
  if (!admob) return;
  BigBannerView = admob->createBannerView(layer.AdmobBigBannerID, services::admob::AdSize::mediumRectangle(), position);
  BigBannerRequest = {};
  attachHandlers(BigBannerView, /*big=*/true);
  BigBannerView->loadAd(BigBannerRequest);
  LogAdmob(Status::AdRequest, /*big=*/true);
}

// The flags are set even when there is no view, so a load that still reports back finds the hide
// request.
void AdmobBanners::hideBanner() {
  Layer().setbannerHideCallSent(true);
  Layer().setbannerBeingShown(false);
  if (!SimplebannerView) return;
  Destroy(SimplebannerView);
  Layer().log("Hiding BannerAds");
}

void AdmobBanners::hideBigBanner() {
  Layer().setbigBannerHideCallSent(true);
  Layer().setBigbannerBeingShown(false);
  if (!BigBannerView) return;
  Destroy(BigBannerView);
  Layer().log("Hiding BigBannerAds: ");
}

void AdmobBanners::attachHandlers(const std::shared_ptr<services::admob::BannerView>& view, bool big) {
  // The handler is stored in the view itself, so a shared pointer captured here would keep the
  // view alive in a cycle.
  const std::weak_ptr<services::admob::BannerView> weakView = view;
  view->onBannerAdLoaded.subscribe(ForComponent(this, [this, big, weakView] {
    Quillora& layer = Layer();
    layer.log(big ? "BigBannerHandleAdLoaded event received" : "BannerHandleAdLoaded event received");
    const bool hideAsked = big ? layer.getbigBannerHideCallSent() : layer.getbannerHideCallSent();
    if (hideAsked) {
      // Hidden while it loaded: it goes away at once.
      auto& current = big ? BigBannerView : SimplebannerView;
      // An event from an older view must not destroy the newer one that replaced it. If the hide
      // already destroyed the view, the current pointer is null and Destroy has nothing to do.
      if (current == weakView.lock()) Destroy(current);
      // The hide request is used up here, so it does not affect a later load.
      if (big)
        layer.setbigBannerHideCallSent(false);
      else
        layer.setbannerHideCallSent(false);
      return;
    }
    if (big)
      layer.setBigbannerBeingShown(true);
    else
      layer.setbannerBeingShown(true);
  }));
  view->onBannerAdLoadFailed.subscribe(ForComponent(this, [big](const services::admob::AdError& error) {
    Layer().log(std::string(big ? "BigBannerHandleFailedToReceiveAd event received with message: "
                                : "BannerHandleFailedToReceiveAd event received with message: ") +
                error.message);
  }));
  view->onAdFullScreenContentOpened.subscribe(ForComponent(this, [big] {
    Quillora& layer = Layer();
    if (big) layer.log("BigBannerHandleAdOpened event received");
    layer.log("BannerAd Clicked");
    // Leaving the game through a banner must not bring an open ad on the way back.
    layer.pauseOpenAdsTemporarily();
    layer.enableOpenAdsWhichWereTemporarilyPaused();
    layer.setisBannerClicked(true);
    LogAdmob(Status::AdClick, big);
  }));
  view->onAdFullScreenContentClosed.subscribe(
      ForComponent(this, [] { Layer().log("BannerHandleAdClosed event received"); }));
  view->onAdPaid.subscribe(ForComponent(this, [big](const services::admob::AdValue& value) {
    // The same paid value goes to both AppsFlyer and Firebase, with the format chosen by big.
    Quillora_AppsFlyer::Instance()->trackAdmobRevenue(value, FormatOf(big));
    LogAdmob(Status::AdPaid, big, value);
  }));
}
