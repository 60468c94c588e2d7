#pragma once
// The in-app update stand-in: an update is available when the settings say so (playstore.update_*). A
// started update waits one latency, downloads for update_download_seconds, and ends downloaded
// (flexible, until completeUpdate installs it) or installed (immediate). State changes happen on the
// main thread.
#include <memory>

#include "services/core/hub.h"
#include "services/playstore/app_update.h"

namespace services::playstore {

class SandboxUpdateOperation;

class AppUpdateSandbox final : public AppUpdateManager {
 public:
  explicit AppUpdateSandbox(ServiceHub& hub);
  void getAppUpdateInfo(std::function<void(AppUpdateErrorCode, std::optional<AppUpdateInfo>)> onDone) override;
  std::shared_ptr<const AppUpdateOperation> startUpdate(const AppUpdateInfo& info,
                                                        const AppUpdateOptions& options) override;
  void completeUpdate(std::function<void(AppUpdateErrorCode)> onDone) override;
  bool updateInstalled() const { return installed_; }

 private:
  double latency();

  ServiceHub& hub_;
  Random random_;
  std::shared_ptr<SandboxUpdateOperation> running_;
  bool installed_ = false;
};

}  // namespace services::playstore
