#pragma once
// What the interstitial, rewarded, open-ad and banner components share: the layer's UTC clock, the two
// ad networks of this run and the MAX retry back-off. Service callbacks reach them through
// ServiceCallbacks.h.
#include <cstdint>

#include "game/ads/ServiceCallbacks.h"

namespace services::admob {
class MobileAds;
}
namespace services::max {
class MaxSdk;
}

int64_t AdLayerNowMs();
// Seconds (fractional) from a UTC millisecond time to now.
double SecondsSinceMs(int64_t utcMs);

// nullptr when the host gave no such network.
services::admob::MobileAds* AdmobNetwork();
services::max::MaxSdk* MaxNetwork();

// The retry delay after `attempt` failures: 2 to the power of min(6, attempt) seconds
// (2, 4, 8, 16, 32, 64, then 64 for good).
double RetryDelaySeconds(int attempt);
