/*
 * Checks an ad placements document and renders the result as text or JSON. CheckAdsConfig works
 * from two views of the same text: the raw JSON shows wrong types and missing fields, and the
 * parsed Root shows what the layer would read. The checks run one after another and append to
 * shared lists, where a problem makes the document unusable and a warning does not. The network
 * flags must be gathered before CheckDoubleAds, which compares the formats against them.
 * FormatAdsConfigCheck and AdsConfigCheckJson only read the finished result.
 */
#include "game/ads/AdsConfigCheck.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json_text.h"
#include "game/ads/AdsConfigDocument.h"

namespace {

// The placements the game asks for, and what each format entry must carry for the layer to read it.
constexpr std::string_view kPlacementsTheGameUses[] = {"Default", "LevelComplete", "GamePlay", "Reward"};
// Pairs a root entry with the records it must contain. CheckEntries reports each one that is
// missing, and RecordsTheLayerReads uses the same list to choose the lines of the report.
struct FormatEntry {
  std::string_view name;
  std::vector<AdRecord> records;
};
const FormatEntry kFormatEntries[] = {{"BannerAds", {AdRecord::SimpleBanner, AdRecord::MedRect}},
                                      {"OpenAds", {AdRecord::OpenAd}},
                                      {"RVInters", {AdRecord::RVInter}},
                                      {"Configs", {AdRecord::Config}}};
// The records that stand for ad formats. Config is left out because it holds settings, so
// CheckNetworks does not look for a network in it.
constexpr AdRecord kFormatRecords[] = {AdRecord::Inter,   AdRecord::RV,     AdRecord::SimpleBanner,
                                       AdRecord::MedRect, AdRecord::OpenAd, AdRecord::RVInter};

// The formats an entry serves: a placement's interstitial and rewarded video, or the format entry's own.
std::vector<AdRecord> RecordsTheLayerReads(std::string_view entry) {
  // BannerAds gives SimpleBanner and MedRect, while Configs gives an empty list and so gets no
  // line in the report.
  for (const FormatEntry& format : kFormatEntries)
    if (format.name == entry) return format.name == "Configs" ? std::vector<AdRecord>{} : format.records;
  // Any other name is taken for a placement, so a banner or open-ad record inside it is not listed
  // even when present.
  return {AdRecord::Inter, AdRecord::RV};
}

// The enum value is the index, so kAdRecordNames must keep the order of AdRecord.
std::string_view RecordName(AdRecord record) {
  return kAdRecordNames[static_cast<int>(record)];
}

// Walks a record's field list beside its JSON object and notes every key whose value has the wrong type
// (the layer would read the default instead).
struct TypeCheck {
  // The object and the problem list belong to the caller and must outlive the check. Nested checks
  // append to the same list.
  const nlohmann::json& object;
  std::string path;
  std::vector<std::string>& problems;

