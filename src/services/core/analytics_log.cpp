/*
 * Keeps analytics events in memory and, given a data folder, also appends them to a file as JSON
 * lines. The file is opened by the first record() that needs it. The first failed open or write
 * ends file output for this object's lifetime with a single warning, while recording in memory
 * goes on. Queries return copies made under the same mutex, so callers can read them without
 * holding it.
 */
#include "services/core/analytics_log.h"

#include <nlohmann/json.hpp>

namespace services {

AnalyticsLog::AnalyticsLog(const std::filesystem::path& dataFolder, const Logger& logger) : logger_(logger) {
  if (!dataFolder.empty()) file_ = dataFolder / "analytics.jsonl";
}

std::string AnalyticsLog::jsonLine(const AnalyticsEvent& event) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& param : event.params) {
    // The visitor assigns the held value in its own type, so a number is written as a JSON number
    // and not as text.
    std::visit([&](const auto& value) { params[param.name] = value; }, param.value);
  }
  nlohmann::ordered_json line;
  line["service"] = event.service;
  line["event"] = event.event;
  line["params"] = std::move(params);
  line["time"] = event.time;
  // Names and texts come from the game and the network; never let a stray byte stop the log.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsLog::record(std::string service, std::string event, Params params, double time) {
  AnalyticsEvent entry{std::move(service), std::move(event), std::move(params), time};
  // Built before the entry is moved into events_, and outside the lock so that other threads do
  // not wait for the formatting.
  const std::string line = file_.empty() ? std::string() : jsonLine(entry);
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(entry));
  if (file_.empty() || writeFailed_) return;
  std::string why;
  // Append mode keeps the lines already in the file from earlier runs.
  if (!out_.isOpen() && !out_.Open(file_, engine::OutputFile::Mode::Append, &why)) {
    writeFailed_ = true;
    logger_.write(LogLevel::Warning, "services: cannot write " + file_.string() + " (" + why +
                                         "); analytics events are kept in memory only");
    return;
  }
  // A line at a time: a crash never leaves half an event.
  if (!out_.Write(line + '\n')) {
    writeFailed_ = true;
    logger_.write(LogLevel::Warning,
                  "services: cannot write " + file_.string() + "; analytics events are kept in memory only");
  }
}

std::vector<AnalyticsEvent> AnalyticsLog::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<AnalyticsEvent> AnalyticsLog::events(std::string_view service) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> found;
  for (const auto& event : events_) {
    if (event.service == service) found.push_back(event);
  }
  return found;
}

std::vector<AnalyticsEvent> AnalyticsLog::events(std::string_view service, std::string_view name) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> found;
  for (const auto& event : events_) {
    // Both names must match exactly; results keep the order of recording.
    if (event.service == service && event.event == name) found.push_back(event);
  }
  return found;
}

}  // namespace services
