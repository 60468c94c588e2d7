#pragma once
// Android local notifications as the game calls them: the notification permission, channels, and
// notifications scheduled and cancelled by id.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace services::notifications {

inline constexpr const char* kPostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

enum class Importance { None, Min, Low, Default, High, Max };

struct Channel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
};

struct Notification {
  int id;
  std::string channelId;
  std::string title;
  std::string text;
  std::int64_t fireTimeMs;            // wall-clock milliseconds since the Unix epoch
  std::int64_t repeatIntervalMs = 0;  // 0: once
  bool operator==(const Notification&) const = default;
};

enum class PermissionStatus { Granted, Denied };

class Notifications {
 public:
  virtual ~Notifications() = default;
  // The player answers the system dialog; the answer comes on the main thread.
  virtual void requestPermission(const std::string& permission, std::function<void(PermissionStatus)> onAnswer) = 0;
  virtual void registerChannel(const Channel& channel) = 0;
  // Replaces a scheduled notification with the same id.
  virtual void schedule(const Notification& notification) = 0;
  virtual void cancel(int id) = 0;
  virtual void cancelAll() = 0;
  virtual std::vector<Notification> scheduled() const = 0;
};

}  // namespace services::notifications
