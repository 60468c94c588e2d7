#pragma once
// The ByteBrew stand-in: initialisation succeeds one latency later when online; events sent while it
// is not initialised are dropped with a warning, the others go to the analytics log as service
// "bytebrew" (progression as "progression", ad tracking as "ad"). The remote configuration is the
// settings' bytebrew.remote_configs.
#include <map>

#include "services/bytebrew/bytebrew.h"
#include "services/core/hub.h"

namespace services::bytebrew {

class ByteBrewSandbox final : public ByteBrew {
 public:
  static constexpr const char* kService = "bytebrew";

  explicit ByteBrewSandbox(ServiceHub& hub);

  void initializeByteBrew() override;
  bool isByteBrewInitialized() const override { return initialized_; }
  void newCustomEvent(const std::string& name, const TextParams& params = {}) override;
  void newProgressionEvent(ProgressionType type, const std::string& environment, const std::string& stage) override;
  void trackAdEvent(const AdTracking& ad) override;
  void loadRemoteConfigs(std::function<void()> onUpdated) override;
  bool hasRemoteConfigsBeenSet() const override { return remoteConfigsSet_; }
  std::string getRemoteConfigForKey(const std::string& key, const std::string& defaultValue) const override;

 private:
  bool ready(const std::string& what);
  double latency();

  ServiceHub& hub_;
  Random random_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool remoteConfigsSet_ = false;
  std::map<std::string, std::string> remoteConfigs_;
};

}  // namespace services::bytebrew
