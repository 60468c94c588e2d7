/*
 * Holds typed preferences in the runtime state's map and carries them to and from a JSON file.
 * LoadPrefs fills the map when the runtime starts; the getters and setters then work on memory
 * alone. A change sets prefsDirty, PrefsWriteDue weighs that flag against the time since the last
 * write, and SavePrefs writes the whole map. With an empty data folder the values last only as
 * long as the runtime.
 */
#include "engine/prefs.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/runtime_state.h"

namespace engine {

namespace {
std::filesystem::path PrefsPath(const RuntimeState& s) {
  return s.options.dataDir / "prefs.json";
}
}  // namespace

// Starts from an empty map, so after a missing or unusable file the getters give their fallbacks.
void RuntimeState::LoadPrefs() {
  prefs.clear();
  if (options.dataDir.empty()) return;
  const auto path = PrefsPath(*this);
  const FileText text = ReadTextFile(path);
  if (text.status == FileText::Status::Missing) return;
  if (!text.read()) {
    Debug::LogError("Preferences file " + path.string() + " " + text.why + "; started with default preferences");
    return;
  }
  const auto doc = json::ParseOutside(text.text);
  if (doc.is_discarded() || !doc.is_object()) {
    auto aside = path;
    // The start time becomes part of the name, so startUtcMs must be set before loading.
    aside += ".corrupt-" + std::to_string(startUtcMs);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    Debug::LogError("Preferences file " + path.string() + " is not readable JSON; kept it as " + aside.string() +
                    " and started with default preferences");
    return;
  }
  for (const auto& [key, entry] : doc.items()) {
    // The const operator[] requires an existing key, so contains has to run before the type is
    // looked at.
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string()) {
      Debug::LogWarning("Preference " + key + " has no type and value; ignored");
      continue;
    }
    const auto& type = entry["type"].get_ref<const std::string&>();
    const auto& value = entry["value"];
    PrefValue v{};
    // The range is checked in 64 bits before narrowing: 2147483648 fails here and is skipped with
    // a warning.
    if (type == "int" && value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
        value.get<int64_t>() <= INT32_MAX) {
      v.type = PrefValue::Type::Int;
      v.i = value.get<int>();
    } else if (type == "float" && value.is_number() && std::isfinite(value.get<double>()) &&
               std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
      // Whole numbers are accepted too; 1e39, finite as a double but too large for a float, is
      // not.
      v.type = PrefValue::Type::Float;
      v.f = value.get<float>();
    } else if (type == "string" && value.is_string()) {
      v.type = PrefValue::Type::String;
      v.s = value.get<std::string>();
    } else {
      Debug::LogWarning("Preference " + key + " has a value that does not match its type; ignored");
      continue;
    }
    prefs[key] = std::move(v);
  }
}

bool RuntimeState::PrefsWriteDue() const {
  // The gap runs from the last SavePrefs call, so a burst of changes shares one write.
  return prefsDirty && CoarseSteadyClock::now() - prefsWrittenAt >= kPrefsWriteInterval;
}

void RuntimeState::SavePrefs() {
  // Reset even when there is no data folder, so PrefsWriteDue does not stay true.
  prefsDirty = false;
  prefsWrittenAt = CoarseSteadyClock::now();
  if (options.dataDir.empty()) return;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, v] : prefs) {
    switch (v.type) {
      case PrefValue::Type::Int:
        doc[key] = {{"type", "int"}, {"value", v.i}};
        break;
      case PrefValue::Type::Float:
        doc[key] = {{"type", "float"}, {"value", v.f}};
        break;
      case PrefValue::Type::String:
        doc[key] = {{"type", "string"}, {"value", v.s}};
        break;
    }
  }
  std::string error;
  if (!WriteFileAtomically(PrefsPath(*this), doc.dump(), &error, false))
    Debug::LogError("Cannot save preferences: " + error);
}

namespace {
// A key held under another type counts as absent: after SetInt("a", 5), GetFloat("a", 1) gives 1,
// though HasKey("a") is true.
const PrefValue* Lookup(const std::string& key, PrefValue::Type type) {
  const auto& prefs = State().prefs;
  auto it = prefs.find(key);
  return it != prefs.end() && it->second.type == type ? &it->second : nullptr;
}

// Every field is compared, so the setters fill those their type does not use with zero or empty.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  return a.type == b.type && a.i == b.i && a.f == b.f && a.s == b.s;
}

// Setting a key to the value it already holds leaves the file as it is, so it is not rewritten.
void Store(const std::string& key, PrefValue value) {
  RuntimeState& s = State();
  auto it = s.prefs.find(key);
  if (it != s.prefs.end() && SameValue(it->second, value)) return;
  s.prefs[key] = std::move(value);
  s.prefsDirty = true;
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  const PrefValue* v = Lookup(key, PrefValue::Type::Int);
  return v ? v->i : fallback;
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
  Store(key, {PrefValue::Type::Int, value, 0, {}});
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
  const PrefValue* v = Lookup(key, PrefValue::Type::Float);
  return v ? v->f : fallback;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Store(key, {PrefValue::Type::Float, 0, value, {}});
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  const PrefValue* v = Lookup(key, PrefValue::Type::String);
  return v ? v->s : fallback;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store(key, {PrefValue::Type::String, 0, 0, value});
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return State().prefs.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  RuntimeState& s = State();
  // Deleting an absent key causes no write.
  if (s.prefs.erase(key) > 0) s.prefsDirty = true;
}

void PlayerPrefs::DeleteAll() {
  RuntimeState& s = State();
  s.prefs.clear();
  s.prefsDirty = true;
}

// Writes at once, without waiting for the interval or checking prefsDirty.
void PlayerPrefs::Save() {
  State().SavePrefs();
}

}  // namespace engine
