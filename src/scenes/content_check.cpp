/*
 * Checks the game data against the kitchen, dining and tutorial files and returns the
 * contradictions as readable lines. CheckShippedContent loads the data and hands it to
 * CheckContent, which runs one Checker over each restaurant: first its records and levels, then,
 * if the kitchen file can be read, everything that depends on the layout. SetUp works out which
 * places of an appliance are usable on a level, and both the tutorial check and ProducibleIds
 * build on it. Problems found once go straight into the result, while those that can recur from
 * level to level are collected by text and added at the end.
 */
#include "scenes/content_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/application.h"
#include "engine/json_record.h"
#include "game/customers/OrderId.h"
#include "game/kitchen/ApplianceLayout.h"
#include "game/tutorial/TutorialScriptsDocument.h"
#include "game/upgrades/CheckUpdate.h"
#include "scenes/dining_layout.h"
#include "scenes/kitchen_builder.h"
#include "scenes/layout_keys.h"
#include "scenes/level_scene.h"

namespace {

bool IsTwoSlot(const std::string& name) {
  return name == "stove" || name == "pancakemaker" || name == "grill";
}
// Two-slot appliances open no slot above this level.
constexpr int kTwoSlotMaxLevel = 4;
// Upgrade pictures the kitchen builder makes when a layout names none.
constexpr int kDefaultLevelPictures = 4;

// The name the appliance's upgrade component goes by in the level: its first source's, else its first
// station's, else the appliance's own.
std::string UpgradeName(const KitchenApplianceLayout& a) {
  if (!a.sources.empty()) return a.sources.front().name;
  if (!a.stations.empty()) return a.stations.front().name;
  return a.name;
}

// The places of one appliance as the level sets them up.
struct ApplianceState {
  bool available = true;
  std::vector<bool> stationOpen, spotOpen;
  std::string foodSuffix;     // "" or "<name>L<level>" for upgradable food on a one-place appliance
  std::string stationSuffix;  // what such a board adds: the food suffix, "cooked" for cookable food
};

// Derives the state of one appliance from the shop records and the level number. An appliance
// without an upgrade type is available with each place open; one whose matching records are all
// still locked, or that has none, is unavailable.
ApplianceState SetUp(const KitchenApplianceLayout& a, const Restorentshop& shop, int level) {
  ApplianceState s;
  s.stationOpen.assign(a.stations.size(), true);
  s.spotOpen.assign(a.storage.size() + a.emptySpaces.size(), true);
  if (!a.upgrade) return s;
  const std::string name = UpgradeName(a);
  const bool twoSlot = IsTwoSlot(a.name), storageGroup = a.name == "storage", spaceGroup = a.name == "emptyspace";
  // Slots start closed and are opened further down by the owned level, so level 0 leaves them
  // shut.
  if (twoSlot) std::fill(s.stationOpen.begin(), s.stationOpen.end(), false);
  if (storageGroup || spaceGroup) std::fill(s.spotOpen.begin(), s.spotOpen.end(), false);

  // The last matching record that is unlocked on this level decides, as the records are applied in turn.
  std::optional<int> owned;
  bool foodUpdatable = false, foodCookable = false;
  if (*a.upgrade == ItemType::Food) {
    for (const auto& f : shop.foodItems)
      if (f.itemName == name && level >= f.unlockOnLevel)
        owned = f.CurrentLevel, foodUpdatable = f.isUpdateAble, foodCookable = f.isCookable;
  } else {
    // A storage record must equal the name, while for other appliances it is enough that the
    // record's name contains it: a record "double stove" would match "stove".
    for (const auto& r : shop.appliances) {
      const bool match =
          *a.upgrade == ItemType::Storage ? r.itemName == name : r.itemName.find(name) != std::string::npos;
      if (match && level >= r.unlockOnLevel) owned = r.CurrentLevel;
    }
  }
  // The optional keeps two cases apart: no unlocked record makes the appliance unavailable,
  // whereas an unlocked record at level 0 leaves it available.
  if (!owned) {
    s.available = false;
    return s;
  }
  const int L = *owned;
  // For "bread" at level 2 the food suffix is "breadL2", and the station suffix "breadL2cooked"
  // when the food is cookable. An appliance with several places gets neither and keeps the ids of
  // its layout.
  if (foodUpdatable && a.stations.size() + a.sources.size() == 1) {
    s.foodSuffix = name + "L" + std::to_string(L);
    s.stationSuffix = s.foodSuffix + (foodCookable ? "cooked" : "");
  }
  if (L < 1) return s;
  // Level 1 opens the first slot and levels 2 to 4 open both; above that both are closed.
  if (IsTwoSlot(name)) {
    for (size_t i = 0; i < s.stationOpen.size() && i < 2; ++i)
      s.stationOpen[i] = L <= kTwoSlotMaxLevel && static_cast<int>(i) < L;
  } else if (name == "storage") {
    for (size_t i = 0; i < s.spotOpen.size() && i < 4; ++i) s.spotOpen[i] = static_cast<int>(i) < L;
  } else if (name == "emptyspace") {
    for (size_t i = 0; i < s.spotOpen.size() && i < 2; ++i) s.spotOpen[i] = static_cast<int>(i) < std::min(L, 2);
  }
  return s;
}

// Folds runs of consecutive levels into ranges: {1, 2, 3, 7} becomes "1-3, 7". The input has to be
// ascending and free of duplicates, otherwise a run is broken up.
std::string LevelList(const std::vector<int>& levels) {
  std::string out;
  for (size_t i = 0; i < levels.size();) {
    size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(levels[i]);
    if (j > i) out += "-" + std::to_string(levels[j]);
    // In that example j stops at index 2, "1-3" is written, and the next round starts at index 3
    // with the 7.
    i = j + 1;
  }
  return out;
}

// Collects the problems of a single run in its members, so a second Run on the same object would
// repeat them. It holds the sources and their data by reference, and both have to outlive it.
class Checker {
 public:
  explicit Checker(const ContentSources& sources) : src_(sources), data_(sources.data) {}

