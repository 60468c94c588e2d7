/*
 * Plays the SDK's start-up and the life of full-screen ads, with latency, outcome and revenue
 * drawn from the ad simulation. load() moves a unit from Idle through Loading to Ready or back to
 * Idle, and show() uses up a Ready unit by handing the hub's ad screen a presentation whose
 * callbacks raise the events. Events outside a presentation go through raise(), which queues them
 * on the hub, so no caller gets its answer inside the call. State is changed before the matching
 * event is raised, so handlers may query or load again at once. newAdInfo(), loadError() and
 * raise() also serve the ad views.
 */
#include "services/max/max_sandbox.h"

#include <iterator>

namespace services::max {

namespace {

// Networks the sandbox mediation "wins" with; MAX names the network of every ad it serves.
constexpr const char* kMediatedNetworks[] = {"AppLovin", "Google AdMob", "Meta Audience Network", "Unity Ads",
                                             "ironSource"};

// Both rewarded formats share one text. The return after the switch covers a value outside the
// enum.
const char* formatText(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::MediumRectangle:
      return "MREC";
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
    case AdFormat::RewardedInterstitial:
      return "REWARDED";
    case AdFormat::AppOpen:
      return "APPOPEN";
  }
  return "";
}

}  // namespace

// Meant for results other than Filled: whatever is not Offline is reported as no fill.
ErrorInfo MaxSandbox::loadError(AdSimulation::LoadResult result) {
  if (result == AdSimulation::LoadResult::Offline) return {ErrorCode::NoNetwork, "No network available"};
  return {ErrorCode::NoFill, "No Fill"};
}

MaxSandbox::MaxSandbox(ServiceHub& hub)
    : hub_(hub), simulation_(hub.settings().max, hub.settings().device, hub.random("max")) {}

// The queued actions capture `this`, so the sandbox has to be alive when they run.
void MaxSandbox::raise(double delaySeconds, std::function<void()> action) {
  hub_.after(delaySeconds, Delivery::WorkerThread, std::move(action));
}

void MaxSandbox::initializeSdk() {
  // Drawn before the key is checked, so the simulation is asked for a latency with or without a
  // key.
  const double latency = simulation_.latency();
  if (sdkKey_.empty()) {
    hub_.log(LogLevel::Warning,
             "AppLovin MAX sandbox: initializeSdk() without an SDK key; the SDK stays uninitialised");
    return;
  }
  // The SDK counts as initialised only once the latency has passed, and the flag is set first so
  // that handlers of the event already see it.
  raise(latency, [this] {
    initialized_ = true;
    onSdkInitializedEvent.raise(SdkConfiguration{true, "US"});
  });
}

// The remainder picks the network: with five names, a draw of 7 gives index 2, "Meta Audience
// Network". The creative counter is raised before use, so the first ad is "sandbox-creative-1".
AdInfo MaxSandbox::newAdInfo(AdFormat format, const std::string& adUnitId) {
  const auto network = static_cast<std::size_t>(simulation_.random().next() % std::size(kMediatedNetworks));
  AdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.adFormat = formatText(format);
  info.networkName = kMediatedNetworks[network];
  info.networkPlacement = "sandbox-" + info.networkName;
  info.creativeIdentifier = "sandbox-creative-" + std::to_string(++lastCreative_);
  info.revenue = simulation_.revenueUsd(format);
  info.revenuePrecision = "estimated";
  return info;
}

// Formats without an event set of their own fall back to interstitial. The rewarded set is
// returned as its base type, so the reward event has to be raised through `rewarded` itself.
FullScreenAdEvents& MaxSandbox::eventsOf(AdFormat format) {
  if (format == AdFormat::Rewarded) return rewarded;
  if (format == AdFormat::AppOpen) return appOpen;
  return interstitial;
}

