#pragma once
// Where the sandboxes tell the host what they did not like (a broken settings file, a dropped event).
#include <functional>
#include <mutex>
#include <string>

namespace services {

enum class LogLevel { Info, Warning, Error };

using LogCallback = std::function<void(LogLevel, const std::string&)>;

class Logger {
 public:
  explicit Logger(LogCallback callback = {});
  // May be called from the delivery worker while the host waits in pump(); calls are serialised.
  void write(LogLevel level, const std::string& text) const;

 private:
  mutable std::mutex mutex_;
  LogCallback callback_;
};

}  // namespace services
