// The placements document, shipped as the asset "AdsConfig" and sent as the remote value "AdsConfig":
// the layer's reader, its lookups and configuration block, and the document checker that must read the
// document the way the layer does.
#include <string>

#include "build_info.h"
#include "engine/files.h"
#include "fuzz_entries.h"
#include "fuzz_session.h"
#include "game/ads/AdsConfigCheck.h"
#include "game/ads/AdsConfigDocument.h"
#include "game/ads/PlaceholderReader.h"
#include "game/analytics/FirebaseManager.h"

namespace fuzz_entries {

namespace {

bool SameFlags(const AdNetworkFlags& a, const AdNetworkFlags& b) {
  return a.DoubleAdsEnabled == b.DoubleAdsEnabled && a.isMaxEnabled == b.isMaxEnabled &&
         a.isAdmobEnabled == b.isAdmobEnabled && a.areInterMax == b.areInterMax && a.areInterAdmob == b.areInterAdmob &&
         a.areRewardedMax == b.areRewardedMax && a.areRewardedAdmob == b.areRewardedAdmob &&
         a.areBannerMax == b.areBannerMax && a.areBannerAdmob == b.areBannerAdmob;
}

// Every lookup the ad formats make.
void LookUpEverything(PlaceholderReader& reader) {
  // Goes one step past each end, -1 and kPlaceholderCount, so the lookups also meet enum values
  // that name no placement.
  for (int p = -1; p <= kPlaceholderCount; ++p) reader.getPlceHolderObj(static_cast<Placeholders>(p));
  for (const char* name : {"BannerAds", "Mrect", "OpenAds", "RVInters", "Configs", "Unknown"})
    reader.getPlceHolderObj(std::string_view(name));
}

// Clears what the previous input left behind: the session's folders, preferences and log, then the
// two singletons that live across inputs. Without the resets a finding could depend on the inputs
// run before it.
void FreshLayer() {
  FuzzSession::Get().Fresh();
  PlaceholderReader::ResetSession();
  FirebaseManager::ResetSession();
}

}  // namespace

std::string AdsConfigAsset(std::string_view input) {
  FreshLayer();
  FuzzSession::Get().WriteAsset("AdsConfig.json", input);
  PlaceholderReader& reader = PlaceholderReader::Instance();
  reader.getfromFile();
  LookUpEverything(reader);

  const AdsConfigCheck check = CheckAdsConfig(input);
  // Both report texts are thrown away; building them is the test, since a crash in either one is
  // the finding.
  FormatAdsConfigCheck(check);
  AdsConfigCheckJson(check);
  if (check.parsed != reader._root.has_value())
    return "the checker and the layer disagree on whether the document reads";
  if (check.parsed && !SameFlags(check.flags, reader))
    return "the checker reports other network flags than the layer sets";
  // usable() is the checker's approval, so these four placements must then resolve to an entry; a
  // document it rejects carries no such promise.
  if (check.usable())
    for (Placeholders used :
         {Placeholders::Default, Placeholders::LevelComplete, Placeholders::GamePlay, Placeholders::Reward})
      if (!reader.getPlceHolderObj(used)) return "a document the checker passes leaves a placement without an entry";
  return {};
}

std::string AdsConfigRemote(std::string_view input) {
  FreshLayer();
  // Read from the build's assets folder once per process. Fresh() empties the session's assets, so
  // the text is written out again for each input.
  static const std::string shipped =
      engine::ReadFile(std::filesystem::path(emberfold::build::kAssetsDir) / "AdsConfig.json").value_or("");
  FuzzSession::Get().WriteAsset("AdsConfig.json", shipped);
  PlaceholderReader& reader = PlaceholderReader::Instance();
  reader.getfromFile();
  if (!reader._root) return "the shipped placements document does not read";

  const std::string text(input);
  // Works out the expected outcome without asking the reader: a text that parses but is shorter
  // than kMinimumRemoteLength still counts as refused.
  const bool replaces = text.size() >= PlaceholderReader::kMinimumRemoteLength && ParseAdsConfig(text).has_value();
  reader.setRemoteJson(text);
  reader.applyConfigBlockAfterFetch();
  LookUpEverything(reader);
  // Only refusals are judged here; a text that does replace the document is just run through the
  // lookups.
  if (!replaces && !reader.getPlceHolderObj(Placeholders::Default))
    return "a remote document that was refused took the shipped one out of force";
  return {};
}

}  // namespace fuzz_entries
