/*
 * Plays the ad network in simulated time: a load asks the simulation for a plan and, after its
 * latency, hands the caller an ad object or an error. Showing that ad gives the hub's ad screen a
 * presentation whose callbacks raise the ad's events. The four full-screen formats share one load
 * template and one ad base class, differing in the signature of show() and in having a reward.
 * Sandbox and ads hold one context together, so an ad can outlive the sandbox, but the hub must
 * outlive them both.
 */
#include "services/admob/admob_sandbox.h"

#include <algorithm>
#include <cmath>

namespace services::admob {

std::string ResponseInfo::toString() const {
  return "Response ID: " + responseId + ", Ad source: " + adSourceName;
}

AdSize AdSize::anchoredAdaptive(int width) {
  // The height keeps the 320 by 50 proportion, rounded and held within 50 to 90: a width of 400
  // gives 62.5, rounded to 63, while 728 gives 114, lowered to 90.
  const int height = std::clamp(static_cast<int>(std::lround(width * 50.0 / 320.0)), 50, 90);
  return {width, height, true};
}

ResponseInfo SandboxContext::newResponse() {
  return {"sandbox-response-" + std::to_string(++lastResponse), "AdMob Network"};
}

AdValue SandboxContext::paidValue(double usd) const {
  // Rounded rather than cut, since the product can fall just short of a whole number; 0.0025
  // dollars becomes 2500 micros.
  return {std::llround(usd * 1'000'000.0), "USD", AdValue::Precision::Estimated};
}

void SandboxContext::raiseAfter(double delaySeconds, std::function<void()> action) {
  // The thread is chosen when the event is scheduled, so changing raiseOnMainThread leaves events
  // already queued as they were.
  hub.after(delaySeconds, delivery(), std::move(action));
}

namespace {

// A loaded full-screen ad of any of the four formats.
template <class Interface>
class SandboxAd : public Interface, public std::enable_shared_from_this<SandboxAd<Interface>> {
 public:
  SandboxAd(std::shared_ptr<SandboxContext> context, AdFormat format, std::string unitId, ResponseInfo response,
            Reward reward)
      : reward_(std::move(reward)),
        context_(std::move(context)),
        format_(format),
        unitId_(std::move(unitId)),
        response_(std::move(response)) {}

  // Knows only the ad's own state: show() can still be refused because another ad is on screen or
  // because the simulation makes it fail.
  bool canShowAd() const override { return !used_ && !destroyed_; }
  // Only sets the flag. The callbacks test it when they run, so an ad destroyed during its
  // presentation falls silent without being taken off the screen here.
  void destroy() override { destroyed_ = true; }
  const ResponseInfo& responseInfo() const override { return response_; }
  const std::string& adUnitId() const override { return unitId_; }

 protected:
  void present(std::function<void(const Reward&)> onReward);

  Reward reward_;

