/*
 * Hands out numbered review flows and accepts each number once. requestReviewFlow puts a new id in
 * unusedFlows_, and launchReviewFlow takes it out again. Both settle the outcome during the call
 * and report it through the hub one latency later.
 */
#include "services/playstore/review_sandbox.h"

namespace services::playstore {

std::string_view toString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
  }
  return "Unknown";
}

ReviewSandbox::ReviewSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("playstore.review")) {}

double ReviewSandbox::latency() {
  const auto& range = hub_.settings().playstore.latency;
  return random_.uniform(range.min, range.max);
}

void ReviewSandbox::requestReviewFlow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> onDone) {
  const double delay = latency();
  std::optional<ReviewInfo> flow;
  if (hub_.settings().playstore.reviewAvailable && !hub_.offline()) {
    // Ids start at 1 and a refused request uses none up.
    flow = ReviewInfo{++lastFlow_};
    unusedFlows_.insert(flow->id);
  }
  hub_.after(delay, Delivery::MainThread, [flow, onDone = std::move(onDone)] {
    onDone(flow ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorRequestingFlow, flow);
  });
}

void ReviewSandbox::launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> onDone) {
  const double delay = latency();
  // erase gives 1 for an id issued and not yet launched, and 0 for a second launch or an id never
  // issued, so those count no review.
  const bool fresh = unusedFlows_.erase(info.id) == 1;
  if (fresh) ++reviewsShown_;
  hub_.after(delay, Delivery::MainThread, [fresh, onDone = std::move(onDone)] {
    if (onDone) onDone(fresh ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow);
  });
}

}  // namespace services::playstore