  std::vector<std::string> Run() {
    if (data_.restorent.empty()) Problem("the game data has no restaurant");
    // Filled across all restaurants before it is evaluated, so a dish is reported only when no
    // level anywhere orders it.
    std::set<int> served;
    for (size_t r = 0; r < data_.restorent.size(); ++r) {
      const Resturant& restaurant = data_.restorent[r];
      for (const auto& e : restaurant.eprisode)
        for (const auto& c : e.custmer)
          for (Order o : c.orders) served.insert(static_cast<int>(o));
      // These two checks need only the game data. They come before the kitchen is loaded so that a
      // missing or unreadable kitchen file, which skips to the next restaurant, does not hide
      // their findings.
      CheckRecords(static_cast<int>(r) + 1, restaurant);
      CheckLevels(static_cast<int>(r) + 1, restaurant);
      // A reader that was not set is treated like a file that does not exist.
      const auto text = src_.kitchenText ? src_.kitchenText(static_cast<int>(r) + 1) : std::nullopt;
      const std::string name = "kitchens/restaurant" + std::to_string(r + 1);
      if (!text) {
        Problem(name + ": missing; " + Where(static_cast<int>(r) + 1) + " has levels but no kitchen");
        continue;
      }
      // A misspelt key reads as absent: named alone, before the faults it would cause further down.
      const auto unknown = UnknownKitchenKeys(*text, name);
      if (!unknown.empty()) {
        problems_.insert(problems_.end(), unknown.begin(), unknown.end());
        continue;
      }
      const KitchenLayoutResult loaded = ParseKitchenLayout(*text, name);
      if (!loaded.layout) {
        Problem(loaded.error);
        continue;
      }
      CheckKitchen(static_cast<int>(r) + 1, restaurant, *loaded.layout);
    }
    for (int o = 0; o < kOrderCount; ++o)
      if (!served.contains(o))
        Problem("dish " + std::string(OrderName(static_cast<Order>(o))) + " is ordered on no level");
    // The map is ordered by text, so these lines follow the direct problems alphabetically and not
    // in the order they were found.
    for (const auto& [text, levels] : grouped_)
      Problem(text + " on level" + (levels.size() > 1 ? "s " : " ") + LevelList(levels));
    return problems_;
  }

 private:
  void Problem(const std::string& text) { problems_.push_back(text); }
  // A problem that may repeat from level to level: reported once with the levels it concerns.
  void LevelProblem(const std::string& text, int level) {
    // Comparing with the last level is enough to drop repeats because callers go through the
    // levels in ascending order. LevelList depends on the same order.
    auto& levels = grouped_[text];
    if (levels.empty() || levels.back() != level) levels.push_back(level);
  }

  static std::string Where(int r) { return "restaurant " + std::to_string(r); }

