#pragma once
// Which network serves which format, derived from a placements document. The flags decide which ad units
// get loaded; they are only ever added to, so a later document can widen them but never narrow them.
struct Root;

// Network codes of the placements document.
inline constexpr int kNetworkMax = 1;
inline constexpr int kNetworkAdmob = 2;
inline constexpr int kNetworkMaxSecondUnit = 3;  // interstitials only

struct AdNetworkFlags {
  bool DoubleAdsEnabled = false;  // some interstitial uses the second MAX unit
  bool isMaxEnabled = false;      // some interstitial, rewarded video or banner uses MAX
  bool isAdmobEnabled = false;
  bool areInterMax = false;
  bool areInterAdmob = false;
  bool areRewardedMax = false;
  bool areRewardedAdmob = false;
  bool areBannerMax = false;  // some banner or medium rectangle
  bool areBannerAdmob = false;

  // Walks the entries in declaration order and sets the flags they ask for. The walk stops at the first
  // entry whose interstitial asks for double ads (or the second MAX unit): entries after it are not read.
  void AddFrom(const Root& root);
};
