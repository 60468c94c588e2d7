#pragma once
// The Firebase app stand-in: the dependency check answers on the delivery worker, "missing" when the
// settings say so; with missing dependencies no other part of Firebase works.
#include "services/core/hub.h"
#include "services/firebase/app.h"

namespace services::firebase {

// Firebase can be used: its dependencies are not missing.
bool usable(const ServiceHub& hub);

class AppSandbox final : public App {
 public:
  explicit AppSandbox(ServiceHub& hub) : hub_(hub) {}
  void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) override;

 private:
  ServiceHub& hub_;
};

}  // namespace services::firebase
