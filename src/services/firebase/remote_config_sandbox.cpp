/*
 * Keeps config values as text in three layers: the game's defaults, fetched values still waiting,
 * and active values, which getValue() prefers to the defaults. A fetch that reaches the server
 * fills the waiting layer, and activation moves it to the active one; until then readers see the
 * old values. ConfigValue converts the text each time it is read. Fetch completions use this
 * object, so it must outlive them.
 */
#include "services/firebase/remote_config_sandbox.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_text.h"
#include "services/firebase/app_sandbox.h"

namespace services::firebase {

namespace {

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The whole text must be a number: "", " 2", "+3" and "1.5x" all give nothing.
std::optional<double> parseDouble(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string asText(const DefaultValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  // The JSON form reads back as the same double, with 0.1 stored as "0.1" and 2.0 as "2.0".
  return nlohmann::json(std::get<double>(value)).dump();
}

}  // namespace

bool ConfigValue::boolValue() const {
  const std::string text = lowercase(text_);
  return text == "1" || text == "true" || text == "t" || text == "yes" || text == "y" || text == "on";
}

std::int64_t ConfigValue::longValue() const {
  // Whole numbers are parsed as integers first, since a double would round large ones beyond 2^53.
  // Text such as "3.9" falls through to the double and is cut towards zero, giving 3.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  if (error == std::errc() && end == text_.data() + text_.size()) return value;
  const auto real = parseDouble(text_);
  // The bounds lie just inside the 64-bit range, outside which the cast is undefined. The negated
  // form also turns away NaN, for which both comparisons are false.
  if (!real || !(*real > -9.2e18 && *real < 9.2e18)) return 0;
  return static_cast<std::int64_t>(*real);
}

double ConfigValue::doubleValue() const {
  return parseDouble(text_).value_or(0.0);
}

RemoteConfigSandbox::RemoteConfigSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("firebase.remote_config")) {}

void RemoteConfigSandbox::setDefaultsAsync(const std::map<std::string, DefaultValue>& defaults,
                                           std::function<void()> onDone) {
  // The new defaults replace the whole earlier set and are readable at once, before onDone runs.
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = asText(value);
  hub_.after(0.0, Delivery::MainThread, [onDone = std::move(onDone)] {
    if (onDone) onDone();
  });
}

// Each problem with the folder or file yields an empty map, and the fetch still succeeds.
// Activating that map clears the active values, so keys fall back to their defaults.
std::map<std::string, std::string> RemoteConfigSandbox::readServerValues() const {
  std::map<std::string, std::string> values;
  if (hub_.dataFolder().empty()) return values;
  const auto file = hub_.dataFolder() / "remote_config.json";
  const engine::FileText text = engine::ReadTextFile(file);
  if (text.status == engine::FileText::Status::Missing) return values;  // the server has no values for this app
  if (!text.read()) {
    hub_.log(LogLevel::Warning,
             "Remote Config sandbox: " + file.string() + " " + text.why + "; the fetch brings no remote values");
    return values;
  }
  std::string why;
  const auto root = engine::json::ParseOutside(text.text, &why);
  if (!root.is_object()) {
    hub_.log(LogLevel::Warning, "Remote Config sandbox: " + file.string() + " is not a JSON object of key -> value" +
                                    (why.empty() ? "" : " (" + why + ")") + "; the fetch brings no remote values");
    return values;
  }
  for (const auto& [key, value] : root.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

void RemoteConfigSandbox::answer(const FetchResult& result, std::function<void(const FetchResult&)>& onDone) {
  // With two fetches overlapping, the first answer leaves the status at Pending and the last one
  // decides it. The status is updated before the callback, which can therefore read it.
  if (--fetchesRunning_ == 0) lastFetchStatus_ = result.succeeded ? LastFetchStatus::Success : LastFetchStatus::Failure;
  if (onDone) onDone(result);
}

void RemoteConfigSandbox::fetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> onDone) {
  const auto& settings = hub_.settings().firebase;
  // Both random draws come before the early returns, so each fetch uses the same draws whichever
  // way it ends.
  const double latency = random_.uniform(settings.latency.min, settings.latency.max);
  const bool fails = random_.chance(settings.fetchFailureRate);
  ++fetchesRunning_;
  lastFetchStatus_ = LastFetchStatus::Pending;

  if (!usable(hub_)) {
    hub_.after(0.0, Delivery::MainThread, [this, onDone = std::move(onDone)]() mutable {
      answer({false, "Firebase dependencies are missing"}, onDone);
    });
    return;
  }
  // Age counts from the last fetch that reached the server; failures do not touch it. A cached
  // answer succeeds without filling fetched_, so a following activation may have nothing new.
  if (lastFetchTime_ && hub_.now() - *lastFetchTime_ < cacheExpirationSeconds) {
    hub_.after(0.0, Delivery::MainThread, [this, onDone = std::move(onDone)]() mutable { answer({true, ""}, onDone); });
    return;
  }
  // The network state is taken at the call, while the file and the fetch time are read at
  // delivery.
  const bool offline = hub_.offline();
  hub_.after(latency, Delivery::MainThread, [this, offline, fails, onDone = std::move(onDone)]() mutable {
    if (offline) {
      answer({false, "The fetch failed: no network connection"}, onDone);
    } else if (fails) {
      answer({false, "The fetch failed: the server did not answer"}, onDone);
    } else {
      fetched_ = readServerValues();
      lastFetchTime_ = hub_.now();
      answer({true, ""}, onDone);
    }
  });
}

void RemoteConfigSandbox::activateAsync(std::function<void(bool activated)> onDone) {
  const bool activated = fetched_.has_value();
  // Taking the values out empties the slot, so a second activation reports false. The active map
  // is replaced whole, so a key gone from the server loses its remote value.
  if (fetched_) active_ = *std::exchange(fetched_, std::nullopt);
  hub_.after(0.0, Delivery::MainThread, [activated, onDone = std::move(onDone)] {
    if (onDone) onDone(activated);
  });
}

void RemoteConfigSandbox::fetchAndActivateAsync(std::function<void(const FetchResult&)> onDone) {
  fetchAsync(kDefaultCacheExpirationSeconds, [this, onDone = std::move(onDone)](const FetchResult& result) {
    if (!result.succeeded) {
      if (onDone) onDone(result);
      return;
    }
    // Passes on the fetch result and ignores the activation flag, so a cached fetch with nothing
    // to activate still reports success. The result is copied because the reference lasts only for
    // this call.
    activateAsync([result, onDone](bool) {
      if (onDone) onDone(result);
    });
  });
}

ConfigValue RemoteConfigSandbox::getValue(const std::string& key) const {
  // The source tells a missing key, Static, from one that was set to empty text.
  if (const auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (const auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  return {"", ValueSource::Static};
}

ConfigInfo RemoteConfigSandbox::info() const {
  return {lastFetchStatus_, lastFetchTime_.value_or(0.0)};
}

}  // namespace services::firebase