  void CheckRecords(int r, const Resturant& restaurant) {
    const std::string where = Where(r);
    for (const auto& a : restaurant.shop.appliances) {
      const std::string at = where + " appliance \"" + a.itemName + "\"";
      if (a.MaxLevel < 1) Problem(at + ": MaxLevel must be at least 1");
      if (a.CurrentLevel < 0 || a.CurrentLevel > a.MaxLevel)
        Problem(at + ": CurrentLevel is outside 0.." + std::to_string(a.MaxLevel));
      // Too few prices are a problem, surplus ones are not; the same holds for the cooking times
      // and the sale prices.
      if (static_cast<int>(a.buyPrice.size()) < a.MaxLevel)
        Problem(at + ": " + std::to_string(a.buyPrice.size()) + " prices for " + std::to_string(a.MaxLevel) +
                " levels");
      if (static_cast<int>(a.cookingSpeed.size()) < a.MaxLevel)
        Problem(at + ": " + std::to_string(a.cookingSpeed.size()) + " times for " + std::to_string(a.MaxLevel) +
                " levels");
      if (IsTwoSlot(a.itemName) && a.MaxLevel > kTwoSlotMaxLevel)
        Problem(at + ": two-slot appliances open no slot above level " + std::to_string(kTwoSlotMaxLevel));
    }
    for (const auto& f : restaurant.shop.foodItems) {
      const std::string at = where + " food \"" + f.itemName + "\"";
      if (f.MaxLevel < 1) Problem(at + ": MaxLevel must be at least 1");
      if (f.CurrentLevel < 0 || f.CurrentLevel > f.MaxLevel)
        Problem(at + ": CurrentLevel is outside 0.." + std::to_string(f.MaxLevel));
      if (static_cast<int>(f.buyPrice.size()) < f.MaxLevel)
        Problem(at + ": " + std::to_string(f.buyPrice.size()) + " prices for " + std::to_string(f.MaxLevel) +
                " levels");
      // Food that cannot be upgraded needs one sale price, upgradable food one per level: three
      // for a MaxLevel of 3. Raising the value to at least 1 before the cast also keeps a negative
      // MaxLevel from turning into a huge unsigned number.
      const size_t sales = f.isUpdateAble ? static_cast<size_t>(std::max(1, f.MaxLevel)) : 1u;
      if (f.salePrice.size() < sales)
        Problem(at + ": " + std::to_string(f.salePrice.size()) + " sale prices for " + std::to_string(sales) +
                " levels");
      for (int p : f.salePrice)
        if (p <= 0) Problem(at + ": a sale price of " + std::to_string(p));
    }
  }

