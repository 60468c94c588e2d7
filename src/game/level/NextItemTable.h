#pragma once
// What the win panel announces when no upgrade was bought before the level: the level at which the
// restaurant's next food item opens, from the shop records of the game data, with that item's picture.
#include <optional>
#include <string>
#include <vector>

struct Resturant;

struct NextItemAnnouncement {
  std::string text;
  std::string picture;  // empty: no picture ("No Item To Unlock")
};

// The first food item of restaurant `restaurant` (from 1) that opens after `level`, named by its global
// level number; after the restaurant's last one, the first level of the next restaurant with that
// restaurant's first food; after the last restaurant's, "No Item To Unlock". Nothing for a restaurant
// the game data does not have.
std::optional<NextItemAnnouncement> NextItemOf(const std::vector<Resturant>& restaurants, int restaurant, int level);
