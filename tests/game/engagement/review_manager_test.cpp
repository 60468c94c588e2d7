// The store's in-app review prompt: prefetched when the layer starts with in-app review enabled by the
// configuration block, launched at most once per prefetch, and refused while disabled.
#include <gtest/gtest.h>

#include "engine/node.h"
#include "game/ads/Quillora.h"
#include "game/ads/format_bed.h"
#include "game/engagement/GooglePlayReviewManager.h"
#include "services/sandboxes.h"

namespace {

using nlohmann::json;

// Starts an ad layer that has the review manager on its node, with the review switch in the
// configuration document set to the given value.
std::unique_ptr<ad_testbed::AdLayerBed> Boot(bool enabled) {
  format_bed::FormatOptions options;
  options.withStartUp = true;
  options.document =
      format_bed::Document([&](json& doc) { doc["Configs"]["Config"]["SDKEnableInAppReview"] = enabled; });
  options.build = [](engine::Node& node, Quillora&) { node.AddComponent<GooglePlayReviewManager>(); };
  auto bed = std::make_unique<ad_testbed::AdLayerBed>(format_bed::WithFormats(options));
  format_bed::ReliableNetworks(bed->services().hub.settings());
  // This wait must come before initQuillora: the configuration has to be in place when the layer
  // starts, because that is when the manager decides whether to prefetch.
  bed->advance(12);  // start-up, Firebase and the configuration block
  bed->layer().initQuillora(services::admob::AdPosition::Top, services::max::AdViewPosition::TopCenter, false);
  bed->advance(3);  // the prefetch
  return bed;
}

TEST(GooglePlayReviewManager, LaunchesThePrefetchedPromptOnceThenRefuses) {
  auto bed = Boot(true);
  bed->layer().openReviewDialogByGoogle();
  bed->advance(3);
  EXPECT_TRUE(bed->logged("inAppReviewDialog: Tyring to launch Review Dialog."));
  EXPECT_TRUE(bed->logged("inAppReviewDialog Showing"));
  EXPECT_EQ(bed->events("firebase", "inAppReviewDialogShown").size(), 1u);
  EXPECT_EQ(bed->services().review.reviewsShown(), 1);

  // The first launch used up the prefetched review, so this request is refused with a log line and
  // the count of shown reviews stays at 1.
  bed->layer().openReviewDialogByGoogle();
  bed->advance(3);
  EXPECT_TRUE(
      bed->logged("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed "
                  "or Shown once."));
  EXPECT_EQ(bed->services().review.reviewsShown(), 1);
}

TEST(GooglePlayReviewManager, DisabledItNeitherPrefetchesNorLaunches) {
  auto bed = Boot(false);
  EXPECT_TRUE(bed->logged("Cannot Show inApp Review its Disabled."));
  // Asks the manager directly instead of going through the layer, so the refusal is shown to be
  // the manager's own, reported as false.
  EXPECT_FALSE(GooglePlayReviewManager::Instance()->ShowRateUsDialog());
  EXPECT_EQ(bed->services().review.reviewsShown(), 0);
}

}  // namespace
