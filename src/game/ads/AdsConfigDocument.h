#pragma once
// The placements document ("AdsConfig"): one entry per placement, four entries for the formats that are
// not tied to a placement, and one entry whose configuration record tunes the whole layer. Every field
// is a JSON key; a key the document leaves out keeps the default written here, extra keys are ignored.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/record_fields.h"
#include "game/ads/Placeholders.h"

// The settings of one ad type at one entry.
struct AdType {
  bool Enabled = false;
  int Network = 0;  // 1 AppLovin MAX, 2 AdMob, 3 the second MAX interstitial unit; anything but 2 shows from MAX
  bool DoubleAds = false;
  bool Adaptive = false;
  bool Expandable = false;
  int StartFromSession = 0;
  bool ShowOnLaunch = false;
  bool ShowOnResume = false;
  int LaunchOpenAdSessionNumber = 0;
  int ResumeOpenAdSessionNumber = 0;
  bool SDKEnableLogs = true;
  bool SDKDoubleBannerAds = true;
  bool SDKEnableQualityControl = false;
  int SDK_adTimerInter = 30;
  bool SDKEnableFirebaseLogs = true;
  int SDKmaxWaitToShowOpenAd = 7;
  int UserReviewLevelNo = 7;
  bool SDKTestMode = false;
  bool SDKEnableNoInternetCheck = false;
  bool SDKEnableInAppReview = false;
  bool LogAdRequests = false;
  bool LogBannerAdData = false;
  bool SDKEnableAdBreak = false;
  int SDKAdBreakTimer = 90;
  bool byPassCutomRateUsDialog = true;
  bool SDKEnableForceUpdate = true;
  int SDKAdsCounterForTracking = 3;
  bool LogAFExtraEvents = false;

  template <class V>
  void Fields(V& v) {
    v("Enabled", Enabled);
    v("Network", Network);
    v("DoubleAds", DoubleAds);
    v("Adaptive", Adaptive);
    v("Expandable", Expandable);
    v("StartFromSession", StartFromSession);
    v("ShowOnLaunch", ShowOnLaunch);
    v("ShowOnResume", ShowOnResume);
    v("LaunchOpenAdSessionNumber", LaunchOpenAdSessionNumber);
    v("ResumeOpenAdSessionNumber", ResumeOpenAdSessionNumber);
    v("SDKEnableLogs", SDKEnableLogs);
    v("SDKDoubleBannerAds", SDKDoubleBannerAds);
    v("SDKEnableQualityControl", SDKEnableQualityControl);
    v("SDK_adTimerInter", SDK_adTimerInter);
    v("SDKEnableFirebaseLogs", SDKEnableFirebaseLogs);
    v("SDKmaxWaitToShowOpenAd", SDKmaxWaitToShowOpenAd);
    v("UserReviewLevelNo", UserReviewLevelNo);
    v("SDKTestMode", SDKTestMode);
    v("SDKEnableNoInternetCheck", SDKEnableNoInternetCheck);
    v("SDKEnableInAppReview", SDKEnableInAppReview);
    v("LogAdRequests", LogAdRequests);
    v("LogBannerAdData", LogBannerAdData);
    v("SDKEnableAdBreak", SDKEnableAdBreak);
    v("SDKAdBreakTimer", SDKAdBreakTimer);
    v("byPassCutomRateUsDialog", byPassCutomRateUsDialog);
    v("SDKEnableForceUpdate", SDKEnableForceUpdate);
    v("SDKAdsCounterForTracking", SDKAdsCounterForTracking);
    v("LogAFExtraEvents", LogAFExtraEvents);
  }
};

// The seven records of an entry, in document order.
enum class AdRecord { Inter, RV, SimpleBanner, MedRect, OpenAd, RVInter, Config };
inline constexpr int kAdRecordCount = 7;
inline constexpr std::array<std::string_view, kAdRecordCount> kAdRecordNames = {
    "Inter", "RV", "SimpleBanner", "MedRect", "OpenAd", "RVInter", "Config"};

// One entry of the document.
struct Placeholder {
  std::string Name;  // a label for the designers; the layer does not read it
  AdType Inter;
  AdType RV;
  AdType SimpleBanner;
  AdType MedRect;
  AdType OpenAd;
  AdType RVInter;
  AdType Config;
  // Which of the seven records the document gave (indexed by AdRecord). A record left out reads as its
  // defaults, but a placement lookup refuses an entry that lacks one.
  std::array<bool, kAdRecordCount> present{};

  bool has(AdRecord record) const { return present[static_cast<int>(record)]; }
  bool complete() const;
  const AdType& record(AdRecord which) const;

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Inter", Inter);
    v("RV", RV);
    v("SimpleBanner", SimpleBanner);
    v("MedRect", MedRect);
    v("OpenAd", OpenAd);
    v("RVInter", RVInter);
    v("Config", Config);
  }
};

// The entries of the document in declaration order: the 14 placements, then the four format entries.
// The order matters: the network-flag scan walks it and may stop early.
inline constexpr int kRootEntryCount = 18;
inline constexpr std::array<std::string_view, kRootEntryCount> kRootEntryNames = {
    "Default",     "Menu",     "Selection", "Selection1", "Selection2", "LevelComplete",
    "LevelFailed", "GamePlay", "GamePlay1", "AdBreak",    "Revive",     "Reward",
    "SkipLevel",   "Shop",     "BannerAds", "OpenAds",    "RVInters",   "Configs"};

// The whole document. A missing entry stays empty.
struct Root {
  std::array<std::optional<Placeholder>, kRootEntryCount> entries;

  const Placeholder* entry(std::string_view name) const;
  const Placeholder* entry(Placeholders placement) const { return entry(PlaceholderName(placement)); }
};

// Parses a document. Returns nothing, with the reason in `error`, when the text is not JSON or its root is
// not an object. Values of the wrong type keep their defaults (the engine's reader logs a warning).
std::optional<Root> ParseAdsConfig(std::string_view text, std::string* error = nullptr);
