#pragma once
// Google Play in-app update: ask whether an update is available, start a flexible or immediate update
// and follow it until done, then complete (install) a flexible one.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace services::playstore {

enum class UpdateAvailability { UpdateNotAvailable, UpdateAvailable };
enum class AppUpdateType { Flexible, Immediate };
enum class AppUpdateStatus { Pending, Downloading, Downloaded, Installed, Failed };
enum class AppUpdateErrorCode { NoError, ErrorUnknown, ErrorUpdateUnavailable, ErrorUpdateNotAllowed };

std::string_view toString(AppUpdateErrorCode code);

struct AppUpdateInfo {
  UpdateAvailability availability;
  int availableVersionCode;
  int clientVersionStalenessDays;
  int updatePriority;
  bool isUpdateTypeAllowed(AppUpdateType) const { return availability == UpdateAvailability::UpdateAvailable; }
};

struct AppUpdateOptions {
  AppUpdateType type;
  bool allowAssetPackDeletion = false;
};

// A running update, polled once a frame.
class AppUpdateOperation {
 public:
  virtual ~AppUpdateOperation() = default;
  // A flexible update is done once downloaded, an immediate one once installed, either one when it failed.
  virtual bool isDone() const = 0;
  virtual AppUpdateStatus status() const = 0;
  virtual AppUpdateErrorCode error() const = 0;
};

class AppUpdateManager {
 public:
  virtual ~AppUpdateManager() = default;
  virtual void getAppUpdateInfo(std::function<void(AppUpdateErrorCode, std::optional<AppUpdateInfo>)> onDone) = 0;
  virtual std::shared_ptr<const AppUpdateOperation> startUpdate(const AppUpdateInfo& info,
                                                                const AppUpdateOptions& options) = 0;
  // Installs a downloaded flexible update.
  virtual void completeUpdate(std::function<void(AppUpdateErrorCode)> onDone) = 0;
};

}  // namespace services::playstore