  // Goes through the levels twice: first each level by itself with its required upgrade, then the
  // target coins, which depend on the upgrades required by earlier levels.
  void CheckLevels(int r, const Resturant& restaurant) {
    const std::string where = Where(r);
    if (restaurant.eprisode.empty()) Problem(where + " has no level");
    for (size_t i = 0; i < restaurant.eprisode.size(); ++i) {
      const Eprisode& e = restaurant.eprisode[i];
      const int level = static_cast<int>(i) + 1;
      if (e.custmer.empty()) LevelProblem(where + ": no customer", level);
      if (e.eprisodeTime < 1) LevelProblem(where + ": no level time", level);
      if (e.targetCoins < 1) LevelProblem(where + ": no target coins", level);
      for (const auto& c : e.custmer)
        if (c.orders.empty()) LevelProblem(where + ": a customer orders 1 to 3 dishes", level);  // 3 at most fit
      const UpdateRequiredOnLevel& u = e.updateRequiredOnLevel;
      if (!u.isRequired) continue;
      const std::string what = where + ": required upgrade \"" + u.name + "\" level " + std::to_string(u.level);
      // -1 stands for "no record found" and so stays distinct from a record whose MaxLevel is 0.
      int maxLevel = -1, priceCount = 0;
      if (u.isFoodItem) {
        for (const auto& f : restaurant.shop.foodItems)
          if (f.itemName == u.name) maxLevel = f.MaxLevel, priceCount = static_cast<int>(f.buyPrice.size());
      } else {
        for (const auto& a : restaurant.shop.appliances)
          if (a.itemName == u.name) maxLevel = a.MaxLevel, priceCount = static_cast<int>(a.buyPrice.size());
      }
      // The chain reports only the first fault of an upgrade, and the price test is reached only
      // by a level within range: level 3 of 4 with two prices ends up as "has no price".
      if (maxLevel < 0)
        LevelProblem(what + " names no " + std::string(u.isFoodItem ? "food item" : "appliance") + " of the shop",
                     level);
      else if (u.level < 1 || u.level > maxLevel)
        LevelProblem(what + " is outside its levels 1.." + std::to_string(maxLevel), level);
      else if (u.level > priceCount)
        LevelProblem(what + " has no price", level);
    }
    // Targets must be within reach at the shipped levels and the levels required so far.
    Restorentshop shop = restaurant.shop;
    // The shop copy is carried from level to level, so food required on level 3 still counts as
    // upgraded on level 10. std::max keeps a later, lower requirement from taking a level back,
    // and std::min caps the level at what the record allows. Required appliances leave the copy
    // unchanged.
    for (size_t i = 0; i < restaurant.eprisode.size(); ++i) {
      const Eprisode& e = restaurant.eprisode[i];
      const UpdateRequiredOnLevel& u = e.updateRequiredOnLevel;
      if (u.isRequired && u.isFoodItem)
        for (auto& f : shop.foodItems)
          if (f.itemName == u.name) f.CurrentLevel = std::max(f.CurrentLevel, std::min(u.level, f.MaxLevel));
      // Adds up the price of each dish as if every customer were served in full. Dishes of 10, 15
      // and 20 coins make 45, so a target of 50 is reported.
      int coins = 0;
      for (const auto& c : e.custmer)
        for (Order o : c.orders) coins += BuildOrderId(OrderName(o), shop).price;
      // Levels with the serve-all mission are exempt from this comparison.
      if (e.levelExtraMission != LevelExtaraMission::serveAllCustomer && e.targetCoins > coins)
        LevelProblem(Where(r) + ": the target is above what the customers pay", static_cast<int>(i) + 1);
    }
  }

  // Runs the checks that need a parsed layout. A wrong restaurant number or an empty seat list is
  // reported without stopping the remaining checks.
  void CheckKitchen(int r, const Resturant& restaurant, const KitchenLayout& layout) {
    const std::string where = Where(r);
    if (layout.restaurant != r)
      Problem("kitchens/restaurant" + std::to_string(r) + " describes restaurant " + std::to_string(layout.restaurant));
    if (layout.seats.empty()) Problem(where + ": the kitchen has no seat");
    CheckDining(r, layout);
    CheckTutorials(r, restaurant, layout);
    CheckUpgradePictures(r, restaurant, layout);

    // Which food levels each dish can meet: every upgradable food of the dish over the levels it can
    // reach, the other records as shipped.
    for (size_t i = 0; i < restaurant.eprisode.size(); ++i) {
      const int level = static_cast<int>(i) + 1;
      // A set, so that a dish ordered by several customers of the level is checked once.
      std::set<Order> dishes;
      for (const auto& c : restaurant.eprisode[i].custmer) dishes.insert(c.orders.begin(), c.orders.end());
      for (Order o : dishes) CheckDish(r, restaurant.shop, layout, level, o);
      const UpdateRequiredOnLevel& u = restaurant.eprisode[i].updateRequiredOnLevel;
      if (u.isRequired && !OfferedInKitchen(layout, u))
        LevelProblem(where + ": required upgrade \"" + u.name + "\" is offered by no item of the kitchen", level);
    }
  }

  // An item offers the upgrade when it is marked as updatable, is food exactly when the
  // requirement is, and its upgrade name occurs in the required name.
  static bool OfferedInKitchen(const KitchenLayout& layout, const UpdateRequiredOnLevel& u) {
    for (const auto& a : layout.appliances) {
      if (a.upgrade && a.isUpdateAble && (*a.upgrade == ItemType::Food) == u.isFoodItem &&
          u.name.find(UpgradeName(a)) != std::string::npos)
        return true;
      // A machine's product food is upgraded through what the machine hands out.
      if (u.isFoodItem && a.upgrade == ItemType::Applinces)
        for (const auto& s : a.sources)
          if (s.ItemId == u.name) return true;
    }
    return false;
  }

