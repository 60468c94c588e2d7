/*
 * Generates the game's restaurants, levels and starting player from a JSON design text.
 * DesignGameData parses the text, DesignRestaurant reads each shop, difficulty curve and menu, and
 * DesignLevel draws the customers and derives the time limit and coin target from them. The small
 * readers throw DesignError at the first bad field, and DesignGameData turns that into an error
 * text. Each level has its own generator, seeded from the design's seed, the restaurant's index
 * and the level number, so the same design yields the same levels. The last two functions render
 * finished data as a document and as a table.
 */
#include "game/content/LevelDesigner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "game/customers/OrderId.h"

namespace {

using Json = nlohmann::json;

struct DesignError {
  std::string message;
};

// A knob that runs from level 1 to the last level.
struct Ramp {
  double first = 0, last = 0;
  // `eased` runs from 0 (first level) to 1 (last level): with first 4 and last 12, 0.25 gives 6. A
  // ramp may also fall.
  double At(double eased) const { return first + (last - first) * eased; }
};

// From `fromLevel` on, a customer orders at most `max` dishes, until a later step in the list
// takes over.
struct MaxOrdersStep {
  int fromLevel = 1;
  int max = 1;
};

// The difficulty settings of one restaurant. ReadCurve demands every field, so the initial values
// here are not fallbacks for a design that omits one. A restLevelEvery, hurryEvery or missionEvery
// of 0 switches that feature off.
struct Curve {
  double ease = 1;
  Ramp customers, ordersPerCustomer, secondsPerDish, secondsPerCustomer, target;
  std::vector<MaxOrdersStep> maxOrders;
  double baseSeconds = 0;
  double newDishWeight = 1;
  int restLevelEvery = 0, restLevelCustomers = 0;
  int hurryFromLevel = 0, hurryEvery = 0, hurryOrders = 3;
  int missionFromLevel = 0, missionEvery = 0;
  std::vector<int> missions;
};

// A dish can be ordered from `fromLevel` onwards and counts as new on exactly that level.
struct MenuDish {
  Order order;
  int fromLevel;
};

struct RequiredUpgrade {
  int onLevel;
  UpdateRequiredOnLevel upgrade;
};

// splitmix64: a small generator whose sequence is the same on every platform and compiler.
class DesignRandom {
 public:
  explicit DesignRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

 private:
  uint64_t state_;
};

// Returns a reference into `object`, so the parsed design must stay alive while it is used. The
// typed readers below go through this and add their own check of the value's kind.
const Json& Need(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) throw DesignError{where + ": \"" + key + "\" is missing"};
  return object.at(key);
}

double Number(const Json& object, const char* key, const std::string& where) {
  const Json& value = Need(object, key, where);
  if (!value.is_number()) throw DesignError{where + "." + key + ": expected a number"};
  return value.get<double>();
}

int Whole(const Json& object, const char* key, const std::string& where) {
  const Json& value = Need(object, key, where);
  // A number written as 3.0 is a floating-point value in the parsed JSON and is refused too.
  if (!value.is_number_integer()) throw DesignError{where + "." + key + ": expected a whole number"};
  return value.get<int>();
}

std::string Text(const Json& object, const char* key, const std::string& where) {
  const Json& value = Need(object, key, where);
  if (!value.is_string()) throw DesignError{where + "." + key + ": expected a text"};
  return value.get<std::string>();
}

Ramp ReadRamp(const Json& curve, const char* key, const std::string& where) {
  const Json& ramp = Need(curve, key, where);
  const std::string at = where + "." + key;
  return {Number(ramp, "first", at), Number(ramp, "last", at)};
}