void MaxSandbox::load(AdFormat format, const std::string& adUnitId) {
  // The plan and the ad are drawn before any check, so a call that is then turned away still uses
  // a creative number: load a unit twice in a row and the next ad made is number 3.
  const auto plan = simulation_.planLoad();
  AdInfo info = newAdInfo(format, adUnitId);
  if (adUnitId.empty()) {
    raise(0.0, [this, format] {
      eventsOf(format).onAdLoadFailedEvent.raise("", ErrorInfo{ErrorCode::AdLoadFailed, "Invalid ad unit id"});
    });
    return;
  }
  // The first load of a unit creates its entry, which starts Idle.
  auto& unit = units_[Key{format, adUnitId}];
  if (unit.state != UnitState::Idle) return;  // MAX keeps the ad it is loading or has loaded
  unit.state = UnitState::Loading;
  raise(plan.latency, [this, format, adUnitId, result = plan.result, info = std::move(info)] {
    // Nothing else changes a unit while it is Loading: load() returns early and show() sees it as
    // not ready. The result can therefore be written without a check like the one for ad views.
    auto& loading = units_[Key{format, adUnitId}];
    if (result == AdSimulation::LoadResult::Filled) {
      loading.state = UnitState::Ready;
      loading.info = info;
      eventsOf(format).onAdLoadedEvent.raise(adUnitId, info);
    } else {
      loading.state = UnitState::Idle;
      eventsOf(format).onAdLoadFailedEvent.raise(adUnitId, loadError(result));
    }
  });
}

bool MaxSandbox::ready(AdFormat format, const std::string& adUnitId) const {
  // Looks up with find() so that a mere question adds no entry to units_.
  const auto it = units_.find(Key{format, adUnitId});
  return it != units_.end() && it->second.state == UnitState::Ready;
}

void MaxSandbox::show(AdFormat format, const std::string& adUnitId) {
  // Both draws come before the checks, so a refused show takes them from the simulation too.
  const bool fails = simulation_.showFails();
  const ShowScript script = simulation_.planShow(format);
  auto displayFailed = [this, format, adUnitId](ErrorInfo error, AdInfo info) {
    raise(0.0, [this, format, adUnitId, error = std::move(error), info = std::move(info)] {
      eventsOf(format).onAdDisplayFailedEvent.raise(adUnitId, error, info);
    });
  };

  // No ad stands behind this failure, so its info carries only the unit id and the format.
  if (!ready(format, adUnitId)) {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = formatText(format);
    displayFailed({ErrorCode::FullscreenAdNotReady, "Ad not ready"}, std::move(info));
    return;
  }
  auto& unit = units_[Key{format, adUnitId}];
  // Checked before the unit is used up: the ad stays Ready and can be shown once the screen is
  // free.
  if (hub_.adScreen().busy()) {
    displayFailed({ErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is showing"}, unit.info);
    return;
  }
  unit.state = UnitState::Idle;  // a shown ad is used up, whatever happens next
  if (fails) {
    displayFailed({ErrorCode::AdDisplayFailed, "Ad failed to display"}, unit.info);
    return;
  }

  // A copy is needed because the unit is Idle again: a load made while this ad is on screen may
  // overwrite unit.info before the later callbacks run.
  const AdInfo info = unit.info;
  std::function<void()> rewardEarned;
  // For the other formats rewardEarned stays empty. The reward is read from the settings at the
  // time of the show call, not when it is earned.
  if (format == AdFormat::Rewarded) {
    const auto& settings = simulation_.settings();
    rewardEarned = [this, adUnitId, info,
                    reward = Reward{settings.rewardType, static_cast<int>(settings.rewardAmount)}] {
      rewarded.onAdReceivedRewardEvent.raise(adUnitId, reward, info);
    };
  }
  // Displayed and revenue events share one callback, so the revenue event always follows the
  // displayed one.
  hub_.adScreen().present(
      Presentation{format, kNetworkName, adUnitId, Delivery::WorkerThread, script,
                   [this, format, adUnitId, info] {
                     eventsOf(format).onAdDisplayedEvent.raise(adUnitId, info);
                     eventsOf(format).onAdRevenuePaidEvent.raise(adUnitId, info);
                   },
                   std::move(rewardEarned),
                   [this, format, adUnitId, info] { eventsOf(format).onAdClickedEvent.raise(adUnitId, info); },
                   [this, format, adUnitId, info] { eventsOf(format).onAdHiddenEvent.raise(adUnitId, info); }});
}

}  // namespace services::max
