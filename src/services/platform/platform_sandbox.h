#pragma once
// The Android stand-in: toasts are kept with the simulated time they were shown, so a window can draw
// the one on screen (Android shows them one after another, short 2 s, long 3.5 s) and tests can read
// them; QualityControl's calls are recorded. The latest platform stand-in made is the one
// QualityControl reaches.
#include <optional>
#include <vector>

#include "services/core/hub.h"
#include "services/platform/platform.h"

namespace services::platform {

struct Toast {
  std::string text;
  ToastLength length;
  double shownAt;  // simulated seconds
};

class PlatformSandbox final : public Platform {
 public:
  explicit PlatformSandbox(ServiceHub& hub);
  ~PlatformSandbox() override;
  PlatformSandbox(const PlatformSandbox&) = delete;
  PlatformSandbox& operator=(const PlatformSandbox&) = delete;

  void showToast(const std::string& text, ToastLength length) override;

  std::optional<Toast> visibleToast() const;
  const std::vector<Toast>& toasts() const { return toasts_; }
  bool qualityControlCreated() const { return qualityControlCreated_; }
  bool qualityControlStarted() const { return qualityControlStarted_; }

 private:
  friend class QualityControl;

  ServiceHub& hub_;
  std::vector<Toast> toasts_;
  bool qualityControlCreated_ = false;
  bool qualityControlStarted_ = false;
};

}  // namespace services::platform