  // Collects the dish's upgradable foods first, then tries each combination of their levels and
  // asks whether the resulting order id can be made and has a picture.
  void CheckDish(int r, const Restorentshop& shipped, const KitchenLayout& layout, int level, Order order) {
    const std::string name(OrderName(order));
    // Holds indices rather than iterators because the foods are looked up in `shipped` but changed
    // in a copy of it; an index names the same record in both.
    std::vector<size_t> updatable;
    for (const auto& piece : OrderFoodNames(order)) {
      auto it = std::find_if(shipped.foodItems.begin(), shipped.foodItems.end(),
                             [&](const FoodItems& f) { return f.itemName == piece; });
      // Without this record the dish's id and food levels have no basis, so the check of the dish
      // ends here. A food that merely unlocks too late is reported below and the check goes on.
      if (it == shipped.foodItems.end()) {
        LevelProblem(Where(r) + ": " + name + " needs \"" + piece + "\", which the shop does not sell", level);
        return;
      }
      if (level < it->unlockOnLevel)
        LevelProblem(Where(r) + ": " + name + " is ordered before \"" + piece + "\" unlocks on level " +
                         std::to_string(it->unlockOnLevel),
                     level);
      const size_t index = static_cast<size_t>(it - shipped.foodItems.begin());
      // A dish may contain the same food twice. Listed twice, it would be varied by two nested
      // loops that overwrite each other's level.
      if (it->isUpdateAble && std::find(updatable.begin(), updatable.end(), index) == updatable.end())
        updatable.push_back(index);
    }
    // Every combination of the dish's food levels, from the shipped level to the highest.
    Restorentshop shop = shipped;
    // Call k sets the level of the k-th upgradable food and leaves the rest to call k + 1; once
    // each has a level, that combination is checked. Two foods shipped at level 1 with highest
    // levels 3 and 2 give 3 * 2 = 6 combinations, and a dish without upgradable food gives one.
    // The lambda is a std::function so that it can call itself.
    std::function<void(size_t, const std::string&)> walk = [&](size_t k, const std::string& levels) {
      if (k == updatable.size()) {
        const std::string id = BuildOrderId(name, shop).id;
        // The key holds everything that varies between calls: "1/5/2/1" is restaurant 1 on level 5
        // with its two foods at levels 2 and 1. Appliance levels can be left out because they stay
        // as shipped within a restaurant. Dishes that meet the same levels share one entry, which
        // saves working the kitchen out again.
        std::string key = std::to_string(r) + "/" + std::to_string(level);
        for (const auto& f : shop.foodItems) key += "/" + std::to_string(f.CurrentLevel);
        auto cached = kitchens_.find(key);
        if (cached == kitchens_.end())
          cached =
              kitchens_.emplace(key, std::pair{ProducibleIds(layout, shop, level), CarriableIds(layout, &shop)}).first;
        const auto& [made, pictures] = cached->second;
        const std::string at = Where(r) + ": " + name + " (" + id + ")" + levels;
        // binary_search requires ascending ids. ProducibleIds copies them out of a std::set;
        // CarriableIds has to return them sorted too.
        if (!std::binary_search(made.begin(), made.end(), id))
          LevelProblem(at + " cannot be made in the kitchen", level);
        if (!std::binary_search(pictures.begin(), pictures.end(), id)) LevelProblem(at + " has no picture", level);
        return;
      }
      FoodItems& food = shop.foodItems[updatable[k]];
      const int from = shipped.foodItems[updatable[k]].CurrentLevel;
      // Food shipped at level 0 starts at 1, so with a MaxLevel of 2 it is tried at levels 1 and
      // 2. If MaxLevel is below the start the loop does nothing, but CheckRecords has already
      // reported such a record.
      for (int l = std::max(1, from); l <= food.MaxLevel; ++l) {
        food.CurrentLevel = l;
        const std::string raised = food.itemName + " at level " + std::to_string(l);
        // Only levels that differ from the shipped one enter the message, as in " with bread at
        // level 2 and bacon at level 3".
        walk(k + 1, l == from ? levels : levels + (levels.empty() ? " with " : " and ") + raised);
      }
      food.CurrentLevel = from;
    };
    walk(0, "");
  }

