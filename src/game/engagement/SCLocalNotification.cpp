/*
 * Forwards each request to the device's service, looked up again at every call.
 */
#include "game/engagement/SCLocalNotification.h"

#include "engine/clock.h"
#include "game/ads/AdLayerServices.h"
#include "services/notifications/notifications.h"

namespace {
services::notifications::Notifications* Device() {
  return AdLayerServices::Current().notifications;
}
}  // namespace

// The delay becomes an absolute UTC time, so 86,400,000 ms means 24 hours after this call. The id
// is returned even without a service, so it does not prove that anything was scheduled.
int SCLocalNotification::SendNotification(int id, int64_t delayMs, const std::string& title, const std::string& message,
                                          const std::string& channel) {
  if (auto* device = Device()) device->schedule({id, channel, title, message, engine::Clock::UtcNowMs() + delayMs});
  return id;
}

void SCLocalNotification::CancelNotification(int id) {
  if (auto* device = Device()) device->cancel(id);
}

void SCLocalNotification::ClearNotifications() {
  if (auto* device = Device()) device->cancelAll();
}
