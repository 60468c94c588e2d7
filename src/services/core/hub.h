#pragma once
// The shared machinery every sandbox service stands on: settings, the simulated clock and its delivery
// threads, seeded random streams, the analytics log, the ad screen and the host's log. The host makes one
// hub, hands it to the services, and calls pump(now) once a frame. The services (and the ads they give
// out) must not outlive the hub, and are pumped only while they live.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/ad_screen.h"
#include "services/core/analytics_log.h"
#include "services/core/log.h"
#include "services/core/random.h"
#include "services/core/scheduler.h"
#include "services/core/settings.h"

namespace services {

struct HubOptions {
  // Holds services.json, remote_config.json, analytics.jsonl and notifications.json. Empty: no files at
  // all, everything at its defaults and in memory.
  std::filesystem::path dataFolder;
  std::uint64_t seed = 1;
  LogCallback log;  // may be called from the delivery worker while pump() waits
};

class ServiceHub {
 public:
  explicit ServiceHub(HubOptions options);
  // Drops the undelivered events first, while everything they may hold on to is still whole.
  ~ServiceHub() { scheduler_.discardPending(); }
  ServiceHub(const ServiceHub&) = delete;
  ServiceHub& operator=(const ServiceHub&) = delete;

  // Settings read from services.json; change them freely between pumps.
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  // What was wrong with services.json (also written to the log).
  const std::vector<std::string>& settingsMessages() const { return settingsMessages_; }

  void pump(double nowSeconds) { scheduler_.pump(nowSeconds); }
  double now() const { return scheduler_.now(); }
  void after(double delaySeconds, Delivery delivery, std::function<void()> action) {
    scheduler_.after(delaySeconds, delivery, std::move(action));
  }
  bool onWorkerThread() const { return scheduler_.onWorkerThread(); }

  // The random stream of one service under the run's seed.
  Random random(std::string_view stream) const { return Random(seed_, stream); }
  bool offline() const { return settings_.device.offline; }

  AnalyticsLog& analytics() { return analytics_; }
  const AnalyticsLog& analytics() const { return analytics_; }
  AdScreen& adScreen() { return adScreen_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  void log(LogLevel level, const std::string& text) const { logger_.write(level, text); }

 private:
  std::filesystem::path dataFolder_;
  std::uint64_t seed_;
  Logger logger_;
  std::vector<std::string> settingsMessages_;
  Settings settings_;
  Scheduler scheduler_;
  AnalyticsLog analytics_;
  AdScreen adScreen_;
};

}  // namespace services