Curve ReadCurve(const Json& j, const std::string& where) {
  Curve c;
  c.ease = Number(j, "ease", where);
  // DesignLevel raises progress to this power. On level 1 progress is 0, and an ease of 0 would
  // give 1, the last level's difficulty, while a negative one would give infinity.
  if (c.ease <= 0) throw DesignError{where + ".ease: must be above 0"};
  c.customers = ReadRamp(j, "customers", where);
  c.ordersPerCustomer = ReadRamp(j, "ordersPerCustomer", where);
  c.secondsPerDish = ReadRamp(j, "secondsPerDish", where);
  c.secondsPerCustomer = ReadRamp(j, "secondsPerCustomer", where);
  c.target = ReadRamp(j, "target", where);
  for (const Json& step : Need(j, "maxOrders", where)) {
    MaxOrdersStep s{Whole(step, "fromLevel", where + ".maxOrders"), Whole(step, "max", where + ".maxOrders")};
    // The lower bound also keeps the clamps in DesignLevel valid, since their upper limit must not
    // fall below 1.
    if (s.max < 1 || s.max > 3) throw DesignError{where + ".maxOrders: a customer orders 1 to 3 dishes"};
    c.maxOrders.push_back(s);
  }
  if (c.maxOrders.empty()) throw DesignError{where + ".maxOrders: needs at least one step"};
  c.baseSeconds = Number(j, "baseSeconds", where);
  c.newDishWeight = Number(j, "newDishWeight", where);
  c.restLevelEvery = Whole(j, "restLevelEvery", where);
  c.restLevelCustomers = Whole(j, "restLevelCustomers", where);
  c.hurryFromLevel = Whole(j, "hurryFromLevel", where);
  c.hurryEvery = Whole(j, "hurryEvery", where);
  c.hurryOrders = Whole(j, "hurryOrders", where);
  if (c.hurryOrders < 1 || c.hurryOrders > 3)
    throw DesignError{where + ".hurryOrders: a customer orders 1 to 3 dishes"};
  c.missionFromLevel = Whole(j, "missionFromLevel", where);
  c.missionEvery = Whole(j, "missionEvery", where);
  for (const Json& m : Need(j, "missions", where)) {
    // DesignLevel casts this number straight to LevelExtaraMission, so its range is checked here.
    if (!m.is_number_integer() || m.get<int>() < 0 || m.get<int>() > 6)
      throw DesignError{where + ".missions: extra missions are numbered 0 to 6"};
    c.missions.push_back(m.get<int>());
  }
  return c;
}

// Records of the shop are written in the design as the saved game stores them, except prices, which
// are [coins, gems] pairs.
std::vector<BuyPrice> ReadPrices(const Json& record, const std::string& where) {
  std::vector<BuyPrice> prices;
  for (const Json& pair : Need(record, "buyPrice", where)) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
      throw DesignError{where + ".buyPrice: expected [coins, gems] pairs"};
    prices.push_back({pair[0].get<int>(), pair[1].get<int>()});
  }
  return prices;
}

std::vector<int> ReadInts(const Json& record, const char* key, const std::string& where) {
  std::vector<int> out;
  for (const Json& v : Need(record, key, where)) {
    if (!v.is_number_integer()) throw DesignError{where + "." + key + ": expected whole numbers"};
    out.push_back(v.get<int>());
  }
  return out;
}

Restorentshop ReadShop(const Json& j, const std::string& where) {
  Restorentshop shop;
  for (const Json& a : Need(j, "appliances", where)) {
    // The count of records read so far is the index of the current one, so an error names its
    // place, as in "restaurants[0].shop.appliances[2]".
    const std::string at = where + ".appliances[" + std::to_string(shop.appliances.size()) + "]";
    Appliances record;
    record.itemName = Text(a, "itemName", at);
    record.CurrentLevel = Whole(a, "CurrentLevel", at);
    record.MaxLevel = Whole(a, "MaxLevel", at);
    record.unlockOnLevel = Whole(a, "unlockOnLevel", at);
    record.cookingSpeed = ReadInts(a, "cookingSpeed", at);
    record.buyPrice = ReadPrices(a, at);
    shop.appliances.push_back(record);
  }
  for (const Json& f : Need(j, "foodItems", where)) {
    const std::string at = where + ".foodItems[" + std::to_string(shop.foodItems.size()) + "]";
    FoodItems record;
    record.itemName = Text(f, "itemName", at);
    record.CurrentLevel = Whole(f, "CurrentLevel", at);
    record.MaxLevel = Whole(f, "MaxLevel", at);
    // A value that is not a boolean throws the JSON library's own exception, which DesignGameData
    // catches separately from DesignError.
    record.isUpdateAble = Need(f, "isUpdateAble", at).get<bool>();
    record.unlockOnLevel = Whole(f, "unlockOnLevel", at);
    record.isCookable = Need(f, "isCookable", at).get<bool>();
    record.salePrice = ReadInts(f, "salePrice", at);
    record.buyPrice = ReadPrices(f, at);
    shop.foodItems.push_back(record);
  }
  return shop;
}

// The last matching step in list order wins, so the design must list steps by rising level. With
// steps (1, 1), (5, 2) and (12, 3), level 7 allows 2 dishes. A level before every step allows 1.
int MaxOrdersAt(const Curve& c, int level) {
  int max = 1;
  for (const auto& step : c.maxOrders)
    if (level >= step.fromLevel) max = step.max;
  return max;
}

