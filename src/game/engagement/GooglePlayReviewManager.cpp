/*
 * The review prompt works in two steps: loadData requests the review information ahead of time,
 * and ShowRateUsDialog later spends it on one launch. _playReviewInfo links the two and is empty
 * until the request succeeds and again after a launch. Both callbacks hold a token from guard_ and
 * return at once when it has expired.
 */
#include "game/engagement/GooglePlayReviewManager.h"

#include <string>

#include "engine/log.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/Quillora.h"

namespace {

services::playstore::ReviewManager* Store() {
  return AdLayerServices::Current().review;
}

// Falls back to the engine log when there is no ad layer, so the line is still written; Event has
// no such fallback and drops the event.
void Log(const std::string& line) {
  if (Quillora* layer = Quillora::Instance())
    layer->log(line);
  else
    engine::Debug::Log("Quillora: " + line);
}

void Event(const std::string& name) {
  if (Quillora* layer = Quillora::Instance()) layer->logEvent(name);
}

}  // namespace

void GooglePlayReviewManager::loadData() {
  if (!EnableInAppReview) {
    Log("Cannot Show inApp Review its Disabled.");
    return;
  }
  auto* store = Store();
  if (!store) {
    Log("inAppReviewDialog Error While Loading.: NoReviewManager");
    return;
  }
  // Says only that a store was found and asked; whether its answer came is told by
  // _playReviewInfo.
  hasReviewManager_ = true;
  store->requestReviewFlow([this, alive = guard_.token()](services::playstore::ReviewErrorCode error,
                                                          std::optional<services::playstore::ReviewInfo> info) {
    if (alive.expired()) return;
    // An answer without an error but also without information counts as a failure, as there would
    // be nothing to launch.
    if (error != services::playstore::ReviewErrorCode::NoError || !info) {
      Log("inAppReviewDialog Error While Loading.: " + std::string(services::playstore::toString(error)));
      return;
    }
    _playReviewInfo = info;
  });
}

// True means a launch was requested, not that the player saw the prompt: that result reaches the
// callback in LaunchReview. False means the prompt is disabled or no information is ready.
bool GooglePlayReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview) {
    Log("Cannot Show inApp Review its Disabled.");
    return false;
  }
  Quillora* layer = Quillora::Instance();
  if (layer) layer->pauseOpenAdsTemporarily();
  if (!hasReviewManager_ || !_playReviewInfo) {
    Log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown once.");
    return false;
  }
  // Copied first, because the reset destroys the stored value.
  const services::playstore::ReviewInfo info = *_playReviewInfo;
  _playReviewInfo.reset();  // a flow launches once
  LaunchReview(info);
  if (layer) layer->enableOpenAdsWhichWereTemporarilyPaused();
  return true;
}

// Relies on the caller having checked hasReviewManager_, which loadData sets only after finding a
// store.
void GooglePlayReviewManager::LaunchReview(services::playstore::ReviewInfo info) {
  Log("inAppReviewDialog: Tyring to launch Review Dialog.");
  Store()->launchReviewFlow(info, [alive = guard_.token()](services::playstore::ReviewErrorCode error) {
    if (alive.expired()) return;
    if (error != services::playstore::ReviewErrorCode::NoError) {
      Log("inAppReviewDialog Error While Showing..: " + std::string(services::playstore::toString(error)));
      Event("inAppReviewDialogFailed");
      return;
    }
    Log("inAppReviewDialog Showing");
    if (Quillora* layer = Quillora::Instance()) {
      layer->pauseOpenAdsTemporarily();
      layer->enableOpenAdsWhichWereTemporarilyPaused();
    }
    Event("inAppReviewDialogShown");
  });
}
