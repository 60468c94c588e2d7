/*
 * Toasts are appended to a list, and which one is on screen is worked out afresh from the hub's
 * clock at each query. The QualityControl functions find their sandbox through a shared atomic
 * pointer, set by the constructor; while it is null they do nothing.
 */
#include "services/platform/platform_sandbox.h"

#include <algorithm>
#include <atomic>

namespace services::platform {

namespace {

std::atomic<PlatformSandbox*> current{nullptr};

double secondsOnScreen(ToastLength length) {
  return length == ToastLength::Short ? 2.0 : 3.5;
}

}  // namespace

PlatformSandbox::PlatformSandbox(ServiceHub& hub) : hub_(hub) {
  current = this;
}

PlatformSandbox::~PlatformSandbox() {
  PlatformSandbox* self = this;
  // Clears the pointer if it still names this object, so destroying an older sandbox leaves a
  // newer one reachable.
  current.compare_exchange_strong(self, nullptr);
}

void PlatformSandbox::showToast(const std::string& text, ToastLength length) {
  toasts_.push_back({text, length, hub_.now()});
}

std::optional<Toast> PlatformSandbox::visibleToast() const {
  const double now = hub_.now();
  double previousEnd = 0.0;
  for (const auto& toast : toasts_) {
    // A toast waits for the one before it: a Short and a Long both shown at 10.0 take 10.0 to 12.0
    // and 12.0 to 15.5.
    const double start = std::max(toast.shownAt, previousEnd);
    previousEnd = start + secondsOnScreen(toast.length);
    if (start <= now && now < previousEnd) return toast;
  }
  return std::nullopt;
}

void QualityControl::create() {
  if (auto* platform = current.load()) platform->qualityControlCreated_ = true;
}

void QualityControl::start() {
  auto* platform = current.load();
  if (!platform) return;
  if (!platform->qualityControlCreated_) {
    platform->hub_.log(LogLevel::Warning, "Platform sandbox: QualityControl.start() before create(); ignored");
    return;
  }
  platform->qualityControlStarted_ = true;
}

}  // namespace services::platform
