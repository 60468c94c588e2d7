#pragma once
// Checks a placements document the way the ad layer will read it, before a studio ships it (as the
// shipped asset or as the remote value): what every entry and format is set to, which network flags it
// raises, and what is wrong with it.
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdNetworkFlags.h"

struct AdsConfigFormatLine {
  std::string entry;   // "Default", ..., "Configs"
  std::string record;  // "Inter", "RV", "SimpleBanner", "MedRect", "OpenAd", "RVInter"
  bool enabled = false;
  int network = 0;
  int startFromSession = 0;
  bool doubleAds = false;
  // The open ad shows by these instead of Enabled and StartFromSession.
  bool showOnLaunch = false, showOnResume = false;
  int launchSession = 0, resumeSession = 0;
};

struct AdsConfigCheck {
  bool parsed = false;  // the text is a JSON object
  std::vector<AdsConfigFormatLine> formats;
  AdNetworkFlags flags;
  std::vector<std::string> problems;  // one line each; none means the layer can use the document
  std::vector<std::string> warnings;  // usable, but probably not what was meant

  bool usable() const { return parsed && problems.empty(); }
};

AdsConfigCheck CheckAdsConfig(std::string_view text);

// The report for people, and the same as a JSON object
// {"usable", "formats", "networkFlags", "problems", "warnings"}.
std::string FormatAdsConfigCheck(const AdsConfigCheck& check);
std::string AdsConfigCheckJson(const AdsConfigCheck& check);
