#pragma once
// The repeating reminder of the device's notification service (id 1234): once per process, when it
// first runs, it asks for the notification permission, registers its channel, cancels what it
// scheduled before, and schedules the reminder `Hours` hours from now, repeating every `Hours` hours.
// A player who switched notifications off ("Notification" = 0) gets no new one.
#include <string>

#include "engine/component.h"

class DailyNotification : public engine::Component {
 public:
  // Set in the scene.
  std::string channelID = "DailyNotification";
  std::string channelName = "DailyNotificationCH";
  int NotificationID = 1234;
  int Hours = 72;
  std::string MessageText;

  // Set once the reminder was handled in this process; later instances do nothing.
  static inline bool isOnceDone = false;

  void Start() override;
};
