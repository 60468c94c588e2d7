/*
 * Turns the placements JSON into a Root and answers lookups on it. ParseAdsConfig walks the fixed
 * name table, so an entry's index in kRootEntryNames is also its index in Root::entries, and
 * entry() relies on that pairing.
 */
#include "game/ads/AdsConfigDocument.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "engine/json_text.h"

bool Placeholder::complete() const {
  return std::all_of(present.begin(), present.end(), [](bool given) { return given; });
}

const AdType& Placeholder::record(AdRecord which) const {
  switch (which) {
    case AdRecord::Inter:
      return Inter;
    case AdRecord::RV:
      return RV;
    case AdRecord::SimpleBanner:
      return SimpleBanner;
    case AdRecord::MedRect:
      return MedRect;
    case AdRecord::OpenAd:
      return OpenAd;
    case AdRecord::RVInter:
      return RVInter;
    case AdRecord::Config:
      return Config;
  }
  return Config;
}

// Null both for an unknown name and for a known entry the document left out. The pointer leads
// into this Root and lives no longer than it does.
const Placeholder* Root::entry(std::string_view name) const {
  for (int i = 0; i < kRootEntryCount; ++i)
    if (kRootEntryNames[i] == name) return entries[i] ? &*entries[i] : nullptr;
  return nullptr;
}

std::optional<Root> ParseAdsConfig(std::string_view text, std::string* error) {
  std::string why;
  const nlohmann::json document = engine::json::ParseOutside(text, &why);
  if (document.is_discarded()) {
    if (error) *error = why;
    return std::nullopt;
  }
  if (!document.is_object()) {
    if (error) *error = "the document is not a JSON object";
    return std::nullopt;
  }
  Root root;
  for (int i = 0; i < kRootEntryCount; ++i) {
    const auto it = document.find(kRootEntryNames[i]);
    if (it == document.end() || !it->is_object()) continue;  // null or not an object: the entry is missing
    Placeholder entry;
    engine::json::Read(*it, entry);
    // Read leaves defaults in an omitted record, so presence is taken from the JSON itself: "RV":
    // null gives present[1] == false, and complete() is then false.
    for (int r = 0; r < kAdRecordCount; ++r) {
      const auto record = it->find(kAdRecordNames[r]);
      entry.present[r] = record != it->end() && record->is_object();
    }
    root.entries[i] = std::move(entry);
  }
  return root;
}
