// The ad-revenue thresholds document (remote value "LTVjson_Android").
#include <cmath>
#include <string>

#include "fuzz_entries.h"
#include "fuzz_session.h"
#include "game/analytics/FirebaseManager.h"

namespace fuzz_entries {

std::string Thresholds(std::string_view input) {
  FuzzSession::Get().Fresh();
  // The reset comes before the five values are noted, so that they are the starting thresholds and
  // not those of an earlier input.
  FirebaseManager::ResetSession();
  FirebaseManager& firebase = FirebaseManager::Instance();
  const double before[] = {firebase.LtvDay1Top10, firebase.LtvDay1Top20, firebase.LtvDay1Top30, firebase.LtvDay1Top40,
                           firebase.LtvDay1Top50};
  firebase.LTVjson = std::string(input);
  const bool read = firebase.readLTVThresholds();
  const double after[] = {firebase.LtvDay1Top10, firebase.LtvDay1Top20, firebase.LtvDay1Top30, firebase.LtvDay1Top40,
                          firebase.LtvDay1Top50};
  for (int i = 0; i < 5; ++i) {
    // A refused document must leave the five values exactly as they were; the finite check below
    // applies whether it was read or not.
    if (!read && after[i] != before[i]) return "a thresholds document that could not be read changed a threshold";
    if (!std::isfinite(after[i])) return "a threshold is not a finite number";
  }
  return {};
}

}  // namespace fuzz_entries
