#pragma once
// The boosters: one-level advantages the player owns in counts (GameData's Bosters) and switches on
// for a level through GameManager's five flags.
#include <string_view>

struct Bosters;

enum class Boosts : int { None = 0, NOBurn = 1, NoAngery = 2, InstantCook = 3, WaiterspeedUp = 4, doubleCoins = 5 };

// "NOBurn", "NoAngery", "InstantCook", "WaiterspeedUp", "doubleCoins"; "None".
std::string_view BoostName(Boosts boost);
// The owned count of a kind; nullptr for None.
int* BoostCount(Bosters& counts, Boosts boost);
// The session flag of a kind; nullptr for None.
bool* BoostFlag(Boosts boost);
// Reports a booster taken into a level as a power-up use.
void ReportBoostUse(Boosts boost);
