#pragma once
// Achievement stages whose target is reached and whose reward waits: each such achievement gets
// `no_collection` := 1 and is counted. Counter per achievement index: 0 and 9 customers served,
// 2 orders delivered, 4 coins spent, 5 gems spent, 6 items binned, 7 items burned, 12 angry customers;
// other indices count 0.
#include "game/data/GameData.h"

int CountReadyAchievements(PlayerData& player);
