#include "services/notifications/notifications_sandbox.h"

#include <gtest/gtest.h>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::notifications;

constexpr std::int64_t kDay = 86'400'000;

class NotificationsTest : public services_test::HubFixture {};

TEST_F(NotificationsTest, ScheduledNotificationsOutliveTheLaunchAndReplaceByIdOnTheNext) {
  const Notification first{1111, "default", "Emberfold", "Chef is waiting", 1000 + kDay};
  {
    NotificationsSandbox launch(makeHub());
    launch.registerChannel({"DailyNotification", "DailyNotificationCH", "Generic notifications"});
    launch.schedule(first);
    launch.schedule({1234, "DailyNotification", "Emberfold", "Come back", 1000 + kDay / 2, kDay / 2});
  }
  NotificationsSandbox next(makeHub());
  ASSERT_EQ(next.scheduled().size(), 2u);
  EXPECT_EQ(next.scheduled()[0], first);
  EXPECT_TRUE(next.channels().empty());  // channels are registered by each launch

  next.cancel(1111);
  next.schedule({1111, "default", "Emberfold", "Chef is waiting", 3600'000 + 1000 + kDay});
  next.cancel(4242);
  NotificationsSandbox third(makeHub());
  ASSERT_EQ(third.scheduled().size(), 2u);
  EXPECT_EQ(third.scheduled()[1].fireTimeMs, 3600'000 + 1000 + kDay);
  third.cancelAll();
  EXPECT_TRUE(NotificationsSandbox(makeHub()).scheduled().empty());
}

TEST_F(NotificationsTest, AnUnreadableListIsKeptAsideAndTheLaunchGoesOn) {
  writeFile("notifications.json", R"({"scheduled": [{"id": "x"}]})");
  NotificationsSandbox launch(makeHub());
  EXPECT_TRUE(launch.scheduled().empty());
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "notifications.json.broken"));
  EXPECT_TRUE(logged("kept aside as notifications.json.broken"));
}

TEST_F(NotificationsTest, ThePermissionIsAnsweredAsTheSettingsSay) {
  for (const bool granted : {true, false}) {
    hub().settings().notifications.permissionGranted = granted;
    NotificationsSandbox notifications(hub());
    std::optional<PermissionStatus> answer;
    notifications.requestPermission(kPostNotificationsPermission, [&](PermissionStatus s) { answer = s; });
    advance(1.0);
    EXPECT_EQ(answer, granted ? PermissionStatus::Granted : PermissionStatus::Denied);
    EXPECT_EQ(notifications.permission(), answer);
  }
}

}  // namespace
