/*
 * Groups the header's label pointers and lets a caller choose one by its HeaderItems value.
 */
#pragma once
// The map's header: the player's totals.
namespace engine {
class Label;
}

enum class HeaderItems { XP = 0, Coins = 1, Daimonds = 2, Vegitables = 3, Stars = 4 };

struct Header {
  engine::Label* xP = nullptr;
  engine::Label* coins = nullptr;
  engine::Label* daimonds = nullptr;
  engine::Label* vegitables = nullptr;  // supplies
  engine::Label* stars = nullptr;

  // Returns nullptr for a label that was not set as well as for a value outside the enum, so check
  // the result before use.
  engine::Label* Item(HeaderItems item) const {
    switch (item) {
      case HeaderItems::XP:
        return xP;
      case HeaderItems::Coins:
        return coins;
      case HeaderItems::Daimonds:
        return daimonds;
      case HeaderItems::Vegitables:
        return vegitables;
      case HeaderItems::Stars:
        return stars;
    }
    return nullptr;
  }
};
