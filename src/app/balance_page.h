#pragma once
// The balance picture: one self-contained HTML page (inline SVG, no scripts) that draws, per restaurant
// and level, what each bot profile got: stars, coins against the target, the share of the level's clock
// used, angry customers and upgrades owned, the profiles side by side, with the levels a profile lost
// marked.
#include <string>
#include <utility>
#include <vector>

#include "scenes/bot/autoplay.h"

struct ProfileRun {
  std::string profile;
  BotReport report;
};

std::string BalancePageHtml(const std::vector<ProfileRun>& runs);