  void CheckUpgradePictures(int r, const Resturant& restaurant, const KitchenLayout& layout) {
    for (const auto& a : layout.appliances) {
      if (!a.upgrade) continue;
      const std::string name = UpgradeName(a);
      // Uses the matching rules of SetUp but ignores unlockOnLevel, because pictures are needed
      // for a record whenever it unlocks. With several matches the highest MaxLevel counts.
      int maxLevel = 0;
      // Kept apart from maxLevel, since a record that matches may itself have a MaxLevel of 0.
      bool matched = false;
      if (*a.upgrade == ItemType::Food) {
        for (const auto& f : restaurant.shop.foodItems)
          if (f.itemName == name) maxLevel = std::max(maxLevel, f.MaxLevel), matched = true;
      } else {
        for (const auto& rec : restaurant.shop.appliances)
          if (*a.upgrade == ItemType::Storage ? rec.itemName == name : rec.itemName.find(name) != std::string::npos)
            maxLevel = std::max(maxLevel, rec.MaxLevel), matched = true;
      }
      const std::string at = Where(r) + " kitchen appliance \"" + a.id + "\"";
      if (!matched) {
        Problem(at + ": no shop record matches \"" + name + "\", so it is never available");
        continue;
      }
      if (a.levelLayout) CheckArrangement(restaurant, a, at);
      const int pictures = a.levelPictures.empty() ? kDefaultLevelPictures : static_cast<int>(a.levelPictures.size());
      if (pictures < maxLevel)
        Problem(at + ": " + std::to_string(pictures) + " pictures for " + std::to_string(maxLevel) + " levels");
      const size_t spots = a.storage.size() + a.emptySpaces.size();
      // For these two groups the level number is also the number of places asked for: a MaxLevel
      // of 4 with three spots is reported.
      if ((name == "storage" || name == "emptyspace") && static_cast<int>(spots) < maxLevel)
        Problem(at + ": level " + std::to_string(maxLevel) + " opens more places than its " + std::to_string(spots));
    }
  }

  // Every level that brings a new item has a script; each step names a source or station that the
  // kitchen has on that level (a step whose target is missing waits for ever), and it serves no more
  // dishes than the level's first customer orders.
  void CheckTutorials(int r, const Resturant& restaurant, const KitchenLayout& layout) {
    const std::string name = TutorialScriptsAsset(r);
    const auto text = src_.tutorialText ? src_.tutorialText(r) : std::nullopt;
    if (!text) {
      Problem(name + ": missing; the levels that bring a new item have no tutorial");
      return;
    }
    const TutorialScriptsResult loaded = ParseTutorialScripts(*text, name);
    if (!loaded.scripts) {
      Problem(loaded.error);
      return;
    }
    if (loaded.scripts->restaurant != r)
      Problem(name + " describes restaurant " + std::to_string(loaded.scripts->restaurant));
    for (size_t i = 0; i < loaded.scripts->levels.size(); ++i) {
      const int level = static_cast<int>(i) + 1;
      const Tutorial& script = loaded.scripts->levels[i];
      // The script file may list more levels than the restaurant has, hence the bounds test before
      // the access. Such a surplus level counts as bringing no new item, so steps in it are
      // reported.
      const bool newItem = i < restaurant.eprisode.size() && restaurant.eprisode[i].isNewItemUnlocked;
      const std::string at = name + " level " + std::to_string(level);
      if (newItem && script.tutorialsteps.empty()) Problem(at + ": brings a new item but has no tutorial");
      if (!newItem && !script.tutorialsteps.empty()) Problem(at + ": has a tutorial but brings no new item");
      // Each customer step serves the level's first customer one dish: a step past that customer's last
      // dish waits for ever.
      int served = 0;
      // The comparison adds 1 for each customer step, over all groups of the script.
      for (const Tutorialsteps& group : script.tutorialsteps)
        for (int k = 0; k < group.stepsCount; ++k)
          served += group.steps[static_cast<size_t>(k)].stepType == StepType::Custmer;
      // Without a first customer the limit is 0, and a single customer step is already too many.
      const size_t ordered = i < restaurant.eprisode.size() && !restaurant.eprisode[i].custmer.empty()
                                 ? restaurant.eprisode[i].custmer.front().orders.size()
                                 : 0;
      if (static_cast<size_t>(served) > ordered)
        Problem(at + ": the script serves " + std::to_string(served) + " dishes, the level's first customer orders " +
                std::to_string(ordered));
      for (const Tutorialsteps& group : script.tutorialsteps)
        for (int k = 0; k < group.stepsCount; ++k) {
          const Steps& step = group.steps[static_cast<size_t>(k)];
          // Only these two kinds of step are compared with the kitchen's places; the others are
          // passed over.
          if (step.stepType != StepType::MainFood && step.stepType != StepType::prossesingOrStorage) continue;
          // The kitchen is judged with the shop as shipped, so a station that opens only after a
          // purchase counts as missing. The step number in the message starts again at 1 in each
          // group.
          if (!KitchenHas(layout, restaurant.shop, level, step))
            Problem(at + ": step " + std::to_string(k + 1) + " points at \"" + step.id + "\": the kitchen has no " +
                    (step.stepType == StepType::MainFood ? "food source" : "station") + " of that name on that level");
        }
    }
  }

