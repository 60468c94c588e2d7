// Banners and medium rectangles of the AppLovin MAX stand-in.
#include "services/max/max_sandbox.h"

namespace services::max {

namespace {

// place() picks one of the two size pairs by format: 320 by 50 for a banner, 300 by 250 for a
// medium rectangle.
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;
constexpr int kMRecWidth = 300;
constexpr int kMRecHeight = 250;

}  // namespace

// Any format other than MediumRectangle gets the banner events, so callers pass only the two ad
// view formats.
AdViewEvents& MaxSandbox::viewEventsOf(AdFormat format) {
  return format == AdFormat::MediumRectangle ? mrec : banner;
}

void MaxSandbox::createBanner(const std::string& adUnitId, AdViewPosition position) {
  createAdView(AdFormat::Banner, adUnitId, position);
}

void MaxSandbox::createMRec(const std::string& adUnitId, AdViewPosition position) {
  createAdView(AdFormat::MediumRectangle, adUnitId, position);
}

void MaxSandbox::createAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
  const auto plan = simulation_.planLoad();
  AdInfo info = newAdInfo(format, adUnitId);
  // The old view has to go before the map entry is overwritten: its slot number is known only
  // there, and without it the old picture could not be taken off the screen.
  destroyAdView(format, adUnitId);  // creating again replaces the old view
  // The number marks this creation. If a unit is created as load 1 and again as load 2, the
  // callback of load 1 finds 2 in the entry and returns without an event.
  const auto load = ++lastViewLoad_;
  views_[Key{format, adUnitId}] =
      AdView{AdViewState{position, false, false, {}, std::nullopt}, hub_.adScreen().newBannerSlot(), load, {}};
  // The callback captures the key and looks the view up again, because the view may be erased
  // before the latency has passed.
  raise(plan.latency, [this, format, adUnitId, load, result = plan.result, info = std::move(info)] {
    const auto it = views_.find(Key{format, adUnitId});
    if (it == views_.end() || it->second.load != load) return;  // destroyed or created again meanwhile
    if (result != AdSimulation::LoadResult::Filled) {
      viewEventsOf(format).onAdLoadFailedEvent.raise(adUnitId, loadError(result));
      return;
    }
    // The state is complete before the event is raised, so a handler that asks for the view's
    // state sees it loaded. A view shown before this moment reaches the screen through the place()
    // call below.
    it->second.state.loaded = true;
    it->second.info = info;
    it->second.revenuePending = true;
    place(format, adUnitId, it->second);
    viewEventsOf(format).onAdLoadedEvent.raise(adUnitId, info);
    // This goes by key rather than through the iterator, since a handler of the loaded event may
    // have destroyed the view.
    payIfOnScreen(format, adUnitId);
  });
}

// The pointer leads into views_ and holds until that entry is erased; null means no such view,
// which is logged under the name in `call`.
MaxSandbox::AdView* MaxSandbox::findAdView(AdFormat format, const std::string& adUnitId, const char* call) {
  const auto it = views_.find(Key{format, adUnitId});
  if (it != views_.end()) return &it->second;
  hub_.log(LogLevel::Warning,
           std::string("AppLovin MAX sandbox: ") + call + "(\"" + adUnitId + "\") for an ad view that was not created");
  return nullptr;
}

void MaxSandbox::setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) {
  if (auto* view = findAdView(AdFormat::Banner, adUnitId, "setBannerExtraParameter")) {
    view->state.extraParameters[key] = value;
  }
}

void MaxSandbox::setBannerBackgroundColor(const std::string& adUnitId, Color color) {
  if (auto* view = findAdView(AdFormat::Banner, adUnitId, "setBannerBackgroundColor")) {
    view->state.backgroundColor = color;
  }
}

void MaxSandbox::setVisible(AdFormat format, const std::string& adUnitId, bool visible) {
  auto* view = findAdView(format, adUnitId, visible ? "show" : "hide");
  if (!view) return;
  view->state.visible = visible;
  place(format, adUnitId, *view);
  // Payment is queued so that its event comes from the worker and not from inside the show call.
  // payIfOnScreen() checks again on arrival: a view hidden by then keeps its revenue pending for a
  // later show, and a second queued call finds nothing left to pay.
  if (visible && view->revenuePending) {
    raise(0.0, [this, format, adUnitId] { payIfOnScreen(format, adUnitId); });
  }
}

// An unknown view is passed over without a warning, which lets createAdView() call this every
// time. Callbacks still queued for the view find no entry and do nothing.
void MaxSandbox::destroyAdView(AdFormat format, const std::string& adUnitId) {
  const auto it = views_.find(Key{format, adUnitId});
  if (it == views_.end()) return;
  hub_.adScreen().removeBanner(it->second.slot);
  views_.erase(it);
}

// Has to be called after either flag changes, since a view is on screen only while it is both
// loaded and visible.
void MaxSandbox::place(AdFormat format, const std::string& adUnitId, const AdView& view) {
  auto& screen = hub_.adScreen();
  if (!view.state.loaded || !view.state.visible) {
    screen.removeBanner(view.slot);
    return;
  }
  const bool isMRec = format == AdFormat::MediumRectangle;
  screen.placeBanner(
      view.slot, BannerOnScreen{format, kNetworkName, adUnitId, view.state.position, isMRec ? kMRecWidth : kBannerWidth,
                                isMRec ? kMRecHeight : kBannerHeight, false});
}

// A loaded ad view earns once, when it is first on screen.
void MaxSandbox::payIfOnScreen(AdFormat format, const std::string& adUnitId) {
  const auto it = views_.find(Key{format, adUnitId});
  if (it == views_.end() || !it->second.revenuePending || !it->second.state.visible) return;
  // Cleared before the event, so a handler that shows the view again does not queue a second
  // payment.
  it->second.revenuePending = false;
  viewEventsOf(format).onAdRevenuePaidEvent.raise(adUnitId, it->second.info);
}

// Returns a copy, or nothing for a banner that was never created or has been destroyed.
std::optional<AdViewState> MaxSandbox::bannerState(const std::string& adUnitId) const {
  const auto it = views_.find(Key{AdFormat::Banner, adUnitId});
  return it == views_.end() ? std::nullopt : std::optional(it->second.state);
}

std::optional<AdViewState> MaxSandbox::mrecState(const std::string& adUnitId) const {
  const auto it = views_.find(Key{AdFormat::MediumRectangle, adUnitId});
  return it == views_.end() ? std::nullopt : std::optional(it->second.state);
}

}  // namespace services::max
