#pragma once
// The store's in-app review prompt, beside the ad layer on its kept node. The layer prefetches the
// review information at its initialisation (loadData) and asks for the prompt when the player rated the
// game well or when the configuration sends the player straight to the store's prompt. A prefetched
// flow launches once: the prompt is offered at most once per process.
#include <optional>

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "game/ads/AdFormatSupport.h"
#include "services/playstore/review.h"

class GooglePlayReviewManager : public engine::Component, public StoreReviewPrompt {
 public:
  void loadData() override;
  bool ShowRateUsDialog() override;

 private:
  void LaunchReview(services::playstore::ReviewInfo info);

  bool hasReviewManager_ = false;
  std::optional<services::playstore::ReviewInfo> _playReviewInfo;
  CallbackGuard guard_;
};
