#pragma once
// Every analytics event that reaches a sandbox: appended to `analytics.jsonl` in the data folder, one
// compact JSON object a line ({"service", "event", "params", "time"}), and kept in memory for tests.
// Safe to call from the main thread and the delivery worker.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"
#include "services/core/log.h"
#include "services/core/params.h"

namespace services {

struct AnalyticsEvent {
  std::string service;
  std::string event;
  Params params;
  double time;  // simulated seconds
};

class AnalyticsLog {
 public:
  // An empty folder keeps the events in memory only.
  AnalyticsLog(const std::filesystem::path& dataFolder, const Logger& logger);

  void record(std::string service, std::string event, Params params, double time);

  std::vector<AnalyticsEvent> events() const;
  std::vector<AnalyticsEvent> events(std::string_view service) const;
  std::vector<AnalyticsEvent> events(std::string_view service, std::string_view event) const;

  // The line written for an event. A parameter name given twice keeps its first place and its last value,
  // as the services themselves keep one value per name.
  static std::string jsonLine(const AnalyticsEvent& event);

 private:
  const Logger& logger_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  engine::OutputFile out_;
  bool writeFailed_ = false;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace services
