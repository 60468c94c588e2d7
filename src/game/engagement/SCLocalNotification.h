#pragma once
// The app's local notifications as the game asks for them: one notification by id after a delay,
// cancelling one by id, and clearing all of the app's notifications. They go to the device's
// notification service of this run; without one the calls do nothing, as on a device without it.
#include <cstdint>
#include <string>

class SCLocalNotification {
 public:
  static constexpr const char* kDefaultChannel = "default";

  // Schedules notification `id` to fire `delayMs` milliseconds from now on the wall clock, replacing a
  // pending one with the same id. Returns the id.
  static int SendNotification(int id, int64_t delayMs, const std::string& title, const std::string& message,
                              const std::string& channel = kDefaultChannel);
  static void CancelNotification(int id);
  // Removes every notification of the app, pending ones included, so that a player who switched
  // notifications off gets none of those already scheduled.
  static void ClearNotifications();
};
