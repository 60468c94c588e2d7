/*
 * Merges a saved game into default data, and compares or measures saved games. CopyProgress pairs
 * the entries of both trees by index and overwrites chosen fields only. ShapeDifferences instead
 * goes through the records' own Fields lists, so a field added there is compared without a change
 * here: it collects the field addresses of one record, then visits the other and pairs the two by
 * position. ProgressOf boils a tree down to the few numbers used for ranking.
 */
#include "game/data/ProgressCopy.h"

#include <algorithm>
#include <type_traits>

#include "game/data/CustomLogs.h"
#include "game/data/GameData.h"

namespace {

// Logs the entries of a saved array that have no place in the default data.
template <class T>
size_t CommonSize(const std::vector<T>& saved, const std::vector<T>& onto, const std::string& what) {
  if (saved.size() > onto.size())
    CustomLogs::Log("Saved game: " + what + " has " + std::to_string(saved.size()) +
                    " entries, the default game data " + std::to_string(onto.size()) +
                    "; the extra entries are ignored");
  // Bounds the copy loops by the shorter list. With 5 saved levels and 4 default ones, 4 are
  // copied and the surplus is logged; with 3 saved, the fourth default level keeps its values and
  // nothing is logged.
  return std::min(saved.size(), onto.size());
}

// --- shape comparison, driven by the records' field lists ---

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Holds the addresses of one record's fields in visiting order, without their types. They stay
// valid only while that record is neither moved nor destroyed.
struct FieldAddresses {
  std::vector<const void*> addresses;
  template <class F>
  void operator()(const char*, F& field) {
    addresses.push_back(&field);
  }
  // Fields with a range must be counted too, or every later position would be off by one. The
  // range itself plays no part in the shape.
  template <class F, class Range>
  void operator()(const char* key, F& field, Range) {
    (*this)(key, field);
  }
};

// Declared ahead because CompareFields and CompareShape call each other.
template <class T>
void CompareShape(const T& saved, const T& defaults, const std::string& path, std::vector<std::string>& out);

struct CompareFields {
  const std::vector<const void*>& defaults;
  const std::string& path;
  std::vector<std::string>& out;
  size_t index = 0;
  template <class F>
  void operator()(const char* key, F& field) {
    // The cast relies on both records having one type whose Fields visits the same fields in the
    // same order whatever their values. A Fields with a condition in it could pair fields of
    // different types.
    const auto& counterpart = *static_cast<const F*>(defaults[index++]);
    CompareShape(field, counterpart, path.empty() ? std::string(key) : path + "." + key, out);
  }
  template <class F, class Range>
  void operator()(const char* key, F& field, Range) {
    (*this)(key, field);
  }
};

template <class T>
void CompareShape(const T& saved, const T& defaults, const std::string& path, std::vector<std::string>& out) {
  // Only list lengths are reported. Numbers, flags, enums and strings match neither branch, so a
  // difference in value goes unnoticed by design of the walk.
  if constexpr (IsVector<T>::value || engine::InlineList<T>) {
    // An achievement is copied whole with its own stages (CopyProgress), so a longer stage list is the
    // player's and fits; only a shorter one would leave the stage index outside the list.
    constexpr bool longerFits = std::is_same_v<T, std::vector<Stage_targets>>;
    // With 2 default stages, 3 saved ones pass and 1 is reported. For other lists any difference
    // in length is reported.
    if (longerFits ? saved.size() < defaults.size() : saved.size() != defaults.size())
      out.push_back(path + " has " + std::to_string(saved.size()) + " entries, the default game data " +
                    std::to_string(defaults.size()));
    // Entries beyond the shorter list have no counterpart; the line added above already covers
    // them.
    const size_t common = std::min(saved.size(), defaults.size());
    for (size_t i = 0; i < common; ++i) CompareShape(saved[i], defaults[i], path + "[" + std::to_string(i) + "]", out);
  } else if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
    // A record: walk both field lists side by side (they list the same fields in the same order).
    FieldAddresses counterpart;
    // Fields is not a const member, hence the casts; neither visitor writes to a field.
    const_cast<T&>(defaults).Fields(counterpart);
    CompareFields compare{counterpart.addresses, path, out};
    const_cast<T&>(saved).Fields(compare);
  }
}

}  // namespace

