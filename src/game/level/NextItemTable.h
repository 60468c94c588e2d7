#pragma once
// What the win panel announces when no upgrade was bought before the level: the level at which the
// restaurant's next item opens, with its picture (an index into the panel's pictures).
#include <optional>
#include <string>

struct NextItemAnnouncement {
  std::string text;
  int picture = -1;  // -1: no picture ("No Item To Unlock")
};

// Nothing for restaurants without a table (the panel then sets and shows nothing).
std::optional<NextItemAnnouncement> NextItemOf(int restaurant, int level);
