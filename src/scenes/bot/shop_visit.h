#pragma once
// The autoplay bot in the upgrade shop, with taps only and reading only what the shop shows. From the
// level-info panel it taps STORE (the shop opens on the level's required item when there is one, and
// in the first levels its tutorial leads the way), then buys by this strategy:
//   1. the entry with the RECOMMENDED badge, when the pop-up's price is within the wallet shown;
//   2. then, again and again, the cheapest appliance upgrade (faster cooking, more space) whose coins
//      are at most half the coins shown and whose gems are within the gems shown: half, so that the
//      next level's required upgrade stays affordable.
// Then it closes the shop, back on the level-info panel.
#include <functional>
#include <string>

namespace engine {
class Scene;
}

struct BotHands {
  std::function<engine::Scene*()> scene;
  // Taps the button at the path when a finger reaches it; true when it took the tap.
  std::function<bool(const std::string&)> press;
  // Lets game time run until `done` or `seconds` ran out; returns `done`.
  std::function<bool(const std::function<bool()>&, double)> waitFor;
};

struct ShopVisit {
  int upgradesBought = 0;
};

// Without `speedUps` it buys only the recommended entry (step 1).
ShopVisit VisitShop(BotHands& hands, int restaurant, bool speedUps = true);