void CopyProgress(const GameData& saved, GameData& onto) {
  const size_t restaurants = CommonSize(saved.restorent, onto.restorent, "restorent");
  for (size_t i = 0; i < restaurants; ++i) {
    const Resturant& from = saved.restorent[i];
    Resturant& to = onto.restorent[i];
    const std::string where = "restorent[" + std::to_string(i) + "]";

    // Entries are paired by position, not by name. Reordering or inserting entries in the default
    // data would put saved upgrade levels on the wrong items, so new ones belong at the end.
    const size_t appliances = CommonSize(from.shop.appliances, to.shop.appliances, where + ".shop.appliances");
    for (size_t j = 0; j < appliances; ++j) to.shop.appliances[j].CurrentLevel = from.shop.appliances[j].CurrentLevel;

    const size_t foods = CommonSize(from.shop.foodItems, to.shop.foodItems, where + ".shop.foodItems");
    for (size_t j = 0; j < foods; ++j) to.shop.foodItems[j].CurrentLevel = from.shop.foodItems[j].CurrentLevel;

    const size_t levels = CommonSize(from.eprisode, to.eprisode, where + ".eprisode");
    for (size_t j = 0; j < levels; ++j) {
      to.eprisode[j].eprisodeStars = from.eprisode[j].eprisodeStars;
      to.eprisode[j].isTutorialCompleted = from.eprisode[j].isTutorialCompleted;
    }

    to.unlockLevels = from.unlockLevels;
    to.unlockAt = from.unlockAt;
    to.unlockOnStars = from.unlockOnStars;
    to.isUnlocked = from.isUnlocked;
  }

  onto.playerData.bosters = saved.playerData.bosters;
  onto.playerData.stats = saved.playerData.stats;

  auto& achievements = onto.playerData.achievements;
  const size_t count = CommonSize(saved.playerData.achievements, achievements, "playerData.achievements");
  for (size_t k = 0; k < count; ++k) {
    // A copy, because missing stages may be added to it and the saved game is const.
    Achievement copied = saved.playerData.achievements[k];
    const auto& stages = achievements[k].stage_targets;
    if (copied.stage_targets.size() < stages.size()) {
      CustomLogs::Log("Saved game: achievement " + copied.id + " has " + std::to_string(copied.stage_targets.size()) +
                      " stages, the default game data " + std::to_string(stages.size()) +
                      "; the missing stages come from the default game data");
      // Continues where the saved stages stop: with 2 saved and 4 default, the default stages 2
      // and 3 are appended. This must come before the assignment below, which replaces the list
      // that stages refers to.
      copied.stage_targets.insert(copied.stage_targets.end(),
                                  stages.begin() + static_cast<long>(copied.stage_targets.size()), stages.end());
    }
    achievements[k] = std::move(copied);
  }
}

std::vector<std::string> ShapeDifferences(const GameData& saved, const GameData& defaults) {
  std::vector<std::string> out;
  CompareShape(saved, defaults, std::string(), out);
  return out;
}

Progress ProgressOf(const GameData& data) {
  Progress progress;
  // Stars and unlocked levels are sums over all restaurants, with no check of whether a restaurant
  // or level is unlocked.
  for (const Resturant& restaurant : data.restorent) {
    progress.unlockedLevels += restaurant.unlockLevels;
    for (const Eprisode& level : restaurant.eprisode) progress.stars += level.eprisodeStars;
  }
  const Stats& stats = data.playerData.stats;
  progress.totalCoins = stats.TotalCoins;
  progress.currentCoins = stats.currentCoins;
  progress.xp = stats.xP;
  return progress;
}