  // For a food source it is enough that its appliance is available; a station must also be open at
  // the owned level.
  static bool KitchenHas(const KitchenLayout& layout, const Restorentshop& shop, int level, const Steps& step) {
    for (const auto& a : layout.appliances) {
      const ApplianceState state = SetUp(a, shop, level);
      if (!state.available) continue;
      if (step.stepType == StepType::MainFood) {
        for (const auto& source : a.sources)
          if (source.name == step.id) return true;
      } else {
        for (size_t i = 0; i < a.stations.size(); ++i)
          if (state.stationOpen[i] && a.stations[i].name == step.id) return true;
      }
    }
    return false;
  }

  // The level arrangement reads a fixed entry of the shop's appliance list (the coffee machine the
  // third, the ice-cream maker the fourth, the pancake maker the second, a juicer its own): that entry
  // must be this appliance's record, with a position for each of its levels.
  void CheckArrangement(const Resturant& restaurant, const KitchenApplianceLayout& a, const std::string& at) {
    using Kind = LevelArrangementLayout::Kind;
    const LevelArrangementLayout& l = *a.levelLayout;
    // The index counts from 0, while the message below adds 1 to give the position in the list.
    const int index = l.kind == Kind::CoffeeMachine   ? CoffeMachineAdjustment::kAppliance
                      : l.kind == Kind::IceCreamMaker ? IceCreamMakerAdjustment::kAppliance
                      : l.kind == Kind::PancakeMaker  ? pancakePosAdjustment::kAppliance
                                                      : l.applianceNo;
    const auto& list = restaurant.shop.appliances;
    // The size is tested first, so an index past the end is reported and never used for access.
    if (index >= static_cast<int>(list.size()) ||
        list[static_cast<size_t>(index)].itemName.find(UpgradeName(a)) == std::string::npos) {
      Problem(at + ": its level layout reads appliance " + std::to_string(index + 1) + " of the shop, which is not \"" +
              UpgradeName(a) + "\"");
      // The number of positions would otherwise be compared with the levels of a different
      // appliance.
      return;
    }
    const int levels = list[static_cast<size_t>(index)].MaxLevel;
    if (static_cast<int>(l.positions.size()) < levels)
      Problem(at + ": " + std::to_string(l.positions.size()) + " level layout positions for " + std::to_string(levels) +
              " levels");
  }
  // Checks the dining room in the order used for the kitchen: missing file, unknown keys, parse
  // error, then content, stopping at the first stage that fails. With 6 seats the layout needs at
  // least 7 figures.
  void CheckDining(int r, const KitchenLayout& layout) {
    const auto text = src_.diningText ? src_.diningText(r) : std::nullopt;
    const std::string name = "dining/restaurant" + std::to_string(r);
    if (!text) {
      Problem(name + ": missing; the kitchen has no dining room");
      return;
    }
    const auto unknown = UnknownDiningKeys(*text, name);
    if (!unknown.empty()) {
      problems_.insert(problems_.end(), unknown.begin(), unknown.end());
      return;
    }
    const DiningLayoutResult dining = ParseDiningLayout(*text, name);
    if (!dining.layout) {
      Problem(dining.error);
      return;
    }
    // A seat is freed 2 s after its payment, a figure only 5 s after its visit: more figures than seats
    // keep one free whenever a seat is.
    if (dining.layout->figures.size() <= layout.seats.size())
      Problem(name + ": " + std::to_string(dining.layout->figures.size()) + " figures for " +
              std::to_string(layout.seats.size()) + " seats; it needs more figures than seats");
  }

  const ContentSources& src_;
  const GameData& data_;
  // In the order found; Run appends the grouped problems last.
  std::vector<std::string> problems_;
  std::map<std::string, std::vector<int>> grouped_;
  // What the kitchen makes and can draw, by restaurant, level and food levels.
  std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> kitchens_;
};

}  // namespace