// Used for the time limit, so rounding never takes time away: 81 becomes 85 and 80 stays 80.
int RoundUpTo5(double v) {
  return static_cast<int>(std::ceil(v / 5.0)) * 5;
}
// Used for the coin target, so rounding lowers it, but not below 5: 43 becomes 40 and 3 becomes 5.
int RoundDownTo5(double v) {
  return std::max(5, static_cast<int>(std::floor(v / 5.0)) * 5);
}

// Sums the price of every dish ordered in the level, with the shop as the design describes it.
// DesignLevel takes the target as a share of this.
int CoinsOf(const Eprisode& level, const Restorentshop& shop) {
  int total = 0;
  for (const auto& customer : level.custmer)
    for (Order order : customer.orders) total += BuildOrderId(OrderName(order), shop).price;
  return total;
}

// Draws one available dish by weight, new dishes weighing newWeight and older ones 1. With two
// older dishes followed by a new one of weight 2, the sum is 4; a draw of 0.6 gives 2.4, which
// falls to 1.4, 0.4 and then -1.6, so the new dish is picked.
Order PickDish(const std::vector<MenuDish>& menu, int level, double newWeight, DesignRandom& random) {
  double sum = 0;
  for (const auto& dish : menu)
    if (dish.fromLevel <= level) sum += dish.fromLevel == level ? newWeight : 1.0;
  double pick = random.Unit() * sum;
  for (const auto& dish : menu) {
    if (dish.fromLevel > level) continue;
    pick -= dish.fromLevel == level ? newWeight : 1.0;
    if (pick < 0) return dish.order;
  }
  // Reached when no subtraction took `pick` below 0, for instance when the available dishes are
  // all new and newWeight is 0. The last available dish is then used.
  for (auto it = menu.rbegin(); it != menu.rend(); ++it)
    if (it->fromLevel <= level) return it->order;
  return menu.front().order;
}

// Builds one level in a fixed order: customer count, then each customer's dishes and arrival, then
// the time and target that depend on the dishes drawn. Every draw comes from this level's
// generator, so an added or moved draw changes the rest of this level but no other level.
Eprisode DesignLevel(const Curve& c, const std::vector<MenuDish>& menu, const std::vector<RequiredUpgrade>& upgrades,
                     const Restorentshop& shop, int level, int levels, uint64_t seed) {
  DesignRandom random(seed);
  // Level 10 of 19 has progress 9/18 = 0.5, and an ease of 2 turns that into 0.25, which leaves
  // more of the change to the late levels. A single-level design uses 0, avoiding a division by
  // zero.
  const double progress = levels > 1 ? static_cast<double>(level - 1) / (levels - 1) : 0.0;
  const double eased = std::pow(progress, c.ease);
  Eprisode e;
  e.name = "Level " + std::to_string(level);
  e.isUnlocked = level == 1;

  int customers = static_cast<int>(std::lround(c.customers.At(eased)));
  // The number is added, so a negative restLevelCustomers makes the level lighter; the next line
  // keeps at least one customer.
  if (c.restLevelEvery > 0 && level % c.restLevelEvery == 0) customers += c.restLevelCustomers;
  customers = std::max(1, customers);
  const int maxOrders = MaxOrdersAt(c, level);
  const double perCustomer = std::clamp(c.ordersPerCustomer.At(eased), 1.0, static_cast<double>(maxOrders));

  // The dishes new on this level come first, so every new dish is ordered at least once.
  std::vector<Order> fresh;
  for (const auto& dish : menu)
    if (dish.fromLevel == level) fresh.push_back(dish.order);
  e.isNewItemUnlocked = !fresh.empty();

  // With hurryFromLevel 10 and hurryEvery 5 this holds on levels 10, 15, 20 and so on. The
  // comparison with hurryFromLevel is needed because level 5 would also leave a remainder of 0.
  const bool hurry = c.hurryEvery > 0 && level >= c.hurryFromLevel && (level - c.hurryFromLevel) % c.hurryEvery == 0;
  int dishes = 0;
  double arrival = 2;
  for (int i = 0; i < customers; ++i) {
    Custmer customer;
    const int whole = static_cast<int>(perCustomer);
    // The fraction is the chance of one more dish: 2.3 gives 2 dishes, or 3 in about 30% of cases,
    // so the average follows the ramp.
    int count = whole + (random.Unit() < perCustomer - whole ? 1 : 0);
    // The first customer is the one who hurries, with half the patience; on a level that brings a new
    // dish the tutorial serves that customer, patient, with the dishes its script teaches.
    const bool hurrying = hurry && i == 0 && fresh.empty();
    count = std::clamp(count, 1, hurrying ? std::min(maxOrders, c.hurryOrders) : maxOrders);
    for (int k = 0; k < count; ++k) {
      if (k == 0 && i < static_cast<int>(fresh.size()))
        customer.orders.push_back(fresh[static_cast<size_t>(i)]);
      else
        customer.orders.push_back(PickDish(menu, level, c.newDishWeight, random));
    }
    customer.time = static_cast<int>(std::lround(arrival));
    // The gap counts half the cooking time: 2 dishes at 5 seconds and 6 seconds per customer put
    // the next arrival 11 seconds later. `arrival` itself stays unrounded, so rounding errors do
    // not add up over the level.
    arrival += c.secondsPerCustomer.At(eased) + count * c.secondsPerDish.At(eased) / 2;
    dishes += count;
    e.custmer.push_back(customer);
  }

  // Uses the dishes really drawn, each at its full time: 20 base seconds, 6 customers at 6 and 10
  // dishes at 5 make 106, rounded up to 110.
  e.eprisodeTime = static_cast<float>(
      RoundUpTo5(c.baseSeconds + customers * c.secondsPerCustomer.At(eased) + dishes * c.secondsPerDish.At(eased)));
  // Must come after the loop, because CoinsOf reads the finished orders. Orders worth 130 coins
  // and a share of 0.7 give 91, rounded down to 90.
  e.targetCoins = RoundDownTo5(CoinsOf(e, shop) * c.target.At(eased));
  e.objectiveDiscription = "Earn " + std::to_string(e.targetCoins) + " coins";
  if (hurry) e.HurryCustomerCount = 1;
  if (c.missionEvery > 0 && !c.missions.empty() && level >= c.missionFromLevel &&
      (level - c.missionFromLevel) % c.missionEvery == 0) {
    // Missions are handed out in turn and start over at the end of the list: from level 5, every 3
    // levels, with two missions, levels 5, 8 and 11 get entries 0, 1 and 0.
    const size_t k = static_cast<size_t>((level - c.missionFromLevel) / c.missionEvery) % c.missions.size();
    e.levelExtraMission = static_cast<LevelExtaraMission>(c.missions[k]);
  }
  // If several upgrades name this level, the last one in the list stands.
  for (const auto& u : upgrades)
    if (u.onLevel == level) e.updateRequiredOnLevel = u.upgrade;
  return e;
}

