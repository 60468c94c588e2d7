#pragma once
// GooglePlayReviewManager: the store's in-app review prompt. It prefetches a review flow when the layer
// starts (when the configuration block enables in-app review) and launches it at most once per prefetch,
// holding resume open ads back while the store's dialog is up.
#include <optional>

#include "engine/component.h"
#include "game/ads/AdFormatComponents.h"
#include "services/playstore/review.h"

class GooglePlayReviewManager : public engine::Component,
                                public engine::SingleInstance<GooglePlayReviewManager>,
                                public StoreReviewPrompt {
 public:
  void Awake() override;
  void OnDestroy() override;

  void loadData() override;
  bool ShowRateUsDialog() override;

 private:
  void launch(services::playstore::ReviewInfo info);

  std::optional<services::playstore::ReviewInfo> _playReviewInfo;
};
