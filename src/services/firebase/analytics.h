#pragma once
// Firebase Analytics: events with typed parameters, user properties and consent.
#include <map>
#include <string>

#include "services/core/params.h"

namespace services::firebase {

enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void logEvent(const std::string& name, const Params& params = {}) = 0;
  virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void setConsent(const std::map<ConsentType, ConsentStatus>& consent) = 0;
};

}  // namespace services::firebase
