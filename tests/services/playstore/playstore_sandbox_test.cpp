/*
 * Drives the review and update sandboxes through their callbacks, as a game would. The fixture's
 * helpers make one request, advance the clock by 1.5 s and hand back what the callback delivered,
 * so the tests read like synchronous code. Settings are changed on the shared hub before a request
 * to choose its outcome.
 */
#include <gtest/gtest.h>

#include "../hub_fixture.h"
#include "services/playstore/app_update_sandbox.h"
#include "services/playstore/review_sandbox.h"

namespace {

using namespace services;
using namespace services::playstore;

class PlayStoreTest : public services_test::HubFixture {
 protected:
  // Leaves `code` untouched when no answer arrives within 1.5 s, so a caller can start it at a
  // value the answer must replace.
  std::optional<ReviewInfo> requestFlow(ReviewErrorCode* code = nullptr) {
    std::optional<ReviewInfo> flow;
    review_.requestReviewFlow([&](ReviewErrorCode c, std::optional<ReviewInfo> info) {
      if (code) *code = c;
      flow = info;
    });
    advance(1.5);
    return flow;
  }

  // A launch that is not answered within 1.5 s counts as ErrorLaunchingFlow.
  ReviewErrorCode launch(const ReviewInfo& flow) {
    std::optional<ReviewErrorCode> result;
    review_.launchReviewFlow(flow, [&](ReviewErrorCode c) { result = c; });
    advance(1.5);
    return result.value_or(ReviewErrorCode::ErrorLaunchingFlow);
  }

  std::optional<AppUpdateInfo> updateInfo() {
    std::optional<AppUpdateInfo> info;
    updates_.getAppUpdateInfo([&](AppUpdateErrorCode, std::optional<AppUpdateInfo> i) { info = i; });
    advance(1.5);
    return info;
  }

  // The base fixture is constructed before these members and destroyed after them, so hub() can be
  // used in their initialisers.
  ReviewSandbox review_{hub()};
  AppUpdateSandbox updates_{hub()};
};

TEST_F(PlayStoreTest, AReviewFlowLaunchesOnce) {
  const auto flow = requestFlow();
  ASSERT_TRUE(flow);
  EXPECT_EQ(launch(*flow), ReviewErrorCode::NoError);
  EXPECT_EQ(launch(*flow), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(review_.reviewsShown(), 1);

  // First pass: offline with reviews available. Second pass: online with reviews unavailable. Each
  // cause must fail the request by itself.
  for (const bool offline : {true, false}) {
    hub().settings().device.offline = offline;
    hub().settings().playstore.reviewAvailable = offline;  // one reason at a time
    ReviewErrorCode code = ReviewErrorCode::NoError;
    EXPECT_FALSE(requestFlow(&code));
    EXPECT_EQ(code, ReviewErrorCode::ErrorRequestingFlow);
  }
}

TEST_F(PlayStoreTest, AFlexibleUpdateDownloadsThenInstallsWhenCompleted) {
  auto& settings = hub().settings().playstore;
  settings.updateAvailable = true;
  settings.stalenessDays = 3;
  settings.updatePriority = 2;
  settings.updateDownloadSeconds = 4.0;
  const auto info = updateInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->availability, UpdateAvailability::UpdateAvailable);
  EXPECT_EQ(info->clientVersionStalenessDays, 3);
  EXPECT_EQ(info->updatePriority, 2);

  const auto operation = updates_.startUpdate(*info, {AppUpdateType::Flexible, false});
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(updates_.startUpdate(*info, {AppUpdateType::Flexible, false})->error(),
            AppUpdateErrorCode::ErrorUpdateNotAllowed);  // one update at a time
  // The 4 s download must still be running after 1.1 s and be finished by 5.1 s, which leaves room
  // for a short delay before it starts.
  advance(1.1);
  EXPECT_EQ(operation->status(), AppUpdateStatus::Downloading);
  advance(4.0);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(operation->status(), AppUpdateStatus::Downloaded);
  EXPECT_FALSE(updates_.updateInstalled());

  std::optional<AppUpdateErrorCode> completed;
  updates_.completeUpdate([&](AppUpdateErrorCode code) { completed = code; });
  advance(1.5);
  EXPECT_EQ(completed, AppUpdateErrorCode::NoError);
  EXPECT_TRUE(updates_.updateInstalled());
  // The settings still say an update is available, so this answer can only come from the completed
  // install.
  EXPECT_EQ(updateInfo()->availability, UpdateAvailability::UpdateNotAvailable);
}

TEST_F(PlayStoreTest, WithoutAnUpdateNothingStartsAndOfflineTheCheckFails) {
  const auto info = updateInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->availability, UpdateAvailability::UpdateNotAvailable);
  const auto operation = updates_.startUpdate(*info, {AppUpdateType::Immediate, false});
  // The clock has not moved since the call: a refused update comes back as an operation that is
  // already done.
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(operation->error(), AppUpdateErrorCode::ErrorUpdateUnavailable);

  hub().settings().device.offline = true;
  std::optional<AppUpdateErrorCode> code;
  updates_.getAppUpdateInfo([&](AppUpdateErrorCode c, std::optional<AppUpdateInfo>) { code = c; });
  advance(1.5);
  EXPECT_EQ(code, AppUpdateErrorCode::ErrorUnknown);
}

}  // namespace
