#pragma once
// The balance picture: one self-contained HTML page (inline SVG, no scripts) that draws, per restaurant
// and level, what each bot profile got: stars, coins against the target, the share of the level's clock
// used, angry customers and upgrades owned, the profiles side by side, with the levels a profile lost
// marked; each restaurant's table also counts the wins among its first and its last ten levels.
#include <string>
#include <utility>
#include <vector>

#include "scenes/bot/autoplay.h"

// One bot run; runs of the same profile are drawn as one series.
struct ProfileRun {
  std::string profile;
  BotReport report;
  int restaurant = 0;  // the restaurant the run played, so its stop is told there; 0: the run played several
};

std::string BalancePageHtml(const std::vector<ProfileRun>& runs);
