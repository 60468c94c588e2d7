#pragma once
// Firebase Remote Config: defaults set by the game, values fetched from the server (with a cache
// expiration) and made visible by activation, each read as text, bool, long or double.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace services::firebase {

// Where a value came from: the server, the game's defaults, or neither (the empty static value).
enum class ValueSource { Static, Default, Remote };

class ConfigValue {
 public:
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
  const std::string& stringValue() const { return text_; }
  bool boolValue() const;          // "1", "true", "t", "yes", "y", "on" (any case); anything else is false
  std::int64_t longValue() const;  // a number's whole part; text that is no number reads 0
  double doubleValue() const;      // text that is no number reads 0
  ValueSource source() const { return source_; }

 private:
  std::string text_;
  ValueSource source_;
};

using DefaultValue = std::variant<std::string, bool, std::int64_t, double>;

struct FetchResult {
  bool succeeded;
  std::string error;  // why it failed
};

enum class LastFetchStatus { Success, Failure, Pending };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus;
  double fetchTime;  // simulated seconds of the last successful fetch; 0 before one
};

class RemoteConfig {
 public:
  // The ad layer's fetch cache: values younger than this come from the cache.
  static constexpr double kDefaultCacheExpirationSeconds = 12 * 60 * 60;

  virtual ~RemoteConfig() = default;
  // Every completion is delivered on the main thread.
  virtual void setDefaultsAsync(const std::map<std::string, DefaultValue>& defaults, std::function<void()> onDone) = 0;
  virtual void fetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> onDone) = 0;
  // `activated` is false when there was nothing new to activate.
  virtual void activateAsync(std::function<void(bool activated)> onDone) = 0;
  // A fetch with the default cache expiration, then activation.
  virtual void fetchAndActivateAsync(std::function<void(const FetchResult&)> onDone) = 0;
  virtual ConfigValue getValue(const std::string& key) const = 0;
  virtual ConfigInfo info() const = 0;
};

}  // namespace services::firebase