  // Null means the key is absent. That is not a type problem, so the overloads below then report
  // nothing.
  const nlohmann::json* find(const char* key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
  std::string at(const char* key) const { return path + "." + key; }

  // The type of the field picks the overload; the field itself is neither read nor written. A JSON
  // 1 is reported here, because a number is not a boolean.
  void operator()(const char* key, bool&) {
    if (const auto* value = find(key); value && !value->is_boolean())
      problems.push_back(at(key) + ": expected true or false, found " + value->dump());
  }
  // A float without a fraction counts as whole: 3.0 passes and 2.5 is reported. 3000000000 is
  // whole but does not fit an int, so it is reported as out of range.
  void operator()(const char* key, int&) {
    const auto* value = find(key);
    if (!value) return;
    const bool whole = value->is_number_integer() || (value->is_number_float() && std::isfinite(value->get<double>()) &&
                                                      std::floor(value->get<double>()) == value->get<double>());
    // The range is compared as double, which holds both int limits exactly, so a number too large
    // for an int is never converted to one first.
    if (!whole) {
      problems.push_back(at(key) + ": expected a whole number, found " + value->dump());
    } else if (const double number = value->get<double>();
               number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      problems.push_back(at(key) + ": number out of range, found " + value->dump());
    }
  }
  void operator()(const char* key, std::string&) {
    if (const auto* value = find(key); value && !value->is_string())
      problems.push_back(at(key) + ": expected a string, found " + value->dump());
  }
  // Goes one level down with a longer path, for example from Default to Default.Inter. A value
  // that is not an object is reported once and not entered.
  void operator()(const char* key, AdType& record) {
    const auto* value = find(key);
    if (!value) return;
    if (!value->is_object()) {
      problems.push_back(at(key) + ": expected an object, found " + value->dump());
      return;
    }
    TypeCheck inner{*value, at(key), problems};
    record.Fields(inner);
  }
};

void CheckTypes(const nlohmann::json& document, std::vector<std::string>& problems) {
  // Looks only at the known entry names. A missing entry is passed over here and left to
  // CheckEntries.
  for (std::string_view name : kRootEntryNames) {
    auto it = document.find(name);
    if (it == document.end()) continue;
    if (!it->is_object()) {
      problems.push_back(std::string(name) + ": expected an object, found " + it->dump());
      continue;
    }
    // A throwaway entry: only its field list matters, since the values come from the JSON object.
    Placeholder entry;
    TypeCheck check{*it, std::string(name), problems};
    entry.Fields(check);
  }
}

void CheckEntries(const Root& root, std::vector<std::string>& problems, std::vector<std::string>& warnings) {
  // A missing placement is a problem and ends the check of that placement. A record missing from a
  // placement that exists is only a warning.
  for (std::string_view name : kPlacementsTheGameUses) {
    const Placeholder* entry = root.entry(name);
    if (!entry) {
      problems.push_back(std::string(name) + ": the game uses this placement but the entry is missing" +
                         (name == "Default" ? "" : "; it falls back to Default"));
      continue;
    }
    for (int r = 0; r < kAdRecordCount; ++r)
      if (!entry->present[r])
        warnings.push_back(std::string(name) + ": record " + std::string(kAdRecordNames[r]) +
                           " is missing, so lookups of this placement fall back to Default");
  }
  // Format entries are held to a stricter rule than placements: a missing record is a problem
  // here, not a warning.
  for (const FormatEntry& format : kFormatEntries) {
    const Placeholder* entry = root.entry(format.name);
    if (!entry) {
      problems.push_back(std::string(format.name) + ": the entry is missing");
      continue;
    }
    for (AdRecord record : format.records)
      if (!entry->has(record))
        problems.push_back(std::string(format.name) + ": record " + std::string(RecordName(record)) + " is missing");
  }
}

// A record asks for a network when it can show: enabled, or for the open ad, shown at launch or resume.
bool AsksForNetwork(AdRecord which, const AdType& record) {
  return which == AdRecord::OpenAd ? record.ShowOnLaunch || record.ShowOnResume : record.Enabled;
}

void CheckNetworks(const nlohmann::json& document, const Root& root, std::vector<std::string>& problems) {
  for (int e = 0; e < kRootEntryCount; ++e) {
    const auto& slot = root.entries[e];
    if (!slot) continue;
    const std::string entryName(kRootEntryNames[e]);
    for (AdRecord which : kFormatRecords) {
      if (!slot->has(which)) continue;
      const AdType& record = slot->record(which);
      const std::string path = entryName + "." + std::string(RecordName(which)) + ".Network";
      // Asked of the raw JSON because record.Network alone cannot tell a key that was left out
      // from one written with the default value.
      const bool given = document[entryName][std::string(RecordName(which))].contains("Network");
      // At most one problem per record, tested in this order. A Network of 5 is out of range, 3 on
      // RV puts the second unit on the wrong format, and an enabled RV without the key names
      // nobody to serve it. A format that is off may leave the key out.
      if (given && (record.Network < kNetworkMax || record.Network > kNetworkMaxSecondUnit))
        problems.push_back(path + ": network code " + std::to_string(record.Network) + " is outside 1 to 3");
      else if (record.Network == kNetworkMaxSecondUnit && which != AdRecord::Inter)
        problems.push_back(path + ": network code 3 (the second MAX interstitial unit) serves interstitials only");
      else if (!given && AsksForNetwork(which, record))
        problems.push_back(path + ": the format is on but names no network (1 MAX, 2 AdMob)");
    }
  }
}

// The layer takes no network from an entry with double ads, nor from any entry after it: the formats
// those entries turn on for a network nothing else turns on never load.
void CheckDoubleAds(const Root& root, const AdNetworkFlags& flags, std::vector<std::string>& problems) {
  // Index of the first entry whose interstitial has double ads or uses the second MAX unit, or -1
  // for none. The order is that of kRootEntryNames, not of the JSON text.
  int first = -1;
  for (int e = 0; e < kRootEntryCount && first < 0; ++e)
    if (const auto& slot = root.entries[e];
        slot && (slot->Inter.DoubleAds || slot->Inter.Network == kNetworkMaxSecondUnit))
      first = e;
  if (first < 0) return;
  std::string lost;
  // Starts at the double-ads entry itself, because its own networks are not taken either.
  for (int e = first; e < kRootEntryCount; ++e) {
    const auto& slot = root.entries[e];
    if (!slot) continue;
    const auto add = [&](AdRecord which, bool loads) {
      if (slot->has(which) && slot->record(which).Enabled && !loads)
        lost += (lost.empty() ? "" : ", ") + std::string(kRootEntryNames[e]) + "." + std::string(RecordName(which));
    };
    // Any code other than AdMob is judged by the MAX flag, 3 included. With double ads at index 1,
    // an enabled AdMob RV at index 2 is lost when areRewardedAdmob is false and left alone when it
    // is true.
    const auto on = [](int network, bool max, bool admob) { return network == kNetworkAdmob ? admob : max; };
    add(AdRecord::Inter, on(slot->Inter.Network, flags.areInterMax, flags.areInterAdmob));
    add(AdRecord::RV, on(slot->RV.Network, flags.areRewardedMax, flags.areRewardedAdmob));
    add(AdRecord::SimpleBanner, on(slot->SimpleBanner.Network, flags.areBannerMax, flags.areBannerAdmob));
    add(AdRecord::MedRect, on(slot->MedRect.Network, flags.areBannerMax, flags.areBannerAdmob));
  }
  // Double ads are no problem by themselves: only an enabled format left without its network is
  // reported.
  if (lost.empty()) return;
  // Points at the field that set the rule off. When both apply, DoubleAds is the one named.
  const std::string where = std::string(kRootEntryNames[first]) + ".Inter." +
                            (root.entries[first]->Inter.DoubleAds ? "DoubleAds" : "Network");
  problems.push_back(where + ": the layer takes no network from an entry with double ads or from any after it, " +
                     "so these never load: " + lost);
}

// Timers of the configuration block that cannot be negative, and a rewarded placement that is off.
void CheckSettings(const Root& root, std::vector<std::string>& problems, std::vector<std::string>& warnings) {
  // Runs only when the Config record was given. Zero passes and -1 is reported.
  if (const Placeholder* configs = root.entry("Configs"); configs && configs->has(AdRecord::Config)) {
    const AdType& config = configs->Config;
    for (const auto& [key, value] : {std::pair{"SDK_adTimerInter", config.SDK_adTimerInter},
                                     {"SDKmaxWaitToShowOpenAd", config.SDKmaxWaitToShowOpenAd},
                                     {"SDKAdBreakTimer", config.SDKAdBreakTimer}})
      if (value < 0)
        problems.push_back(std::string("Configs.Config.") + key + ": a time in seconds cannot be negative, found " +
                           std::to_string(value));
  }
  if (const Placeholder* reward = root.entry("Reward"); reward && reward->has(AdRecord::RV) && !reward->RV.Enabled)
    warnings.push_back(
        "Reward.RV: rewarded videos are off, so every reward the game offers (second chances, double coins, free "
        "gems) is refused");
}

// An unknown code is printed as a bare number, so the report still shows a value that
// CheckNetworks has rejected.
std::string NetworkText(int code) {
  switch (code) {
    case kNetworkMax:
      return "1 (MAX)";
    case kNetworkAdmob:
      return "2 (AdMob)";
    case kNetworkMaxSecondUnit:
      return "3 (MAX, second unit)";
    default:
      return std::to_string(code);
  }
}

// Both reports take their flags from this list, so a new flag must be added here to appear in
// either, and its place here sets the order.
std::vector<std::pair<const char*, bool>> FlagList(const AdNetworkFlags& f) {
  return {{"DoubleAdsEnabled", f.DoubleAdsEnabled}, {"isMaxEnabled", f.isMaxEnabled},
          {"isAdmobEnabled", f.isAdmobEnabled},     {"areInterMax", f.areInterMax},
          {"areInterAdmob", f.areInterAdmob},       {"areRewardedMax", f.areRewardedMax},
          {"areRewardedAdmob", f.areRewardedAdmob}, {"areBannerMax", f.areBannerMax},
          {"areBannerAdmob", f.areBannerAdmob}};
}

}  // namespace

AdsConfigCheck CheckAdsConfig(std::string_view text) {
  AdsConfigCheck check;
  std::string why;
  const nlohmann::json document = engine::json::ParseOutside(text, &why);
  // This return and the next one leave parsed false with one problem noted, so usable() answers
  // false and no formats are listed.
  if (document.is_discarded()) {
    check.problems.push_back(why);
    return check;
  }
  if (!document.is_object()) {
    check.problems.push_back("the document is not a JSON object");
    return check;
  }
  std::optional<Root> root = ParseAdsConfig(text);
  check.parsed = root.has_value();
  CheckTypes(document, check.problems);
  CheckEntries(*root, check.problems, check.warnings);
  CheckNetworks(document, *root, check.problems);
  check.flags.AddFrom(*root);
  CheckDoubleAds(*root, check.flags, check.problems);
  CheckSettings(*root, check.problems, check.warnings);
  // Adds the lines entry by entry. FormatAdsConfigCheck relies on this grouping for its headings.
  for (int e = 0; e < kRootEntryCount; ++e) {
    if (!root->entries[e]) continue;
    for (AdRecord which : RecordsTheLayerReads(kRootEntryNames[e])) {
      if (!root->entries[e]->has(which)) continue;
      const AdType& record = root->entries[e]->record(which);
      // The enabled value of the open ad is worked out from its two switches: with launch off and
      // resume on it is true.
      const bool openAd = which == AdRecord::OpenAd;
      check.formats.push_back({std::string(kRootEntryNames[e]), std::string(RecordName(which)),
                               openAd ? record.ShowOnLaunch || record.ShowOnResume : record.Enabled, record.Network,
                               record.StartFromSession, record.DoubleAds, record.ShowOnLaunch, record.ShowOnResume,
                               record.LaunchOpenAdSessionNumber, record.ResumeOpenAdSessionNumber});
    }
  }
  return check;
}

std::string FormatAdsConfigCheck(const AdsConfigCheck& check) {
  std::string out;
  std::string lastEntry;
  for (const AdsConfigFormatLine& line : check.formats) {
    // Prints the entry name only when it changes, so BannerAds heads both of its records once.
    if (line.entry != lastEntry) out += line.entry + "\n";
    lastEntry = line.entry;
    // Holds one line; snprintf cuts a longer one to 159 characters. The temporary strings from
    // NetworkText live until the snprintf call ends, so their c_str() pointers stay valid for it.
    char text[160];
    if (line.record == "OpenAd")
      std::snprintf(text, sizeof text,
                    "  %-13s launch  %-3s network %-20s  launch session %-3d  resume %s from session %d\n",
                    line.record.c_str(), line.showOnLaunch ? "yes" : "no", NetworkText(line.network).c_str(),
                    line.launchSession, line.showOnResume ? "yes" : "no", line.resumeSession);
    else
      std::snprintf(text, sizeof text, "  %-13s enabled %-3s  network %-20s  start session %-3d  double ads %s\n",
                    line.record.c_str(), line.enabled ? "yes" : "no", NetworkText(line.network).c_str(),
                    line.startFromSession, line.doubleAds ? "yes" : "no");
    out += text;
  }
  // For text that could not be parsed no flags were gathered, so the line is left out.
  if (check.parsed) {
    out += "Network flags:";
    for (const auto& [name, on] : FlagList(check.flags)) out += std::string(" ") + name + "=" + (on ? "yes" : "no");
    out += "\n";
  }
  if (!check.warnings.empty()) {
    out += "Warnings (" + std::to_string(check.warnings.size()) + "):\n";
    for (const std::string& warning : check.warnings) out += "  " + warning + "\n";
  }
  // Only problems decide the verdict: a document with warnings alone is still called usable.
  if (check.problems.empty()) {
    out += "The document is usable.\n";
  } else {
    out += "Problems (" + std::to_string(check.problems.size()) + "):\n";
    for (const std::string& problem : check.problems) out += "  " + problem + "\n";
  }
  return out;
}

std::string AdsConfigCheckJson(const AdsConfigCheck& check) {
  // The ordered type keeps keys in the order they are added, so the output follows the order of
  // the statements below.
  nlohmann::ordered_json out;
  out["usable"] = check.usable();
  out["formats"] = nlohmann::ordered_json::array();
  for (const AdsConfigFormatLine& line : check.formats)
    out["formats"].push_back({{"entry", line.entry},
                              {"format", line.record},
                              {"enabled", line.enabled},
                              {"network", line.network},
                              {"startFromSession", line.startFromSession},
                              {"doubleAds", line.doubleAds}});
  // A second pass adds the fields that only open ads have. Index i fits both lists because the
  // loop above pushed exactly one object per line, in the same order.
  for (size_t i = 0; i < check.formats.size(); ++i) {
    const AdsConfigFormatLine& line = check.formats[i];
    if (line.record != "OpenAd") continue;
    auto& entry = out["formats"][i];
    entry["showOnLaunch"] = line.showOnLaunch;
    entry["showOnResume"] = line.showOnResume;
    entry["launchSession"] = line.launchSession;
    entry["resumeSession"] = line.resumeSession;
  }
  out["networkFlags"] = nlohmann::ordered_json::object();
  for (const auto& [name, on] : FlagList(check.flags)) out["networkFlags"][name] = on;
  // The lists are copied whole, so both keys are present even when there is nothing to report, as
  // empty arrays.
  out["problems"] = check.problems;
  out["warnings"] = check.warnings;
  return out.dump(2) + "\n";
}