Resturant DesignRestaurant(const Json& j, const Json& baseCurve, int index, int levels, uint64_t seed) {
  const std::string where = "restaurants[" + std::to_string(index) + "]";
  Resturant r;
  r.name = Text(j, "name", where);
  r.discription = Text(j, "discription", where);
  r.unlockAt = Text(j, "unlockAt", where);
  r.unlockOnStars = Whole(j, "unlockOnStars", where);
  r.isUnlocked = index == 0;
  r.unlockLevels = 1;
  r.shop = ReadShop(Need(j, "shop", where), where + ".shop");

  // The shared curve is copied, then patched with the restaurant's own fields. Objects merge, so a
  // ramp can change just its "last", but an array such as maxOrders is replaced whole, and a null
  // removes the field, which ReadCurve then reports as missing.
  Json curveJson = baseCurve;
  if (j.contains("curve")) curveJson.merge_patch(j.at("curve"));
  const Curve curve = ReadCurve(curveJson, where + ".curve");

  std::vector<MenuDish> menu;
  for (const Json& m : Need(j, "menu", where)) {
    const std::string name = Text(m, "order", where + ".menu");
    const auto order = OrderFromName(name);
    if (!order) throw DesignError{where + ".menu: \"" + name + "\" is no dish"};
    menu.push_back({*order, Whole(m, "fromLevel", where + ".menu")});
  }
  // Dishes stay available once introduced, so one dish on level 1 means PickDish has a choice on
  // every level.
  if (menu.empty() || std::none_of(menu.begin(), menu.end(), [](const MenuDish& d) { return d.fromLevel <= 1; }))
    throw DesignError{where + ".menu: the first level needs a dish"};

  std::vector<RequiredUpgrade> upgrades;
  for (const Json& u : j.value("requiredUpgrades", Json::array())) {
    const std::string at = where + ".requiredUpgrades";
    RequiredUpgrade required{Whole(u, "onLevel", at), {}};
    required.upgrade.isRequired = true;
    required.upgrade.name = Text(u, "name", at);
    required.upgrade.isFoodItem = Need(u, "isFoodItem", at).get<bool>();
    required.upgrade.level = Whole(u, "level", at);
    upgrades.push_back(required);
  }

  // The restaurant goes into the upper half of the seed and the level into the lower, so each pair
  // gets a different seed; restaurant 0, level 3 mixes in 0x100000003.
  for (int level = 1; level <= levels; ++level)
    r.eprisode.push_back(DesignLevel(curve, menu, upgrades, r.shop, level, levels,
                                     seed ^ (static_cast<uint64_t>(index + 1) << 32) ^ static_cast<uint64_t>(level)));
  return r;
}

