#pragma once
// The saved game's JSON text, the same bytes engine::json::DumpTo writes, made restaurant by restaurant
// from the text of the last dump wherever a restaurant has not changed since. A save usually changes a
// counter or two, and comparing a restaurant with the one its text was written from costs far less than
// writing its levels out again. One instance belongs to one thread (the saved-game writer's).
#include <string>
#include <vector>

#include "game/data/GameData.h"

class SavedGameText {
 public:
  // Appends the text of `tree` to `out`.
  void DumpTo(std::string& out, const GameData& tree);

 private:
  struct Fields;
  void AppendRestaurants(std::string& out, const std::vector<Resturant>& restaurants);

  // A restaurant as last dumped, and its text.
  struct Written {
    Resturant restaurant;
    std::string text;
  };
  std::vector<Written> written_;
};
