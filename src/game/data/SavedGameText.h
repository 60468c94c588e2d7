#pragma once
// The saved game's JSON text, the same bytes engine::json::DumpTo writes, made from the texts of the last
// dump wherever a part has not changed since: each restaurant's shop and each of its levels keeps its
// text with a copy of the part it was written from. A save usually changes a counter or two, and
// comparing a level with the one its text was written from costs far less than writing it out again.
// One instance belongs to one thread (the saved-game writer's).
#include <string>
#include <vector>

#include "game/data/GameData.h"

class SavedGameText {
 public:
  // Appends the text of `tree` to `out`.
  void DumpTo(std::string& out, const GameData& tree);

 private:
  // A part as last dumped, and its text (empty before the first dump).
  template <class T>
  struct Kept {
    T part;
    std::string text;
    void AppendTo(std::string& out, const T& now);
  };
  struct KeptRestaurant {
    Kept<Restorentshop> shop;
    std::vector<Kept<Eprisode>> levels;
  };
  template <class Parts>
  struct Fields;

  template <class T, class K, class Append>
  static void AppendList(std::string& out, const std::vector<T>& items, std::vector<K>& kept, Append append);
  static void AppendRestaurant(std::string& out, const Resturant& restaurant, KeptRestaurant& kept);

  std::vector<KeptRestaurant> restaurants_;
};
