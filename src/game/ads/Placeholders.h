#pragma once
// The placements the game names when it asks for an ad. The value names are also the entry names of the
// placements document (AdsConfig), so they are spelled exactly as the document spells them.
#include <array>
#include <optional>
#include <string_view>

enum class Placeholders {
  Default = 0,
  Menu = 1,
  Selection = 2,
  Selection1 = 3,
  Selection2 = 4,
  LevelComplete = 5,
  LevelFailed = 6,
  GamePlay = 7,
  GamePlay1 = 8,
  AdBreak = 9,
  Revive = 10,
  Reward = 11,
  SkipLevel = 12,
  Shop = 13,
};

inline constexpr int kPlaceholderCount = 14;

inline constexpr std::array<std::string_view, kPlaceholderCount> kPlaceholderNames = {
    "Default",  "Menu",      "Selection", "Selection1", "Selection2", "LevelComplete", "LevelFailed",
    "GamePlay", "GamePlay1", "AdBreak",   "Revive",     "Reward",     "SkipLevel",     "Shop"};

// The name of a placement; a value outside the enumeration names `Default`, as every lookup falls back there.
constexpr std::string_view PlaceholderName(Placeholders placement) {
  const int index = static_cast<int>(placement);
  return index >= 0 && index < kPlaceholderCount ? kPlaceholderNames[index] : kPlaceholderNames[0];
}

constexpr std::optional<Placeholders> PlaceholderFromName(std::string_view name) {
  for (int i = 0; i < kPlaceholderCount; ++i)
    if (kPlaceholderNames[i] == name) return static_cast<Placeholders>(i);
  return std::nullopt;
}
