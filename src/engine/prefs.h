#pragma once
// Preferences: int, float and string values by key that survive restarts. Stored in `prefs.json` in the
// data folder as {"Key": {"type": "int"|"float"|"string", "value": ...}}, written atomically at the end
// of a frame in which something changed, at most twice a second of real time; `Save` and the runtime's
// end write what is pending at once.
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float fallback = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes pending changes now.
  static void Save();
};

}  // namespace engine
