// The preference file: loaded as the engine does at start-up, saved, and loaded again; what was kept
// the first time must survive the save unchanged.
#include <string>

#include "engine/files.h"
#include "engine/runtime_state.h"
#include "fuzz_entries.h"
#include "fuzz_session.h"

namespace fuzz_entries {

namespace {

bool Same(const engine::PrefValue& a, const engine::PrefValue& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case engine::PrefValue::Type::Int:
      return a.i == b.i;
    case engine::PrefValue::Type::Float:
      return a.f == b.f;
    case engine::PrefValue::Type::String:
      return a.s == b.s;
  }
  return false;
}

}  // namespace

std::string Prefs(std::string_view input) {
  FuzzSession& session = FuzzSession::Get();
  session.Fresh();
  session.WriteData("prefs.json", input);
  engine::RuntimeState& state = session.runtime().state();
  state.LoadPrefs();
  const auto loaded = state.prefs;
  state.SavePrefs();
  if (!loaded.empty() && !engine::ReadFile(session.dataDir() / "prefs.json")) return "the preferences were not saved";
  state.LoadPrefs();
  if (state.prefs.size() != loaded.size()) return "saving the preferences lost or added keys";
  for (const auto& [key, value] : loaded) {
    const auto it = state.prefs.find(key);
    if (it == state.prefs.end() || !Same(it->second, value)) return "preference " + key + " changed through a save";
  }
  return {};
}

}  // namespace fuzz_entries
