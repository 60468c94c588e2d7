/*
 * Lists the entries by name and turns an entry's returned text into the outcome a fuzz program
 * needs: 0 to carry on, or an abort.
 */
#include "fuzz_entries.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace fuzz_entries {

std::span<const Target> Targets() {
  // Static storage keeps the returned span valid after the call. The size is fixed at 12, so a new
  // target must raise it too.
  static constexpr std::array<Target, 12> targets = {{
      {"saved_game", SavedGame},
      {"prefs", Prefs},
      {"ads_config", AdsConfigAsset},
      {"ads_config_remote", AdsConfigRemote},
      {"thresholds", Thresholds},
      {"remote_values", RemoteValues},
      {"kitchen_layout", KitchenLayout},
      {"services_settings", ServicesSettings},
      {"notifications", Notifications},
      {"tutorial_scripts", TutorialScripts},
      {"restaurant_look", RestaurantLook},
      {"recording", Recording},
  }};
  return targets;
}

int RunOrAbort(Entry entry, const uint8_t* data, size_t size) {
  const std::string finding = entry(std::string_view(reinterpret_cast<const char*>(data), size));
  if (finding.empty()) return 0;
  std::fprintf(stderr, "fuzz finding: %s\n", finding.c_str());
  std::abort();
}

}  // namespace fuzz_entries
