/*
 * Sends a line to the current runtime's list, file and stderr, or to stderr alone when no runtime
 * exists. The three level helpers only pick the level for Write.
 */
#include "engine/log.h"

#include <iostream>

#include "engine/runtime_state.h"

namespace engine {

namespace {
constexpr size_t kMaxKeptLines = 200000;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "Warning: ";
    case LogLevel::Error:
      return "Error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) {
    std::cerr << Prefix(level) << text << '\n';
    return;
  }
  RuntimeState& s = runtime->state();
  // Held to the end of the call, so lines from several threads have the same order in memory and
  // in the file.
  std::lock_guard lock(s.logMutex);
  s.log.push_back({level, std::string(text)});
  // A call adds one line, so dropping the oldest one is enough to hold the cap.
  if (s.log.size() > kMaxKeptLines) s.log.pop_front();
  if (s.logFile.isOpen()) s.logFile.Write(std::string(Prefix(level)) + std::string(text) + '\n');
  if (s.options.verbose) std::cerr << Prefix(level) << text << '\n';
}

void Debug::Log(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
  Write(LogLevel::Error, text);
}

}  // namespace engine
