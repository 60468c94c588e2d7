#pragma once
// The debug log: every line goes to memory (tests read it), to `debug.log` in the data folder, and to
// stderr when verbose. Safe to call from any thread: service callbacks log from worker threads.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
