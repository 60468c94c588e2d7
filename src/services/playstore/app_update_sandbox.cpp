/*
 * Plays the store's side of an in-app update on the hub's clock. Each request draws a latency, and
 * its result or state changes arrive as callbacks scheduled on the hub. startUpdate hands the
 * caller a read-only view of an operation that the sandbox keeps in running_ and moves forward
 * from those callbacks. completeUpdate acts on that same operation, and installed_, once set,
 * makes later queries and starts report no update.
 */
#include "services/playstore/app_update_sandbox.h"

namespace services::playstore {

namespace {

constexpr int kNextVersionCode = 2;

}  // namespace

std::string_view toString(AppUpdateErrorCode code) {
  switch (code) {
    case AppUpdateErrorCode::NoError:
      return "NoError";
    case AppUpdateErrorCode::ErrorUnknown:
      return "ErrorUnknown";
    case AppUpdateErrorCode::ErrorUpdateUnavailable:
      return "ErrorUpdateUnavailable";
    case AppUpdateErrorCode::ErrorUpdateNotAllowed:
      return "ErrorUpdateNotAllowed";
  }
  return "Unknown";
}

class SandboxUpdateOperation final : public AppUpdateOperation {
 public:
  SandboxUpdateOperation(AppUpdateType type, AppUpdateStatus status, AppUpdateErrorCode error)
      : type_(type), status_(status), error_(error) {}

  bool isDone() const override {
    return status_ == AppUpdateStatus::Failed || status_ == AppUpdateStatus::Installed ||
           (type_ == AppUpdateType::Flexible && status_ == AppUpdateStatus::Downloaded);
  }
  AppUpdateStatus status() const override { return status_; }
  AppUpdateErrorCode error() const override { return error_; }
  AppUpdateType type() const { return type_; }
  void advance(AppUpdateStatus status) { status_ = status; }

 private:
  AppUpdateType type_;
  AppUpdateStatus status_;
  AppUpdateErrorCode error_;
};

AppUpdateSandbox::AppUpdateSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("playstore.update")) {}

double AppUpdateSandbox::latency() {
  const auto& range = hub_.settings().playstore.latency;
  return random_.uniform(range.min, range.max);
}

void AppUpdateSandbox::getAppUpdateInfo(std::function<void(AppUpdateErrorCode, std::optional<AppUpdateInfo>)> onDone) {
  // Drawn before the offline check, so the random sequence moves on by one whatever the answer is.
  const double delay = latency();
  const auto& settings = hub_.settings().playstore;
  std::optional<AppUpdateInfo> info;
  if (!hub_.offline()) {
    // Settings, network and installed_ are read at the time of the call; the callback delivers
    // that answer even if they change during the delay.
    const bool available = settings.updateAvailable && !installed_;
    info = AppUpdateInfo{available ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable,
                         available ? kNextVersionCode : 0, settings.stalenessDays, settings.updatePriority};
  }
  hub_.after(delay, Delivery::MainThread, [info, onDone = std::move(onDone)] {
    // onDone is called without a check here, so it must hold a function. Offline leaves info
    // empty, which becomes ErrorUnknown.
    onDone(info ? AppUpdateErrorCode::NoError : AppUpdateErrorCode::ErrorUnknown, info);
  });
}

std::shared_ptr<const AppUpdateOperation> AppUpdateSandbox::startUpdate(const AppUpdateInfo& info,
                                                                        const AppUpdateOptions& options) {
  const double delay = latency();
  // A refusal is still an operation, already Failed and so done at once, which lets a caller poll
  // it like a running one.
  auto refuse = [&](AppUpdateErrorCode error) {
    return std::make_shared<SandboxUpdateOperation>(options.type, AppUpdateStatus::Failed, error);
  };
  if (running_ && !running_->isDone()) return refuse(AppUpdateErrorCode::ErrorUpdateNotAllowed);
  // The caller's info may be old, so the settings and installed_ are checked again. This comes
  // before the offline check: with no update and no network the error is ErrorUpdateUnavailable.
  if (info.availability != UpdateAvailability::UpdateAvailable || !hub_.settings().playstore.updateAvailable ||
      installed_) {
    return refuse(AppUpdateErrorCode::ErrorUpdateUnavailable);
  }
  if (hub_.offline()) return refuse(AppUpdateErrorCode::ErrorUnknown);

  auto operation =
      std::make_shared<SandboxUpdateOperation>(options.type, AppUpdateStatus::Pending, AppUpdateErrorCode::NoError);
  running_ = operation;
  hub_.after(delay, Delivery::MainThread, [operation] { operation->advance(AppUpdateStatus::Downloading); });
  // Counted from the call, not from the first callback: with a delay of 0.5 and a 10 second
  // download, Downloading comes at 0.5 and the end at 10.5. The callback uses this, so the sandbox
  // must still exist when it runs.
  hub_.after(delay + hub_.settings().playstore.updateDownloadSeconds, Delivery::MainThread, [this, operation] {
    if (operation->type() == AppUpdateType::Immediate) {
      operation->advance(AppUpdateStatus::Installed);
      installed_ = true;
    } else {
      operation->advance(AppUpdateStatus::Downloaded);
    }
  });
  return operation;
}

void AppUpdateSandbox::completeUpdate(std::function<void(AppUpdateErrorCode)> onDone) {
  const double delay = latency();
  const bool downloaded = running_ && running_->status() == AppUpdateStatus::Downloaded;
  if (!downloaded) {
    hub_.after(0.0, Delivery::MainThread, [onDone = std::move(onDone)] {
      if (onDone) onDone(AppUpdateErrorCode::ErrorUpdateNotAllowed);
    });
    return;
  }
  // Holds its own pointer to the operation, so a later startUpdate that replaces running_ does not
  // change which one gets installed.
  hub_.after(delay, Delivery::MainThread, [this, operation = running_, onDone = std::move(onDone)] {
    operation->advance(AppUpdateStatus::Installed);
    installed_ = true;
    if (onDone) onDone(AppUpdateErrorCode::NoError);
  });
}

}  // namespace services::playstore
