#include "services/firebase/app_sandbox.h"

namespace services::firebase {

namespace {

// The check looks at what is installed on the device; it needs no network.
constexpr double kCheckSeconds = 0.1;

}  // namespace

std::string_view toString(DependencyStatus status) {
  return status == DependencyStatus::Available ? "Available" : "UnavailableMissing";
}

bool usable(const ServiceHub& hub) {
  return !hub.settings().firebase.dependenciesMissing;
}

void AppSandbox::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) {
  const auto status = usable(hub_) ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
  hub_.after(kCheckSeconds, Delivery::WorkerThread, [status, onChecked = std::move(onChecked)] { onChecked(status); });
}

}  // namespace services::firebase