 private:
  std::shared_ptr<SandboxContext> context_;
  AdFormat format_;
  std::string unitId_;
  ResponseInfo response_;
  bool used_ = false;
  bool destroyed_ = false;
};

// Common path of every show(): settle the outcome, use up the ad, then either schedule the failure
// event or pass the presentation to the ad screen.
template <class Interface>
void SandboxAd<Interface>::present(std::function<void(const Reward&)> onReward) {
  auto& context = *context_;
  // The simulation is asked for all of this before the refusal checks, so a refused show makes the
  // same calls on it as a successful one.
  const bool fails = context.simulation.showFails();
  const ShowScript script = context.simulation.planShow(format_);
  const AdValue value = context.paidValue(context.simulation.revenueUsd(format_));
  auto self = this->shared_from_this();

  // The first matching reason wins: an ad that was already shown and then finds the screen busy
  // reports kAdReused.
  std::optional<AdError> refusal;
  if (destroyed_) {
    refusal = AdError{show_error::kNotReady, "The ad has been destroyed."};
  } else if (used_) {
    refusal = AdError{show_error::kAdReused, "The ad has already been shown."};
  } else if (context.hub.adScreen().busy()) {
    refusal = AdError{show_error::kAppNotForeground, "Another full-screen ad is on screen."};
  } else if (fails) {
    refusal = AdError{show_error::kMediationShowError, "The ad failed to show."};
  }
  // Set on refusal too. An ad turned away because the screen was busy cannot be tried again; the
  // caller has to load another.
  used_ = true;
  if (refusal) {
    context.raiseAfter(0.0, [self, error = *refusal] {
      if (!self->destroyed_) self->onAdFullScreenContentFailed.raise(error);
    });
    return;
  }

  // Stays empty for interstitial and app open ads, which pass no reward callback.
  std::function<void()> rewardEarned;
  if (onReward) {
    rewardEarned = [self, onReward = std::move(onReward)] {
      if (!self->destroyed_) onReward(self->reward_);
    };
  }
  // Each callback holds a shared pointer to the ad, so the ad lives as long as the presentation
  // keeps them, even if the caller has let go of it.
  context.hub.adScreen().present(Presentation{format_, AdMobSandbox::kNetworkName, unitId_, context.delivery(), script,
                                              [self, value] {
                                                if (self->destroyed_) return;
                                                self->onAdFullScreenContentOpened.raise();
                                                self->onAdImpressionRecorded.raise();
                                                self->onAdPaid.raise(value);
                                              },
                                              std::move(rewardEarned),
                                              [self] {
                                                if (!self->destroyed_) self->onAdClicked.raise();
                                              },
                                              [self] {
                                                if (!self->destroyed_) self->onAdFullScreenContentClosed.raise();
                                              }});
}

class SandboxInterstitial final : public SandboxAd<InterstitialAd> {
 public:
  using SandboxAd::SandboxAd;
  void show() override { present(nullptr); }
};

class SandboxAppOpen final : public SandboxAd<AppOpenAd> {
 public:
  using SandboxAd::SandboxAd;
  void show() override { present(nullptr); }
};

class SandboxRewarded final : public SandboxAd<RewardedAd> {
 public:
  using SandboxAd::SandboxAd;
  void show(std::function<void(const Reward&)> onUserEarnedReward) override { present(std::move(onUserEarnedReward)); }
  Reward rewardItem() const override { return reward_; }
};

class SandboxRewardedInterstitial final : public SandboxAd<RewardedInterstitialAd> {
 public:
  using SandboxAd::SandboxAd;
  void show(std::function<void(const Reward&)> onUserEarnedReward) override { present(std::move(onUserEarnedReward)); }
  Reward rewardItem() const override { return reward_; }
};

// The caller names only Concrete; Interface is deduced from the callback. Each path schedules
// exactly one call of onLoaded, with either an ad or an error, so onLoaded must not be empty.
template <class Concrete, class Interface>
void load(const std::shared_ptr<SandboxContext>& shared, AdFormat format, const std::string& unitId,
          LoadCallback<Interface> onLoaded) {
  auto& context = *shared;
  const auto plan = context.simulation.planLoad();
  if (unitId.empty()) {
    context.raiseAfter(0.0, [onLoaded = std::move(onLoaded)] {
      onLoaded(nullptr, AdError{load_error::kInvalidRequest, "Invalid request: the ad unit id is empty."});
    });
    return;
  }
  const auto& settings = context.simulation.settings();
  // The response id and the reward are taken now, not on delivery. A load that later fails has
  // therefore used up an id too: if the first load gets no fill, the second carries
  // "sandbox-response-2".
  context.raiseAfter(plan.latency,
                     [shared, format, unitId, result = plan.result, response = context.newResponse(),
                      reward = Reward{settings.rewardType, settings.rewardAmount}, onLoaded = std::move(onLoaded)] {
                       switch (result) {
                         case AdSimulation::LoadResult::Filled:
                           onLoaded(std::make_shared<Concrete>(shared, format, unitId, response, reward), std::nullopt);
                           break;
                         case AdSimulation::LoadResult::NoFill:
                           onLoaded(nullptr, AdError{load_error::kNoFill, "No fill."});
                           break;
                         case AdSimulation::LoadResult::Offline:
                           onLoaded(nullptr, AdError{load_error::kNetworkError, "Network error."});
                           break;
                       }
                     });
}

}  // namespace

// The context holds a reference to the hub, while its simulation works from the settings passed
// here.
AdMobSandbox::AdMobSandbox(ServiceHub& hub)
    : context_(std::make_shared<SandboxContext>(
          SandboxContext{hub, AdSimulation(hub.settings().admob, hub.settings().device, hub.random("admob"))})) {}

void AdMobSandbox::initialize(std::function<void()> onInitialized) {
  context_->raiseAfter(context_->simulation.latency(), [this, onInitialized = std::move(onInitialized)] {
    // Set before the callback, so a callback that asks initialized() gets true. The queued action
    // uses this sandbox itself, not just the context, so the sandbox must still exist when it
    // runs.
    initialized_ = true;
    if (onInitialized) onInitialized();
  });
}

void AdMobSandbox::setRaiseAdEventsOnMainThread(bool onMainThread) {
  context_->raiseOnMainThread = onMainThread;
}

// The request goes unused for the full-screen formats; its extras matter only to banners.
void AdMobSandbox::loadInterstitial(const std::string& unitId, const AdRequest& /*request*/,
                                    LoadCallback<InterstitialAd> onLoaded) {
  load<SandboxInterstitial>(context_, AdFormat::Interstitial, unitId, std::move(onLoaded));
}

void AdMobSandbox::loadRewarded(const std::string& unitId, const AdRequest& /*request*/,
                                LoadCallback<RewardedAd> onLoaded) {
  load<SandboxRewarded>(context_, AdFormat::Rewarded, unitId, std::move(onLoaded));
}

void AdMobSandbox::loadRewardedInterstitial(const std::string& unitId, const AdRequest& /*request*/,
                                            LoadCallback<RewardedInterstitialAd> onLoaded) {
  load<SandboxRewardedInterstitial>(context_, AdFormat::RewardedInterstitial, unitId, std::move(onLoaded));
}

void AdMobSandbox::loadAppOpen(const std::string& unitId, const AdRequest& /*request*/,
                               LoadCallback<AppOpenAd> onLoaded) {
  load<SandboxAppOpen>(context_, AdFormat::AppOpen, unitId, std::move(onLoaded));
}

}  // namespace services::admob