// Boosters and stats are read as whole records, while achievements are read field by field because
// their stages are written as [target, reward] pairs.
PlayerData DesignPlayer(const Json& design) {
  PlayerData player;
  const Json& start = Need(design, "player", "design");
  engine::json::Read(Need(start, "bosters", "player"), player.bosters);
  engine::json::Read(Need(start, "stats", "player"), player.stats);
  for (const Json& a : Need(design, "achievements", "design")) {
    Achievement achievement;
    achievement.name = Text(a, "name", "achievements");
    achievement.id = Text(a, "id", "achievements");
    for (const Json& stage : Need(a, "targets", "achievements")) {
      if (!stage.is_array() || stage.size() != 2)
        throw DesignError{"achievements.targets: expected [target, reward] pairs"};
      achievement.stage_targets.push_back({stage[0].get<int>(), stage[1].get<int>()});
    }
    player.achievements.push_back(achievement);
  }
  return player;
}

}  // namespace

LevelDesignResult DesignGameData(std::string_view designText) {
  // Parsing with exceptions off marks bad text as discarded, which the next line reports.
  const Json design = Json::parse(designText, nullptr, false);
  if (design.is_discarded() || !design.is_object()) return {std::nullopt, "design: not a JSON object"};
  try {
    GameData data;
    const uint64_t seed = static_cast<uint64_t>(Whole(design, "seed", "design"));
    const int levels = Whole(design, "levels", "design");
    if (levels < 1) throw DesignError{"design.levels: must be at least 1"};
    const Json& curve = Need(design, "curve", "design");
    const Json& restaurants = Need(design, "restaurants", "design");
    if (!restaurants.is_array() || restaurants.empty()) throw DesignError{"design.restaurants: needs at least one"};
    // The position in the array feeds the seed and decides which restaurant starts unlocked, so
    // reordering restaurants changes their levels.
    for (size_t i = 0; i < restaurants.size(); ++i)
      data.restorent.push_back(DesignRestaurant(restaurants[i], curve, static_cast<int>(i), levels, seed));
    data.playerData = DesignPlayer(design);
    return {std::move(data), ""};
  } catch (const DesignError& e) {
    return {std::nullopt, e.message};
  } catch (const Json::exception& e) {
    // Wrong kinds met by a bare get() end here, with the library's message in place of a path into
    // the design.
    return {std::nullopt, std::string("design: ") + e.what()};
  }
}

std::string GameDataDocument(const GameData& data) {
  // ordered_json keeps the fields in the order Dump wrote them, where the plain json type would
  // sort them by name.
  return nlohmann::ordered_json::parse(engine::json::Dump(data)).dump(1) + "\n";
}

// Returns a heading line and then one line per level, or nothing at all for an index outside the
// restaurants.
std::vector<std::string> LevelCurveTable(const GameData& data, int restaurant) {
  std::vector<std::string> lines;
  if (restaurant < 0 || restaurant >= static_cast<int>(data.restorent.size())) return lines;
  const Resturant& r = data.restorent[static_cast<size_t>(restaurant)];
  char line[160];
  std::snprintf(line, sizeof line, "%-6s %9s %6s %7s %7s %6s %7s %s", "level", "customers", "dishes", "seconds",
                "target", "coins", "mission", "upgrade");
  lines.emplace_back(line);
  for (size_t i = 0; i < r.eprisode.size(); ++i) {
    const Eprisode& e = r.eprisode[i];
    int dishes = 0;
    for (const auto& c : e.custmer) dishes += static_cast<int>(c.orders.size());
    const std::string upgrade = e.updateRequiredOnLevel.isRequired
                                    ? e.updateRequiredOnLevel.name + " " + std::to_string(e.updateRequiredOnLevel.level)
                                    : "";
    // snprintf cuts a line at 159 characters, so a long upgrade name is shortened and cannot
    // overrun the buffer.
    std::snprintf(line, sizeof line, "%-6zu %9zu %6d %7.0f %7d %6d %7d %s", i + 1, e.custmer.size(), dishes,
                  static_cast<double>(e.eprisodeTime), e.targetCoins, CoinsOf(e, r.shop),
                  static_cast<int>(e.levelExtraMission), upgrade.c_str());
    lines.emplace_back(line);
  }
  return lines;
}
