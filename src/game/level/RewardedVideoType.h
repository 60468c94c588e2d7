#pragma once
// What the level's rewarded-video panel or button stands for at the moment.
enum class RewardedVideoType : int {
  none = 0,
  DoubleCoins = 1,         // the win panel's double-coins button
  OnTimeUp = 2,            // the second chance when the countdown ran out
  OnExtraMissionFail = 3,  // the second chance after the first breach of the extra mission
};
