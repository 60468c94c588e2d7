/*
 * Start does all the work in one pass, and a process-wide flag lets only the first instance
 * through.
 */
#include "game/engagement/DailyNotification.h"

#include <cstdint>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "game/ads/AdLayerServices.h"
#include "game/settings/SettingScript.h"
#include "services/notifications/notifications.h"

namespace {
constexpr int64_t kHourMs = 3'600'000;
}  // namespace

void DailyNotification::Start() {
  if (isOnceDone) return;
  // Set before the service is looked up, so a run without one is not tried again by later
  // instances.
  isOnceDone = true;
  auto* device = AdLayerServices::Current().notifications;
  if (!device) {
    engine::Debug::LogWarning("Notification: Exception in Creating...no notification service");
    return;
  }
  // The empty callback means the answer is not waited for; scheduling goes on either way.
  device->requestPermission(services::notifications::kPostNotificationsPermission, {});
  device->registerChannel({channelID, channelName, "Generic notifications"});
  // What this service scheduled before: the notifications on its own channel.
  for (const auto& scheduled : device->scheduled())
    if (scheduled.channelId == channelID) device->cancel(scheduled.id);
  engine::Debug::Log("Notification: Daily Notification Canceled.");
  if (engine::PlayerPrefs::GetInt(SettingScript::kNotificationKey, 1) != 1) return;
  // kHourMs makes the product 64-bit: 72 hours give 259,200,000 ms, while an int would overflow
  // from 597 hours.
  const int64_t every = Hours * kHourMs;
  device->schedule({NotificationID, channelID, engine::Application::productName(), MessageText,
                    engine::Clock::UtcNowMs() + every, every});
  engine::Debug::Log("Notification: Scheduled Success.");
}
