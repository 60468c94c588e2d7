#pragma once
// The dice of one sandbox ad network: whether a load fills and how long it takes, whether a show fails,
// how the scripted player watches, and what an impression earns. Every call draws the same numbers
// whatever the settings, so a changed rate never shifts the rest of a seeded run.
#include "services/core/ad_screen.h"
#include "services/core/random.h"
#include "services/core/settings.h"

namespace services {

class AdSimulation {
 public:
  AdSimulation(const AdNetworkSettings& settings, const DeviceSettings& device, Random random);

  enum class LoadResult { Filled, NoFill, Offline };
  struct LoadPlan {
    double latency;
    LoadResult result;
  };

  LoadPlan planLoad();
  double latency();  // a request that cannot fail, such as initialisation
  bool showFails();
  ShowScript planShow(AdFormat format);
  // USD for one impression: the settings' mean scaled for the format, varied by +-50%.
  double revenueUsd(AdFormat format);
  Random& random() { return random_; }
  const AdNetworkSettings& settings() const { return settings_; }

 private:
  const AdNetworkSettings& settings_;
  const DeviceSettings& device_;
  Random random_;
};

}  // namespace services
