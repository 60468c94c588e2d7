/*
 * Holds the one full-screen ad on display and the list of visible banners, and turns an ad's
 * script into timed callbacks. present() stores the ad under a fresh id and schedules its events;
 * each checks that id when it runs, so events left over from a closed ad do nothing. The ad leaves
 * through finish(), reached from the script or from close(). Callbacks are taken out under mutex_
 * and run after it is released, so they may call back into this class.
 */
#include "services/core/ad_screen.h"

#include <algorithm>

namespace services {

std::string_view adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::MediumRectangle:
      return "MediumRectangle";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::RewardedInterstitial:
      return "RewardedInterstitial";
    case AdFormat::AppOpen:
      return "AppOpen";
  }
  return "Unknown";
}

bool isRewarded(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

AdScreen::AdScreen(Scheduler& scheduler) : scheduler_(scheduler) {}

bool AdScreen::busy() const {
  return busy_.load(std::memory_order_acquire);
}

// Call only while busy() is false: a new presentation replaces the current one, whose onClosed
// then never runs.
void AdScreen::present(Presentation presentation) {
  // Copied out first, because the presentation is moved into showing_ before the events are
  // scheduled.
  const Delivery delivery = presentation.delivery;
  const ShowScript script = presentation.script;
  const bool rewarded = isRewarded(presentation.format);
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = ++lastId_;
    showing_ = Showing{std::move(presentation), id, scheduler_.now()};
    busy_.store(true, std::memory_order_release);
  }
  scheduler_.after(0.0, delivery, [this, id] { raise(id, &Presentation::onDisplayed); });
  // With a 30 s countdown and closeAfter 30.5, the reward comes at 30 and the close follows. With
  // closeAfter 12, finish() has removed the ad by then and the reward at 30 finds no matching id.
  if (rewarded) scheduler_.after(script.seconds, delivery, [this, id] { earnReward(id); });
  if (script.clickAfter) {
    scheduler_.after(*script.clickAfter, delivery, [this, id] {
      // Asked when the click falls due, not when it is scheduled, so switching modes while an ad
      // is showing takes effect. The displayed and reward events run in both modes.
      if (!interactive()) raise(id, &Presentation::onClicked);
    });
  }
  scheduler_.after(script.closeAfter, delivery, [this, id] {
    if (!interactive()) finish(id);
  });
}

std::optional<AdOnScreen> AdScreen::current() const {
  const double now = scheduler_.now();
  std::lock_guard lock(mutex_);
  if (!showing_) return std::nullopt;
  const auto& p = showing_->presentation;
  // An ad started at 100 with a 30 s countdown has 18 left at 112; at 131 the result is held at 0
  // instead of going negative.
  const double left = std::max(0.0, showing_->start + p.script.seconds - now);
  return AdOnScreen{p.format, p.network, p.unitId, left, showing_->rewardEarned};
}

void AdScreen::setInteractive(bool interactive) {
  std::lock_guard lock(mutex_);
  interactive_ = interactive;
}

bool AdScreen::interactive() const {
  std::lock_guard lock(mutex_);
  return interactive_;
}

void AdScreen::setPlayerListener(std::function<void(bool closed)> listener) {
  std::lock_guard lock(mutex_);
  playerListener_ = std::move(listener);
}

void AdScreen::close() {
  std::uint64_t id = 0;
  Delivery delivery{};
  std::function<void(bool)> listener;
  {
    std::lock_guard lock(mutex_);
    if (!showing_ || showing_->closing) return;
    // From here raise() and earnReward() ignore this ad, and a second close() returns early; only
    // finish() still acts on it.
    showing_->closing = true;
    id = showing_->id;
    delivery = showing_->presentation.delivery;
    listener = playerListener_;
  }
  if (listener) listener(true);
  scheduler_.after(0.0, delivery, [this, id] { finish(id); });
}

void AdScreen::click() {
  std::uint64_t id = 0;
  Delivery delivery{};
  std::function<void(bool)> listener;
  {
    std::lock_guard lock(mutex_);
    if (!showing_ || showing_->closing) return;
    id = showing_->id;
    delivery = showing_->presentation.delivery;
    listener = playerListener_;
  }
  if (listener) listener(false);
  scheduler_.after(0.0, delivery, [this, id] { raise(id, &Presentation::onClicked); });
}

// The member pointer selects which callback to run, so displayed and clicked events share the same
// id and closing checks.
void AdScreen::raise(std::uint64_t id, std::function<void()> Presentation::*callback) {
  std::function<void()> action;
  {
    std::lock_guard lock(mutex_);
    if (!showing_ || showing_->id != id || showing_->closing) return;
    action = showing_->presentation.*callback;
  }
  if (action) action();
}

void AdScreen::earnReward(std::uint64_t id) {
  std::function<void()> action;
  {
    std::lock_guard lock(mutex_);
    if (!showing_ || showing_->id != id || showing_->closing) return;
    // Set before the callback runs, so current() already reports the reward from inside it.
    showing_->rewardEarned = true;
    action = showing_->presentation.onRewardEarned;
  }
  if (action) action();
}

void AdScreen::finish(std::uint64_t id) {
  std::optional<Showing> done;
  {
    std::lock_guard lock(mutex_);
    // Does not test closing, since an ad closed by the player must still be finished here.
    if (!showing_ || showing_->id != id) return;
    // The ad is moved out and busy_ cleared before onClosed runs, so that callback can present the
    // next ad straight away.
    done = std::move(showing_);
    showing_.reset();
    busy_.store(false, std::memory_order_release);
  }
  if (done->presentation.onClosed) done->presentation.onClosed();
}

int AdScreen::newBannerSlot() {
  std::lock_guard lock(mutex_);
  return ++lastSlot_;
}

void AdScreen::placeBanner(int slot, BannerOnScreen banner) {
  std::lock_guard lock(mutex_);
  // A known slot is updated in place and keeps its position in the list; a new one goes to the
  // end.
  for (auto& [existing, placed] : banners_) {
    if (existing == slot) {
      placed = std::move(banner);
      return;
    }
  }
  banners_.emplace_back(slot, std::move(banner));
}

void AdScreen::removeBanner(int slot) {
  std::lock_guard lock(mutex_);
  std::erase_if(banners_, [slot](const auto& entry) { return entry.first == slot; });
}

std::vector<BannerOnScreen> AdScreen::banners() const {
  std::lock_guard lock(mutex_);
  std::vector<BannerOnScreen> visible;
  for (const auto& entry : banners_) visible.push_back(entry.second);
  return visible;
}

}  // namespace services
