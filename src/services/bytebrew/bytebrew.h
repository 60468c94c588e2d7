#pragma once
// ByteBrew as the game calls it: initialisation, custom and progression events, ad tracking, and the
// remote configuration with its update notification.
#include <functional>
#include <optional>
#include <string>

#include "services/core/params.h"

namespace services::bytebrew {

enum class ProgressionType { Started, Completed, Failed };
enum class AdType { Interstitial, Reward, Banner };

// One tracked ad; empty texts and no revenue are left out of the event.
struct AdTracking {
  AdType type;
  std::string location;  // the game's placement
  std::string provider;  // the ad network
  std::string unitId;
  std::optional<double> revenue;
};

class ByteBrew {
 public:
  virtual ~ByteBrew() = default;
  // Starts the SDK; it needs the network and is ready one latency later.
  virtual void initializeByteBrew() = 0;
  virtual bool isByteBrewInitialized() const = 0;
  virtual void newCustomEvent(const std::string& name, const TextParams& params = {}) = 0;
  virtual void newProgressionEvent(ProgressionType type, const std::string& environment, const std::string& stage) = 0;
  virtual void trackAdEvent(const AdTracking& ad) = 0;
  // Loads the remote configuration; `onUpdated` runs on the main thread once the values are in.
  virtual void loadRemoteConfigs(std::function<void()> onUpdated) = 0;
  virtual bool hasRemoteConfigsBeenSet() const = 0;
  virtual std::string getRemoteConfigForKey(const std::string& key, const std::string& defaultValue) const = 0;
};

}  // namespace services::bytebrew
