/*
 * Screens analytics calls and passes on what Firebase's limits allow. Events, user properties and
 * consent updates first go through acceptsWork(), which refuses them while dependencies are
 * missing. An event then has its name checked, and its parameters are filtered and shortened in a
 * copy that goes to the hub's log. User properties and consent stay in this object, where the
 * const lookups read them back.
 */
#include "services/firebase/analytics_sandbox.h"

#include <algorithm>
#include <cctype>

#include "services/firebase/app_sandbox.h"

namespace services::firebase {

namespace {

// Firebase's own limits on what it accepts.
constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxParams = 25;
constexpr std::size_t kMaxTextValueLength = 100;

// 1 to 40 letters, digits and underscores, starting with a letter, and no reserved prefix.
bool validName(const std::string& name) {
  // The cast is needed because std::isalpha is undefined for negative char values; the lambda
  // below takes unsigned char for the same reason.
  if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  // The prefixes are matched by exact case: "ga_x" is refused, "gas_x" and "GA_x" pass.
  return plain && !name.starts_with("firebase_") && !name.starts_with("google_") && !name.starts_with("ga_");
}

}  // namespace

// The dependencies are checked on each call, but only the first refused call is logged, so a game
// that keeps sending events does not flood the log.
bool AnalyticsSandbox::acceptsWork(const std::string& what) {
  if (usable(hub_)) return true;
  if (!warnedUnusable_) {
    warnedUnusable_ = true;
    hub_.log(LogLevel::Warning,
             "Firebase sandbox: dependencies are missing, so " + what + " and every later analytics call is dropped");
  }
  return false;
}

void AnalyticsSandbox::logEvent(const std::string& name, const Params& params) {
  if (!acceptsWork("event \"" + name + "\"")) return;
  if (!validName(name)) {
    hub_.log(LogLevel::Warning, "Firebase sandbox: event name \"" + name + "\" is not valid; event dropped");
    return;
  }
  Params accepted;
  for (const auto& param : params) {
    if (!validName(param.name)) {
      hub_.log(LogLevel::Warning, "Firebase sandbox: parameter \"" + param.name + "\" of event \"" + name +
                                      "\" is not a valid name; parameter dropped");
      continue;
    }
    // Tested before adding, so the 25th parameter is kept and the 26th valid one ends the loop.
    // Parameters with refused names do not count.
    if (accepted.size() == kMaxParams) {
      hub_.log(LogLevel::Warning,
               "Firebase sandbox: event \"" + name + "\" has more than 25 parameters; the rest are dropped");
      break;
    }
    accepted.push_back(param);
    // The cut is made in the copy, so the caller's parameters stay whole. Values that are not text
    // give a null pointer here and pass unchanged.
    if (auto* text = std::get_if<std::string>(&accepted.back().value); text && text->size() > kMaxTextValueLength) {
      text->resize(kMaxTextValueLength);
      hub_.log(LogLevel::Warning, "Firebase sandbox: parameter \"" + param.name + "\" of event \"" + name +
                                      "\" is longer than 100 characters; cut to 100");
    }
  }
  hub_.analytics().record(kService, name, std::move(accepted), hub_.now());
}

void AnalyticsSandbox::setUserProperty(const std::string& name, const std::string& value) {
  if (acceptsWork("user property \"" + name + "\"")) userProperties_[name] = value;
}

void AnalyticsSandbox::setConsent(const std::map<ConsentType, ConsentStatus>& consent) {
  if (!acceptsWork("the consent update")) return;
  // Merges into what is held: a type that the update does not name keeps its earlier status.
  for (const auto& [type, status] : consent) consent_[type] = status;
}

// An empty optional means the property was not set, which differs from one set to empty text.
std::optional<std::string> AnalyticsSandbox::userProperty(const std::string& name) const {
  const auto it = userProperties_.find(name);
  return it == userProperties_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<ConsentStatus> AnalyticsSandbox::consent(ConsentType type) const {
  const auto it = consent_.find(type);
  return it == consent_.end() ? std::nullopt : std::optional(it->second);
}

}  // namespace services::firebase
