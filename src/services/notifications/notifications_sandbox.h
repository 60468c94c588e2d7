#pragma once
// The local-notification stand-in. Scheduled notifications belong to the device, not to the process:
// they are kept in `notifications.json` in the data folder, so the next launch sees what the last one
// left. A file that cannot be read is kept aside as notifications.json.broken and the list starts empty.
#include <optional>

#include "services/core/hub.h"
#include "services/notifications/notifications.h"

namespace services::notifications {

class NotificationsSandbox final : public Notifications {
 public:
  explicit NotificationsSandbox(ServiceHub& hub);

  void requestPermission(const std::string& permission, std::function<void(PermissionStatus)> onAnswer) override;
  void registerChannel(const Channel& channel) override;
  void schedule(const Notification& notification) override;
  void cancel(int id) override;
  void cancelAll() override;
  std::vector<Notification> scheduled() const override { return scheduled_; }

  // The device fires what is due at `nowMs` (wall-clock milliseconds since the Unix epoch): a one-off
  // notification leaves the list, a repeating one moves on to its next time after now. Returns what
  // fired, in the order of their times.
  std::vector<Notification> fireDue(std::int64_t nowMs);

  const std::vector<Channel>& channels() const { return channels_; }
  std::optional<PermissionStatus> permission() const { return permission_; }

 private:
  void load();
  void save() const;

  ServiceHub& hub_;
  Random random_;
  std::vector<Channel> channels_;
  std::vector<Notification> scheduled_;
  // The earliest fire time in `scheduled_`, worked out on the first fireDue after a change: the device
  // looks every frame, and mostly nothing is due.
  std::optional<std::int64_t> firstFireMs_;
  bool unusable_ = false;  // the list's path holds something that is no file; it is left alone
  std::optional<PermissionStatus> permission_;
};

}  // namespace services::notifications
