#pragma once
// The saved game: one tree of plain records rooted at GameData. The same tree is the level design (what
// each level asks for) and the player's progress (what the player has reached).
//
// Each record lists its fields, in stored order, in `Fields`; the JSON document is written and read
// from that list (engine/json_record.h), so a key is always the field's name. Missing keys read as the
// field's default; unknown keys are ignored.
//
// Indices: restaurants and levels count from 1 in the session state (GameManager) and are stored from
// index 0. Upgrade levels count from 1 (0 = not owned); per-upgrade-level arrays are indexed by
// CurrentLevel - 1.
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/record_fields.h"
#include "game/data/OrderList.h"

// The extra mission of a level; stored as its integer value.
enum class LevelExtaraMission : int {
  none = 0,
  noCustomerUnhappy = 1,
  noItemBurn = 2,
  noItemTrash = 3,
  noCustomerAngery = 4,
  serveAllCustomer = 5,
  specialCusomerServe = 6,
};

// Price of one upgrade step. Either currency may be 0.
struct BuyPrice {
  int coins = 0;
  int daimonds = 0;  // gems

  template <class V>
  void Fields(V& v) {
    v("coins", coins);
    v("daimonds", daimonds);
  }
  bool operator==(const BuyPrice&) const = default;
};

// An upgradable kitchen appliance. itemName matches the station names of the level scenes.
struct Appliances {
  std::string itemName;
  int CurrentLevel = 0;  // 0 not owned, 1 first owned level
  int MaxLevel = 0;
  int unlockOnLevel = 0;
  std::vector<int> cookingSpeed;   // seconds, per upgrade level
  std::vector<BuyPrice> buyPrice;  // index CurrentLevel: the step from CurrentLevel to CurrentLevel + 1

  template <class V>
  void Fields(V& v) {
    v("itemName", itemName);
    v("CurrentLevel", CurrentLevel);
    v("MaxLevel", MaxLevel);
    v("unlockOnLevel", unlockOnLevel);
    v("cookingSpeed", cookingSpeed);
    v("buyPrice", buyPrice);
  }
  bool operator==(const Appliances&) const = default;
};

// An ingredient or dish; also the price list of orders.
struct FoodItems {
  std::string itemName;  // the word Order names are built from
  int CurrentLevel = 0;
  int MaxLevel = 0;
  bool isUpdateAble = false;
  int unlockOnLevel = 0;
  bool isCookable = false;
  std::vector<int> salePrice;  // per upgrade level when isUpdateAble, else the first element
  std::vector<BuyPrice> buyPrice;

  template <class V>
  void Fields(V& v) {
    v("itemName", itemName);
    v("CurrentLevel", CurrentLevel);
    v("MaxLevel", MaxLevel);
    v("isUpdateAble", isUpdateAble);
    v("unlockOnLevel", unlockOnLevel);
    v("isCookable", isCookable);
    v("salePrice", salePrice);
    v("buyPrice", buyPrice);
  }
  bool operator==(const FoodItems&) const = default;
};

// A restaurant's appliances and food items with their upgrade state.
struct Restorentshop {
  std::vector<Appliances> appliances;
  std::vector<FoodItems> foodItems;

  template <class V>
  void Fields(V& v) {
    v("appliances", appliances);
    v("foodItems", foodItems);
  }
  bool operator==(const Restorentshop&) const = default;
};

// One customer of a level: 1 to 3 dishes.
struct Custmer {
  int time = 0;  // arrival time in the level design; not read by the arrival schedule
  OrderList orders;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("orders", orders, engine::IntRange{0, kOrderCount - 1});
  }
  bool operator==(const Custmer&) const = default;
};
// Plain numbers without padding: a level's customer list copies as one block, and two lists are equal
// exactly when their bytes are, so they compare as one block too (the store compares its whole tree on
// every reload).
static_assert(std::has_unique_object_representations_v<Custmer>);
inline bool operator==(const std::vector<Custmer>& a, const std::vector<Custmer>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Custmer)) == 0);
}

// The upgrade a level asks for before it starts.
struct UpdateRequiredOnLevel {
  bool isRequired = false;
  std::string name;  // itemName of the appliance or food item
  bool isFoodItem = false;
  int level = 0;  // upgrade level required

  template <class V>
  void Fields(V& v) {
    v("isRequired", isRequired);
    v("name", name);
    v("isFoodItem", isFoodItem);
    v("level", level);
  }
  bool operator==(const UpdateRequiredOnLevel&) const = default;
};

