#pragma once
// The in-app review stand-in: a flow is given one latency later when the store can give one (settings
// playstore.review_available) and the device is online; each flow launches once.
#include <set>

#include "services/core/hub.h"
#include "services/playstore/review.h"

namespace services::playstore {

class ReviewSandbox final : public ReviewManager {
 public:
  explicit ReviewSandbox(ServiceHub& hub);
  void requestReviewFlow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> onDone) override;
  void launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> onDone) override;
  // How many review dialogs the player has been shown.
  int reviewsShown() const { return reviewsShown_; }

 private:
  double latency();

  ServiceHub& hub_;
  Random random_;
  std::uint64_t lastFlow_ = 0;
  std::set<std::uint64_t> unusedFlows_;
  int reviewsShown_ = 0;
};

}  // namespace services::playstore
