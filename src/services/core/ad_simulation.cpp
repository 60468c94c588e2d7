/*
 * Draws one network's outcomes from a single random stream and scales them by the settings.
 * Settings and device are held by reference, so changes count from the next call and both must
 * outlive this object.
 */
#include "services/core/ad_simulation.h"

namespace services {

namespace {

// Seconds between the end of the countdown and the scripted player's tap on the close button.
constexpr double kCloseReaction = 0.5;

// What an impression of a format earns next to an interstitial.
double formatWeight(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return 0.05;
    case AdFormat::MediumRectangle:
      return 0.1;
    case AdFormat::AppOpen:
      return 0.6;
    case AdFormat::Interstitial:
      return 1.0;
    case AdFormat::RewardedInterstitial:
      return 1.2;
    case AdFormat::Rewarded:
      return 1.5;
  }
  return 1.0;
}

}  // namespace

AdSimulation::AdSimulation(const AdNetworkSettings& settings, const DeviceSettings& device, Random random)
    : settings_(settings), device_(device), random_(random) {}

double AdSimulation::latency() {
  return random_.uniform(settings_.latency.min, settings_.latency.max);
}

AdSimulation::LoadPlan AdSimulation::planLoad() {
  const double seconds = latency();
  const bool filled = random_.chance(settings_.fillRate);
  // Checked after both draws, and it wins over the fill result.
  if (device_.offline) return {seconds, LoadResult::Offline};
  return {seconds, filled ? LoadResult::Filled : LoadResult::NoFill};
}

bool AdSimulation::showFails() {
  return random_.chance(settings_.showFailureRate);
}

ShowScript AdSimulation::planShow(AdFormat format) {
  const double seconds = isRewarded(format) ? settings_.rewardedSeconds : settings_.adSeconds;
  const bool early = random_.chance(settings_.closeEarlyRate);
  const double earlyShare = random_.uniform(0.2, 0.8);
  const bool click = random_.chance(settings_.clickRate);
  const double clickShare = random_.uniform(0.1, 0.9);
  // For a 30 s countdown, an early share of 0.5 closes at 15, before any reward; otherwise the
  // close comes at 30.5.
  ShowScript script{seconds, early ? seconds * earlyShare : seconds + kCloseReaction, std::nullopt};
  // The share is taken of the close time, so the click falls before the close: 0.2 of 30.5 gives
  // 6.1.
  if (click) script.clickAfter = script.closeAfter * clickShare;
  return script;
}

double AdSimulation::revenueUsd(AdFormat format) {
  // A mean of 0.01 for a Rewarded impression with a draw of 1.2 gives 0.01 * 1.5 * 1.2 = 0.018.
  return settings_.revenuePerImpression * formatWeight(format) * random_.uniform(0.5, 1.5);
}

}  // namespace services
