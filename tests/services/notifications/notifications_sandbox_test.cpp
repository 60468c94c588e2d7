#include "services/notifications/notifications_sandbox.h"

#include <gtest/gtest.h>

#include <limits>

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

// What comes due fires in the order of its times: a one-off notification leaves the list, a repeating one
// moves to its first time after now, even when several repeats were missed; times at the ends of the
// 64-bit range neither overflow nor stay due.
TEST_F(NotificationsTest, DueNotificationsFireOnceAndRepeatingOnesMoveOnPastNow) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  NotificationsSandbox device(makeHub());
  device.schedule({1, "default", "Later", "", 5000});
  device.schedule({2, "default", "Daily", "", 1000, kDay});
  device.schedule({3, "default", "Now", "", 500});
  device.schedule({4, "default", "Beyond", "", 10, kMax});  // its next time lies past the range
  const auto fired = device.fireDue(3 * kDay + 2000);
  ASSERT_EQ(fired.size(), 4u);
  EXPECT_EQ(fired[0].id, 4);
  EXPECT_EQ(fired[1].id, 3);
  EXPECT_EQ(fired[2].id, 2);
  EXPECT_EQ(fired[3].id, 1);
  ASSERT_EQ(device.scheduled().size(), 1u);
  EXPECT_EQ(device.scheduled()[0].id, 2);
  EXPECT_EQ(device.scheduled()[0].fireTimeMs, 4 * kDay + 1000);
  EXPECT_TRUE(device.fireDue(4 * kDay).empty());
  device.schedule({5, "default", "Long ago", "", kMin, kDay});
  ASSERT_EQ(device.fireDue(kMax).size(), 2u);  // no repeat fits after the end of time
  EXPECT_TRUE(device.scheduled().empty());
  device.schedule({2, "default", "Daily", "", 1000, kDay});
  EXPECT_EQ(NotificationsSandbox(makeHub()).scheduled(), device.scheduled());  // the file follows
}

// Each change of the list is seen by the next look, though the looks before it found nothing due.
TEST_F(NotificationsTest, ALookAfterAChangeSeesWhatTheChangeMadeDue) {
  NotificationsSandbox device(makeHub());
  device.schedule({1, "default", "Late", "", 9000});
  EXPECT_TRUE(device.fireDue(100).empty());
  device.schedule({2, "default", "Early", "", 200});
  ASSERT_EQ(device.fireDue(300).size(), 1u) << "scheduled earlier than what waited";
  device.schedule({1, "default", "Late, moved up", "", 400});
  ASSERT_EQ(device.fireDue(500).size(), 1u) << "replaced by id with an earlier time";
  device.schedule({3, "default", "Soon", "", 600});
  device.schedule({4, "default", "Sooner", "", 550});
  device.cancel(4);
  EXPECT_TRUE(device.fireDue(580).empty()) << "the earliest was cancelled";
  ASSERT_EQ(device.fireDue(600).size(), 1u);
  device.schedule({5, "default", "Gone", "", 700});
  device.cancelAll();
  device.schedule({6, "default", "After all", "", 800});
  EXPECT_TRUE(device.fireDue(750).empty());
  EXPECT_EQ(device.fireDue(800).size(), 1u);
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
