#pragma once
// PlaceholderReader: holds the placements document in force, answers lookups by placement or by entry
// name, and keeps the network flags (AdNetworkFlags) derived from every document it has held. One
// object for the whole run, created on first use.
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/AdNetworkFlags.h"
#include "game/ads/AdsConfigDocument.h"

class PlaceholderReader : public AdNetworkFlags {
 public:
  static PlaceholderReader& Instance();
  // A fresh reader (no document, no flags), as a new run of the app has. Tests that build a new
  // runtime call it.
  static void ResetSession();

  // A remote document shorter than this is ignored.
  static constexpr size_t kMinimumRemoteLength = 50;

  std::string jsonFileName = "AdsConfig";
  std::optional<Root> _root;
  std::string SimpleBannerPlaceHolder = "BannerAds";
  std::string MrectPlaceHolder = "Mrect";  // resolves to the BannerAds entry
  std::string OpenAdPlaceHolder = "OpenAds";
  std::string RVInterPlaceholder = "RVInters";
  std::string ConfigName = "Configs";

  // Reads the shipped document and applies its configuration block. A missing or unreadable asset
  // keeps whatever document was in force (possibly none).
  void getfromFile();
  // Offers a remote document. Shorter than 50 characters: ignored. Not a usable document: the current
  // one stays in force. Otherwise it replaces the current one and adds its network flags.
  void setRemoteJson(const std::string& text);

  // The entry of a placement; `Default` when the placement's entry is missing or incomplete (or the value
  // lies outside the enumeration); nullptr without a document.
  const Placeholder* getPlceHolderObj(Placeholders placement);
  // The entry for "BannerAds", "Mrect", "OpenAds", "RVInters" or "Configs"; nullptr for any other name or
  // without a document.
  const Placeholder* getPlceHolderObj(std::string_view name);

  // Copies the configuration block of the current document onto the layer (Quillora, the review
  // prompt, FirebaseManager). Without a document or a Configs entry nothing changes.
  void applyConfigBlock();
  // The same after a remote-configuration fetch, followed by the one-line summary in the log.
  void applyConfigBlockAfterFetch();
  // The configuration as the layer now holds it, in one line ("FirebaseFetchData:Complete: EnableLogs:...").
  static std::string configSummary();

 private:
  PlaceholderReader() = default;
  void adopt(Root root);
};
