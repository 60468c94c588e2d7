// Banner views of the AdMob stand-in.
#include <optional>

#include "services/admob/admob_sandbox.h"

namespace services::admob {

namespace {

ScreenAnchor anchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return ScreenAnchor::TopCenter;
    case AdPosition::Bottom:
      return ScreenAnchor::BottomCenter;
    case AdPosition::TopLeft:
      return ScreenAnchor::TopLeft;
    case AdPosition::TopRight:
      return ScreenAnchor::TopRight;
    case AdPosition::BottomLeft:
      return ScreenAnchor::BottomLeft;
    case AdPosition::BottomRight:
      return ScreenAnchor::BottomRight;
    case AdPosition::Center:
      return ScreenAnchor::Centered;
  }
  // Reached only by a value outside the enumerators; it keeps every path returning an anchor.
  return ScreenAnchor::Centered;
}

// Must be owned by a shared_ptr, since loadAd() and show() call shared_from_this() so that a
// queued event keeps the view alive. The flags hold the wanted state, and place() carries it over
// to the ad screen.
class SandboxBannerView final : public BannerView, public std::enable_shared_from_this<SandboxBannerView> {
 public:
  SandboxBannerView(std::shared_ptr<SandboxContext> context, std::string unitId, AdSize size, AdPosition position)
      : context_(std::move(context)),
        unitId_(std::move(unitId)),
        size_(size),
        position_(position),
        format_(size == AdSize::mediumRectangle() ? AdFormat::MediumRectangle : AdFormat::Banner),
        slot_(context_->hub.adScreen().newBannerSlot()) {}
  ~SandboxBannerView() override { context_->hub.adScreen().removeBanner(slot_); }
  SandboxBannerView(const SandboxBannerView&) = delete;
  SandboxBannerView& operator=(const SandboxBannerView&) = delete;

  void loadAd(const AdRequest& request) override {
    // Result and revenue are settled at request time; the delayed answer just carries them.
    const auto plan = context_->simulation.planLoad();
    const double usd = context_->simulation.revenueUsd(format_);
    const auto extra = request.extras.find("collapsible");
    const bool collapsible = extra != request.extras.end() && (extra->second == "top" || extra->second == "bottom");
    // Numbers the request so that a late answer can be told from the current one: after two calls
    // in a row loads_ is 2, and the answer carrying 1 is dropped.
    const auto load = ++loads_;
    context_->raiseAfter(plan.latency, [self = shared_from_this(), load, result = plan.result, collapsible, usd] {
      self->answer(load, result, collapsible, usd);
    });
  }

  void show() override {
    visible_ = true;
    place();
    // A banner that loaded while hidden still owes its impression. recordImpression() checks the
    // flags again on delivery, as hide() or destroy() may have come in between.
    if (pendingImpression_) {
      context_->raiseAfter(0.0, [self = shared_from_this()] { self->recordImpression(); });
    }
  }

  void hide() override {
    visible_ = false;
    place();
  }

  void destroy() override {
    // Never set back, so a later show() cannot bring the banner back and answers still under way
    // are ignored.
    destroyed_ = true;
    place();
  }

  bool isCollapsible() const override { return collapsible_; }
  AdSize adSize() const override { return size_; }

 private:
  // A failed answer returns before any state changes, so a banner from an earlier load stays on
  // screen.
  void answer(std::uint64_t load, AdSimulation::LoadResult result, bool collapsible, double usd) {
    if (destroyed_ || load != loads_) return;  // destroyed, or a newer request replaced this one
    if (result == AdSimulation::LoadResult::NoFill) {
      onBannerAdLoadFailed.raise(AdError{load_error::kNoFill, "No fill."});
      return;
    }
    if (result == AdSimulation::LoadResult::Offline) {
      onBannerAdLoadFailed.raise(AdError{load_error::kNetworkError, "Network error."});
      return;
    }
    loaded_ = true;
    collapsible_ = collapsible;
    // Replaces the value of an earlier load that was never seen, which then goes unpaid.
    pendingImpression_ = context_->paidValue(usd);
    // Placed before the events, so listeners find the banner already on screen. If a listener
    // hides it during onBannerAdLoaded, recordImpression() leaves the impression pending for the
    // next show().
    place();
    onBannerAdLoaded.raise();
    recordImpression();
  }

  // An impression counts once per loaded ad, when it is first on screen.
  void recordImpression() {
    if (destroyed_ || !visible_ || !pendingImpression_) return;
    const AdValue value = *pendingImpression_;
    // Cleared before the events are raised, so a listener that calls show() cannot have the same
    // impression counted twice.
    pendingImpression_.reset();
    onAdImpressionRecorded.raise();
    onAdPaid.raise(value);
  }

  // Brings the slot in line with the flags; whatever changes them calls this afterwards. The
  // banner is up only while loaded, visible and not destroyed.
  void place() {
    auto& screen = context_->hub.adScreen();
    if (destroyed_ || !loaded_ || !visible_) {
      screen.removeBanner(slot_);
    } else {
      screen.placeBanner(slot_, BannerOnScreen{format_, AdMobSandbox::kNetworkName, unitId_, anchorOf(position_),
                                               size_.width, size_.height, collapsible_});
    }
  }

  std::shared_ptr<SandboxContext> context_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  AdFormat format_;
  int slot_;
  std::uint64_t loads_ = 0;
  bool loaded_ = false;
  bool visible_ = true;
  bool destroyed_ = false;
  bool collapsible_ = false;
  std::optional<AdValue> pendingImpression_;
};

}  // namespace

std::shared_ptr<BannerView> AdMobSandbox::createBannerView(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
  return std::make_shared<SandboxBannerView>(context_, unitId, size, position);
}

}  // namespace services::admob
