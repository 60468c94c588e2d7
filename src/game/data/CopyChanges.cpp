/*
 * Brings the restaurant tree alike part by part, descending through lists of equal length down to
 * single entries. Player data is compared as one piece, so one changed counter copies all of it.
 */
#include "game/data/CopyChanges.h"

#include <vector>

#include "game/data/GameData.h"

namespace {

template <class T>
void CopyIfChanged(const T& from, T& to) {
  if (!(to == from)) to = from;
}

template <class T, class CopyEntry>
void CopyChangedEntries(const std::vector<T>& from, std::vector<T>& to, CopyEntry copyEntry) {
  // Entries are paired by index, which only works for equal lengths; otherwise the whole list is
  // replaced.
  if (to.size() != from.size()) {
    to = from;
    return;
  }
  for (size_t i = 0; i < from.size(); ++i) copyEntry(from[i], to[i]);
}

template <class T>
void CopyChangedEntries(const std::vector<T>& from, std::vector<T>& to) {
  CopyChangedEntries(from, to, [](const T& f, T& t) { CopyIfChanged(f, t); });
}

// Names every field of Resturant by hand, so a field added there must be added here too, or the
// copy keeps its old value.
void CopyRestaurantChanges(const Resturant& from, Resturant& to) {
  CopyChangedEntries(from.shop.appliances, to.shop.appliances);
  CopyChangedEntries(from.shop.foodItems, to.shop.foodItems);
  CopyChangedEntries(from.eprisode, to.eprisode);
  to.isUnlocked = from.isUnlocked;
  CopyIfChanged(from.name, to.name);
  CopyIfChanged(from.discription, to.discription);
  CopyIfChanged(from.unlockAt, to.unlockAt);
  to.unlockOnStars = from.unlockOnStars;
  to.unlockLevels = from.unlockLevels;
}

}  // namespace

void CopyChanges(const GameData& from, GameData& to) {
  CopyChangedEntries(from.restorent, to.restorent, CopyRestaurantChanges);
  CopyIfChanged(from.playerData, to.playerData);
}
