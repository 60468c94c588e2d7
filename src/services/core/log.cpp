#include "services/core/log.h"

#include <iostream>

namespace services {

Logger::Logger(LogCallback callback) : callback_(std::move(callback)) {}

void Logger::write(LogLevel level, const std::string& text) const {
  std::lock_guard lock(mutex_);
  if (callback_) {
    callback_(level, text);
  } else if (level != LogLevel::Info) {
    // Without a host log a warning must still be seen by whoever runs the program.
    std::cerr << text << '\n';
  }
}

}  // namespace services
