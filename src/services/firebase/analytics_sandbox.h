#pragma once
// The Firebase Analytics stand-in. An event that Firebase would accept goes to the hub's analytics log
// as service "firebase"; one it would drop (missing dependencies, a name it refuses) is dropped with a
// warning. User properties and consent are kept for tests.
#include <map>
#include <optional>

#include "services/core/hub.h"
#include "services/firebase/analytics.h"

namespace services::firebase {

class AnalyticsSandbox final : public Analytics {
 public:
  static constexpr const char* kService = "firebase";

  explicit AnalyticsSandbox(ServiceHub& hub) : hub_(hub) {}

  void logEvent(const std::string& name, const Params& params = {}) override;
  void setUserProperty(const std::string& name, const std::string& value) override;
  void setConsent(const std::map<ConsentType, ConsentStatus>& consent) override;

  std::optional<std::string> userProperty(const std::string& name) const;
  std::optional<ConsentStatus> consent(ConsentType type) const;

 private:
  bool acceptsWork(const std::string& what);

  ServiceHub& hub_;
  bool warnedUnusable_ = false;
  std::map<std::string, std::string> userProperties_;
  std::map<ConsentType, ConsentStatus> consent_;
};

}  // namespace services::firebase
