#pragma once
// The game's developer log: lines go to the engine's debug log.
#include <string_view>

struct CustomLogs {
  static void Log(std::string_view text);
  static void LogError(std::string_view text);
};
