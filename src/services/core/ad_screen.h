#pragma once
// What the sandbox ad networks put on the screen. A shown full-screen ad stays "on screen" (format,
// network, unit, countdown, reward) until it closes: a window draws it as a marked test ad with its
// countdown and a close button and settles it with close(); headless, the script the network drew at
// show time closes it. Visible banners are listed for the window to draw.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/scheduler.h"

namespace services {

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

std::string_view adFormatName(AdFormat format);
bool isRewarded(AdFormat format);

enum class ScreenAnchor {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

struct AdOnScreen {
  AdFormat format;
  std::string network;
  std::string unitId;
  double secondsLeft;  // countdown; a rewarded ad earns its reward when it reaches 0
  bool rewardEarned;
};

struct BannerOnScreen {
  AdFormat format;  // Banner or MediumRectangle
  std::string network;
  std::string unitId;
  ScreenAnchor position;
  int width;
  int height;
  bool collapsible;
};

// How the scripted player treats one shown ad, drawn by the network when the ad shows.
struct ShowScript {
  double seconds;                    // countdown
  double closeAfter;                 // the player closes the ad this long after it appeared
  std::optional<double> clickAfter;  // the player clicks the ad this long after it appeared
};

// A full-screen ad handed to the screen; the callbacks raise the network's own events.
struct Presentation {
  AdFormat format;
  std::string network;
  std::string unitId;
  Delivery delivery;
  ShowScript script;
  std::function<void()> onDisplayed;
  std::function<void()> onRewardEarned;  // rewarded formats, when the countdown ends
  std::function<void()> onClicked;
  std::function<void()> onClosed;
};

class AdScreen {
 public:
  explicit AdScreen(Scheduler& scheduler);

  // A full-screen ad is on screen; another one cannot show.
  bool busy() const;
  void present(Presentation presentation);
  std::optional<AdOnScreen> current() const;

  // Interactive: a window shows the ad and the player settles it with close() and click(); the script's
  // close and click are skipped.
  void setInteractive(bool interactive);
  bool interactive() const;
  // The player presses the close button: a rewarded ad closed before its countdown ends earns nothing.
  void close();
  void click();
  // Told of each close() and click() that reached a shown ad (a session recorder keeps them); empty
  // removes it.
  void setPlayerListener(std::function<void(bool closed)> listener);

  int newBannerSlot();
  void placeBanner(int slot, BannerOnScreen banner);
  void removeBanner(int slot);
  std::vector<BannerOnScreen> banners() const;

 private:
  struct Showing {
    Presentation presentation;
    std::uint64_t id;
    double start;
    bool rewardEarned = false;
    bool closing = false;
  };

  // Runs one of the presentation's callbacks when the presentation is still on screen and not closing.
  void raise(std::uint64_t id, std::function<void()> Presentation::*callback);
  void earnReward(std::uint64_t id);
  void finish(std::uint64_t id);

  Scheduler& scheduler_;
  mutable std::mutex mutex_;
  std::optional<Showing> showing_;
  std::atomic<bool> busy_{false};  // whether showing_ holds one: asked every frame, answered without the lock
  std::uint64_t lastId_ = 0;
  bool interactive_ = false;
  std::function<void(bool closed)> playerListener_;
  int lastSlot_ = 0;
  std::vector<std::pair<int, BannerOnScreen>> banners_;
};

}  // namespace services
