#pragma once
// Google Play in-app review: request a review flow, then launch it with the review information it gave.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace services::playstore {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow };

std::string_view toString(ReviewErrorCode code);

// A prepared review flow; it can be launched once.
struct ReviewInfo {
  std::uint64_t id;
};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  virtual void requestReviewFlow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> onDone) = 0;
  // Completes when the flow is over; the store never tells whether the player left a review.
  virtual void launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> onDone) = 0;
};

}  // namespace services::playstore
