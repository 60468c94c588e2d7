#pragma once
// The autoplay bot at the booster row of the level-info panel, with taps only. A booster that opens
// is announced with the map's pointer, which holds every other button: the bot taps the pointed
// booster to go on, then takes it back unless it plays with boosters. With boosters it chooses every
// booster it owns, and buys one (25 gems) of a kind it has none of while the gems shown stay at 35 or
// more after the purchase' ten spare gems for the shop.
#include "scenes/bot/shop_visit.h"

struct BoosterChoice {
  int bought = 0;
  int chosen = 0;
};

BoosterChoice ChooseBoosters(BotHands& hands, bool useBoosters);