// Works out each item id that can come about in the kitchen on this level. It gathers what sources
// hand out and open stations already hold, adds what direct-send sources produce, and then lets
// the stations work on the results until nothing new appears. The returned list is sorted and free
// of duplicates.
std::vector<std::string> ProducibleIds(const KitchenLayout& layout, const Restorentshop& shop, int level) {
  struct Station {
    // Points into `layout`. The id to add is stored separately because a food level can replace
    // the one the layout gives.
    const StationLayout* s;
    std::string addId;
  };
  std::set<std::string> made;
  std::vector<Station> stations;
  std::vector<std::pair<const SourceLayout*, std::string>> directSends;
  for (const auto& a : layout.appliances) {
    const ApplianceState state = SetUp(a, shop, level);
    if (!state.available) continue;
    const bool onePlace = a.stations.size() + a.sources.size() == 1;
    for (size_t i = 0; i < a.stations.size(); ++i) {
      if (!state.stationOpen[i]) continue;
      // A one-place board for cookable bread at level 2 adds "+breadL2cooked" in place of its own
      // AddId.
      const std::string addId = onePlace && !state.foodSuffix.empty() ? "+" + state.stationSuffix : a.stations[i].AddId;
      stations.push_back({&a.stations[i], addId});
      // An item a station holds from the start counts as made without any further step.
      if (!a.stations[i].CurrntItemID.empty()) made.insert(a.stations[i].CurrntItemID);
    }
    for (const auto& s : a.sources) {
      std::string id = onePlace && !state.foodSuffix.empty() ? state.foodSuffix : s.ItemId;
      // Food handed out by a machine takes its level from the food's own record, not from the
      // machine's: a product "coffee" at level 3 gets the id "coffeeL3".
      if (a.upgrade == ItemType::Applinces)
        if (const FoodItems* product = UpgradeableFoodOf(s.ItemId, shop))
          id = product->itemName + "L" + std::to_string(product->CurrentLevel);
      // Such an item does not count as made by itself, only once a station has worked on it.
      // Matching it with its stations has to wait until all appliances are read, because a station
      // may belong to a later one.
      if (s.isDirectSend)
        directSends.emplace_back(&s, id);
      else
        made.insert(id);
    }
  }
  // A direct-send source puts its item straight onto a station it feeds.
  for (const auto& [source, id] : directSends)
    for (const auto& st : stations)
      if (std::find(source->itemProcessingUnit.begin(), source->itemProcessingUnit.end(), st.s->id) !=
              source->itemProcessingUnit.end() &&
          std::find(st.s->OpprationOnId.begin(), st.s->OpprationOnId.end(), id) != st.s->OpprationOnId.end())
        made.insert(id + st.addId);
  // One pass is not enough, as the product of one station can be the input of an earlier one:
  // "egg" becomes "eggcooked", and a board that accepts this may turn it into "eggcooked+bread"
  // only in the next pass. `second` is true only for a new id, and each station accepts a fixed
  // list, so the loop ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& st : stations)
      for (const auto& accepted : st.s->OpprationOnId)
        if (made.contains(accepted) && made.insert(accepted + st.addId).second) grew = true;
  }
  return {made.begin(), made.end()};
}

std::vector<std::string> CheckContent(const ContentSources& sources) {
  return Checker(sources).Run();
}

std::vector<std::string> CheckShippedContent() {
  ContentSources sources;
  const auto text = engine::Resources::LoadText("GameData");
  std::string error;
  int warnings = 0;
  // Without readable game data there is nothing to compare the files with, so a load or parse
  // failure is returned as the only problem.
  if (!text) return {"GameData: the default game data is missing"};
  if (!engine::json::Parse(*text, sources.data, &error, &warnings)) return {"GameData: " + error};
  // The readers load a file only when the checker asks for it by restaurant number, counted from
  // 1. An absent asset comes back empty and is reported there.
  sources.kitchenText = [](int r) { return engine::Resources::LoadText("kitchens/restaurant" + std::to_string(r)); };
  sources.diningText = [](int r) { return engine::Resources::LoadText("dining/restaurant" + std::to_string(r)); };
  sources.tutorialText = [](int r) { return engine::Resources::LoadText(TutorialScriptsAsset(r)); };
  std::vector<std::string> problems = CheckContent(sources);
  // What the reader had to change (a customer's fourth dish dropped, say) is no longer in the tree checked.
  if (warnings > 0)
    problems.insert(problems.begin(),
                    "GameData: " + std::to_string(warnings) +
                        " value(s) do not read as written (a wrong type, a number out of range or a list longer than "
                        "it may be); the debug log names each");
  return problems;
}
