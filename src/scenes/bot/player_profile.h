#pragma once
// How the autoplay bot plays: the perfect player sees everything at once and taps the best place the
// moment the waiter is free; the casual player plays like a person, who notices a free waiter or a coin
// pile only after a moment, taps at most twice a second and now and then goes to the wrong food source.
#include <cstdint>
#include <optional>
#include <string>

struct PlayerProfile {
  std::string name = "perfect";
  double reactionMin = 0, reactionMax = 0;  // seconds from seeing something to tapping it
  double tapGap = 0;                        // shortest time between two taps
  double wrongSourceChance = 0;             // of a fetch, going to a source no order needs
  uint32_t seed = 1;                        // the player's own dice, apart from the game's

  static PlayerProfile Perfect() { return {}; }
  static PlayerProfile Casual() { return {"casual", 0.6, 1.0, 0.5, 0.08, 1}; }
  // "perfect" or "casual".
  static std::optional<PlayerProfile> Named(const std::string& name) {
    if (name == "perfect") return Perfect();
    if (name == "casual") return Casual();
    return std::nullopt;
  }
};
