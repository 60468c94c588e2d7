/*
 * One pass over the placement entries turns their network codes into load flags, skipping empty
 * slots.
 */
#include "game/ads/AdNetworkFlags.h"

#include "game/ads/AdsConfigDocument.h"

void AdNetworkFlags::AddFrom(const Root& root) {
  for (const auto& slot : root.entries) {
    if (!slot) continue;
    const Placeholder& entry = *slot;
    // Tested before anything else, so this entry's own rewarded and banner codes are not read
    // either. Flags from earlier entries stay set.
    if (entry.Inter.DoubleAds || entry.Inter.Network == kNetworkMaxSecondUnit) {
      DoubleAdsEnabled = true;
      return;
    }
    for (const AdType* record : {&entry.Inter, &entry.RV, &entry.SimpleBanner, &entry.MedRect}) {
      if (record->Network == kNetworkMax) isMaxEnabled = true;
      if (record->Network == kNetworkAdmob) isAdmobEnabled = true;
    }
    if (entry.Inter.Network == kNetworkMax) areInterMax = true;
    if (entry.Inter.Network == kNetworkAdmob) areInterAdmob = true;
    if (entry.RV.Network == kNetworkMax) areRewardedMax = true;
    if (entry.RV.Network == kNetworkAdmob) areRewardedAdmob = true;
    // MAX takes precedence within an entry: a code 2 banner with a code 1 medium rectangle sets
    // areBannerMax but not areBannerAdmob.
    if (entry.SimpleBanner.Network == kNetworkMax || entry.MedRect.Network == kNetworkMax)
      areBannerMax = true;
    else if (entry.SimpleBanner.Network == kNetworkAdmob || entry.MedRect.Network == kNetworkAdmob)
      areBannerAdmob = true;
  }
}
