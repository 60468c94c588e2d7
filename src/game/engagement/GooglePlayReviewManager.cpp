#include "game/engagement/GooglePlayReviewManager.h"

#include <string>

#include "game/ads/AdLayerServices.h"
#include "game/ads/Quillora.h"
#include "game/ads/ServiceCallbacks.h"

namespace {

services::playstore::ReviewManager* Store() {
  return AdLayerServices::Current().review;
}

void Log(const std::string& line) {
  if (Quillora* layer = Quillora::Instance()) layer->log(line);
}

}  // namespace

void GooglePlayReviewManager::Awake() {
  Register(this);
}

void GooglePlayReviewManager::OnDestroy() {
  Unregister(this);
}

void GooglePlayReviewManager::loadData() {
  if (!EnableInAppReview) {
    Log("Cannot Show inApp Review its Disabled.");
    return;
  }
  auto* store = Store();
  if (!store) return;
  store->requestReviewFlow(ForComponent(
      this, [this](services::playstore::ReviewErrorCode error, std::optional<services::playstore::ReviewInfo> info) {
        if (error != services::playstore::ReviewErrorCode::NoError || !info) {
          Log("inAppReviewDialog Error While Loading.: " + std::string(services::playstore::toString(error)));
          return;
        }
        _playReviewInfo = info;
      }));
}

bool GooglePlayReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview) {
    Log("Cannot Show inApp Review its Disabled.");
    return false;
  }
  Quillora* layer = Quillora::Instance();
  if (layer) layer->pauseOpenAdsTemporarily();
  if (!Store() || !_playReviewInfo) {
    Log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown "
        "once.");
    return false;
  }
  const services::playstore::ReviewInfo info = *_playReviewInfo;
  _playReviewInfo.reset();  // a prefetched flow launches once
  launch(info);
  if (layer) layer->enableOpenAdsWhichWereTemporarilyPaused();
  return true;
}

void GooglePlayReviewManager::launch(services::playstore::ReviewInfo info) {
  Log("inAppReviewDialog: Tyring to launch Review Dialog.");
  Store()->launchReviewFlow(
      info, ForComponent(this, [](services::playstore::ReviewErrorCode error) {
        Quillora* layer = Quillora::Instance();
        if (!layer) return;
        if (error != services::playstore::ReviewErrorCode::NoError) {
          layer->log("inAppReviewDialog Error While Showing..: " + std::string(services::playstore::toString(error)));
          layer->logEvent("inAppReviewDialogFailed");
          return;
        }
        layer->log("inAppReviewDialog Showing");
        layer->pauseOpenAdsTemporarily();
        layer->enableOpenAdsWhichWereTemporarilyPaused();
        layer->logEvent("inAppReviewDialogShown");
      }));
}
