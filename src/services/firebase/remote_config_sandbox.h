#pragma once
// The Remote Config stand-in. The server's values are `remote_config.json` in the data folder, a flat
// JSON object of key -> value (texts as they are, anything else as its JSON text), read at each fetch
// that reaches the server. A fetch takes the Firebase latency and fails offline or at the settings'
// failure rate; completions arrive on the main thread.
#include <map>
#include <optional>

#include "services/core/hub.h"
#include "services/firebase/remote_config.h"

namespace services::firebase {

class RemoteConfigSandbox final : public RemoteConfig {
 public:
  explicit RemoteConfigSandbox(ServiceHub& hub);

  void setDefaultsAsync(const std::map<std::string, DefaultValue>& defaults, std::function<void()> onDone) override;
  void fetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> onDone) override;
  void activateAsync(std::function<void(bool activated)> onDone) override;
  void fetchAndActivateAsync(std::function<void(const FetchResult&)> onDone) override;
  ConfigValue getValue(const std::string& key) const override;
  ConfigInfo info() const override;

 private:
  std::map<std::string, std::string> readServerValues() const;
  void answer(const FetchResult& result, std::function<void(const FetchResult&)>& onDone);

  ServiceHub& hub_;
  Random random_;
  std::map<std::string, std::string> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;  // fetched, not yet activated
  std::map<std::string, std::string> active_;
  LastFetchStatus lastFetchStatus_ = LastFetchStatus::Pending;
  std::optional<double> lastFetchTime_;
  int fetchesRunning_ = 0;
};

}  // namespace services::firebase
