/*
 * Small helpers that look up the clock and the networks on each call, so a network pointer set
 * later is seen without restarting anything.
 */
#include "game/ads/AdFormatSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "game/ads/AdLayerServices.h"

int64_t AdLayerNowMs() {
  return engine::Clock::UtcNowMs();
}

// A time in the future gives a negative result.
double SecondsSinceMs(int64_t utcMs) {
  return static_cast<double>(AdLayerNowMs() - utcMs) / 1000.0;
}

services::admob::MobileAds* AdmobNetwork() {
  return AdLayerServices::Current().admob;
}
services::max::MaxSdk* MaxNetwork() {
  return AdLayerServices::Current().max;
}

double RetryDelaySeconds(int attempt) {
  return std::pow(2.0, std::min(6, attempt));
}