// One level: its design (customers, target, time, mission) and the player's result on it.
struct Eprisode {
  std::string name;
  std::string objectiveDiscription;
  std::vector<Custmer> custmer;  // arrival order; its length is the number of customers to serve
  int targetCoins = 0;
  float eprisodeTime = 0;       // seconds
  int eprisodeStars = 0;        // best stars, 0..3, only ever raised
  int eprisodeEarnedCoins = 0;  // coins of the last finished attempt
  bool isUnlocked = false;
  bool isNewItemUnlocked = false;
  bool isTutorialCompleted = false;
  int HurryCustomerCount = 0;
  LevelExtaraMission levelExtraMission = LevelExtaraMission::none;
  UpdateRequiredOnLevel updateRequiredOnLevel;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("objectiveDiscription", objectiveDiscription);
    v("custmer", custmer);
    v("targetCoins", targetCoins);
    v("eprisodeTime", eprisodeTime);
    v("eprisodeStars", eprisodeStars);
    v("eprisodeEarnedCoins", eprisodeEarnedCoins);
    v("isUnlocked", isUnlocked);
    v("isNewItemUnlocked", isNewItemUnlocked);
    v("isTutorialCompleted", isTutorialCompleted);
    v("HurryCustomerCount", HurryCustomerCount);
    v("levelExtraMission", levelExtraMission, engine::IntRange{0, 6});
    v("updateRequiredOnLevel", updateRequiredOnLevel);
  }
  bool operator==(const Eprisode&) const = default;
};

// One restaurant of the map.
struct Resturant {
  Restorentshop shop;
  std::vector<Eprisode> eprisode;  // the levels in order
  bool isUnlocked = false;
  std::string name;
  std::string discription;
  std::string unlockAt;   // text of the unlock condition
  int unlockOnStars = 0;  // total stars needed to unlock
  int unlockLevels = 0;   // levels opened so far (1 = only the first)

  template <class V>
  void Fields(V& v) {
    v("shop", shop);
    v("eprisode", eprisode);
    v("isUnlocked", isUnlocked);
    v("name", name);
    v("discription", discription);
    v("unlockAt", unlockAt);
    v("unlockOnStars", unlockOnStars);
    v("unlockLevels", unlockLevels);
  }
  bool operator==(const Resturant&) const = default;
};

// Count owned of each booster.
struct Bosters {
  int noBurn = 0;
  int speedUp = 0;  // waiter speed
  int instantCook = 0;
  int noAngery = 0;
  int doubleCoins = 0;

  template <class V>
  void Fields(V& v) {
    v("noBurn", noBurn);
    v("speedUp", speedUp);
    v("instantCook", instantCook);
    v("noAngery", noAngery);
    v("doubleCoins", doubleCoins);
  }
  bool operator==(const Bosters&) const = default;
};

// Currencies and all-time counters.
struct Stats {
  int suppliesUse = 0;
  int xP = 0;
  int currentCoins = 0;
  int currentJems = 0;
  int currentSupplies = 0;
  int burnItems = 0;
  int orderDlivers = 0;
  int custmersServed = 0;
  int angryCustmers = 0;
  int HappyCustmers = 0;
  int TotalJems = 0;
  int TotalCoins = 0;
  int totalStars = 0;
  int itemsInBin = 0;
  int levelFailed = 0;
  int levelStart = 0;
  int spinWheelCount = 0;
  int UpdateCount = 0;

  template <class V>
  void Fields(V& v) {
    v("suppliesUse", suppliesUse);
    v("xP", xP);
    v("currentCoins", currentCoins);
    v("currentJems", currentJems);
    v("currentSupplies", currentSupplies);
    v("burnItems", burnItems);
    v("orderDlivers", orderDlivers);
    v("custmersServed", custmersServed);
    v("angryCustmers", angryCustmers);
    v("HappyCustmers", HappyCustmers);
    v("TotalJems", TotalJems);
    v("TotalCoins", TotalCoins);
    v("totalStars", totalStars);
    v("itemsInBin", itemsInBin);
    v("levelFailed", levelFailed);
    v("levelStart", levelStart);
    v("spinWheelCount", spinWheelCount);
    v("UpdateCount", UpdateCount);
  }
  bool operator==(const Stats&) const = default;
};

// One stage of an achievement.
struct Stage_targets {
  int target = 0;  // counter value that completes the stage
  int reward = 0;  // paid on collection

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("reward", reward);
  }
  bool operator==(const Stage_targets&) const = default;
};

struct Achievement {
  std::string name;
  std::string id;
  int stage = 0;           // stage being worked on, from 0
  int collect_achive = 0;  // 1 once the last stage's reward is collected
  int no_collection = 0;   // 1 while the current stage's reward waits to be collected
  std::vector<Stage_targets> stage_targets;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("id", id);
    v("stage", stage);
    v("collect_achive", collect_achive);
    v("no_collection", no_collection);
    v("stage_targets", stage_targets);
  }
  bool operator==(const Achievement&) const = default;
};

// Player-wide inventory, statistics and achievements.
struct PlayerData {
  Bosters bosters;
  Stats stats;
  std::vector<Achievement> achievements;  // fixed order: the index carries meaning

  template <class V>
  void Fields(V& v) {
    v("bosters", bosters);
    v("stats", stats);
    v("achievements", achievements);
  }
  bool operator==(const PlayerData&) const = default;
};

// The document root: "GameData.json" in the persistent-data folder, and the shipped asset "GameData".
struct GameData {
  std::vector<Resturant> restorent;  // map order
  PlayerData playerData;

  template <class V>
  void Fields(V& v) {
    v("restorent", restorent);
    v("playerData", playerData);
  }
  bool operator==(const GameData&) const = default;
};
