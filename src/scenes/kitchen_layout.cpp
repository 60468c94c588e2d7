/*
 * Turns the JSON text of a restaurant's kitchen into a checked KitchenLayout, or into one message
 * naming the place and field at fault. LoadKitchenLayout fetches the text and hands it to
 * ParseKitchenLayout, which fills the layout from the top down through a Reader. The corner
 * rectangle is read first, because the waiter's start and the location points are tested against
 * it. Reader also collects the ids in use, so that places and appliances cannot share one.
 * References between parts are checked last, once the appliances are known. A fault found on the
 * way is thrown as a LayoutError, which ends the parse and leaves the result without a layout.
 */
#include "scenes/kitchen_layout.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/application.h"
#include "engine/json_text.h"
#include "engine/parsed_text.h"

namespace {
using nlohmann::json;

// A layout fault: the place and field it concerns.
struct LayoutError : std::runtime_error {
  // The three parts become one sentence, such as: place "stove1" field "ripple": must be 1 or 2.
  // ParseKitchenLayout puts the name of the source in front.
  LayoutError(const std::string& place, const std::string& field, const std::string& what)
      : std::runtime_error("place \"" + place + "\" field \"" + field + "\": " + what) {}
};

// Cuts toward zero, so 100.9 becomes 100 and -0.5 becomes 0. The cast is only defined for values
// that fit an int, which the bound in ReadPosition ensures for coordinates taken from a layout.
int Whole(float v) {
  return static_cast<int>(v);
}

// Scene coordinates are cut to whole numbers (Whole) to compare them, so they must fit an int; any real
// layout stays far inside this.
constexpr double kMaxCoordinate = 1e6;

// Also reads sizes, where the caller drops the third number. An entry of two numbers gets z = 0.
engine::Vector3 ReadPosition(const json& j, const std::string& place, const std::string& field) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw LayoutError(place, field, "expected [x, y] or [x, y, z]");
  for (const auto& v : j) {
    if (!v.is_number()) throw LayoutError(place, field, "coordinates must be numbers");
    // Tested as a double, before the value is narrowed to float. Exactly 1000000 still passes.
    if (std::fabs(v.get<double>()) > kMaxCoordinate)
      throw LayoutError(place, field, "coordinates must lie within -1000000 and 1000000");
  }
  return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

// Reads an optional field: a missing key gives the fallback, while a key that is present must
// convert to T. An explicit null therefore counts as the wrong type for a string or a number, not
// as missing.
template <class T>
T Get(const json& obj, const char* key, T fallback, const std::string& place) {
  if (!obj.contains(key)) return fallback;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    // The library's conversion of a number that does not fit T is undefined: refuse it by name.
    const json& value = obj.at(key);
    // The largest T bounds both signs, so for an int 2147483648 is refused, and so is -2147483648.
    // Values that are not numbers skip this test and are left to the conversion below.
    if (value.is_number() && !(std::fabs(value.get<double>()) <= double(std::numeric_limits<T>::max())))
      throw LayoutError(place, key, "is out of range");
  }
  try {
    return obj.at(key).get<T>();
  } catch (const json::exception&) {
    throw LayoutError(place, key, "has the wrong type");
  }
}

// Reads an optional list of strings, where a missing key gives an empty list. With expand set,
// entries are patterns and one entry can add many ids; without it they are taken literally, as for
// references to other places and for picture names.
std::vector<std::string> ReadIds(const json& obj, const char* key, const std::string& place, bool expand) {
  std::vector<std::string> out;
  if (!obj.contains(key)) return out;
  const json& list = obj.at(key);
  if (!list.is_array()) throw LayoutError(place, key, "expected a list of ids");
  for (const auto& entry : list) {
    if (!entry.is_string()) throw LayoutError(place, key, "expected a list of ids");
    const std::string text = entry.get<std::string>();
    if (!expand) {
      out.push_back(text);
      continue;
    }
    const auto ids = ExpandIdPattern(text);
    // An empty expansion is how ExpandIdPattern reports a malformed or oversized range; a valid
    // pattern gives at least one id.
    if (ids.empty()) throw LayoutError(place, key, "bad range in \"" + text + "\"");
    out.insert(out.end(), ids.begin(), ids.end());
  }
  return out;
}

// Side of the rectangle the point lies on, or -1.
int SideOf(const std::array<engine::Vector3, 4>& c, engine::Vector3 p) {
  // The sides are tried in order and the first match wins, which settles points on a corner:
  // corner 0 ends both side 0 and side 3 and gives 0, corner 2 gives 1. With corners (0,0),
  // (0,300), (500,300), (500,0), the point (250.7, 300.2) is cut to (250, 300). It misses side 0,
  // whose x is 0, and matches side 1, where y is 300 and x runs from 0 to 500.
  for (int k = 0; k < 4; ++k) {
    const engine::Vector3 a = c[k], b = c[(k + 1) % 4];
    const int px = Whole(p.x), py = Whole(p.y);
    // A horizontal side: y must match exactly after the cut. The min and max let the side run in
    // either direction, and both ends are included.
    if (Whole(a.y) == Whole(b.y) && py == Whole(a.y) && px >= std::min(Whole(a.x), Whole(b.x)) &&
        px <= std::max(Whole(a.x), Whole(b.x)))
      return k;
    if (Whole(a.x) == Whole(b.x) && px == Whole(a.x) && py >= std::min(Whole(a.y), Whole(b.y)) &&
        py <= std::max(Whole(a.y), Whole(b.y)))
      return k;
  }
  return -1;
}

// Reads the parts of one layout. It keeps a reference to the layout being filled, so the layout
// must outlive it, and one Reader must serve the whole document for the id check to cover all of
// it.
class Reader {
 public:
  explicit Reader(KitchenLayout& layout) : layout_(layout) {}

  // Reads the fields shared by the bin, seats, stations, sources, storage spots and counter
  // spaces. layout_.corners must already be filled, since the location points are matched to its
  // sides here. The kind is only used in messages.
  void ReadPlace(const json& j, PlaceLayout& place, const std::string& kind) {
    if (!j.is_object()) throw LayoutError("?", kind, "expected an object");
    place.id = Get<std::string>(j, "id", "", "?");
    if (place.id.empty()) throw LayoutError("?", "id", "a " + kind + " needs an id");
    // insert reports false when the id is already taken. The set also holds appliance ids, so a
    // station cannot be named like the appliance it belongs to.
    if (!ids_.insert(place.id).second) throw LayoutError(place.id, "id", "used by another place");
    place.name = Get<std::string>(j, "name", place.id, place.id);
    if (!j.contains("position")) throw LayoutError(place.id, "position", "missing");
    place.position = ReadPosition(j.at("position"), place.id, "position");
    if (j.contains("size")) {
      const auto size = ReadPosition(j.at("size"), place.id, "size");
      place.size = {size.x, size.y};
    }
    place.ripple = Get<int>(j, "ripple", 1, place.id);
    if (place.ripple != 1 && place.ripple != 2) throw LayoutError(place.id, "ripple", "must be 1 or 2");
    // A missing list becomes an empty one and fails the same test, so a place always ends up with
    // at least one standing point.
    const json points = j.value("locationPoints", json::array());
    if (!points.is_array() || points.empty())
      throw LayoutError(place.id, "locationPoints", "every tappable place needs at least one location point");
    for (size_t i = 0; i < points.size(); ++i) {
      const std::string field = "locationPoints[" + std::to_string(i) + "]";
      const json& pj = points[i];
      if (!pj.is_object() || !pj.contains("position")) throw LayoutError(place.id, field, "needs a position");
      LocationPointLayout point;
      point.position = ReadPosition(pj.at("position"), place.id, field);
      const int side = SideOf(layout_.corners, point.position);
      if (side < 0)
        throw LayoutError(place.id, field,
                          "(" + std::to_string(Whole(point.position.x)) + ", " +
                              std::to_string(Whole(point.position.y)) + ") is not on a side of the corner rectangle");
      // The defaults are the ends of the matched side: a point on side 1 gets left corner 2 and
      // right corner 1, and on side 3 the left corner wraps round to 0. A layout may name other
      // corners, which matters for a point on a corner, where two sides meet and SideOf picks the
      // lower-numbered one.
      point.leftCorner = Get<int>(pj, "leftCorner", (side + 1) % 4, place.id);
      point.rightCorner = Get<int>(pj, "rightCorner", side, place.id);
      if (point.leftCorner < 0 || point.leftCorner > 3 || point.rightCorner < 0 || point.rightCorner > 3)
        throw LayoutError(place.id, field, "corners are numbered 0 to 3");
      place.locationPoints.push_back(point);
    }
  }

  // The base fields come first because later messages use s.id. The storage ids are only collected
  // here; CheckReferences resolves them, as the spot may belong to an appliance that has not been
  // read yet.
  StationLayout ReadStation(const json& j) {
    StationLayout s;
    ReadPlace(j, s, "station");
    s.ProcessingTime = Get<int>(j, "ProcessingTime", 0, s.id);
    s.burnTime = Get<int>(j, "burnTime", 0, s.id);
    if (s.ProcessingTime < 0) throw LayoutError(s.id, "ProcessingTime", "must not be negative");
    if (s.burnTime < 0) throw LayoutError(s.id, "burnTime", "must not be negative");
    s.isBurnAble = Get<bool>(j, "isBurnAble", false, s.id);
    s.isSingleServed = Get<bool>(j, "isSingleServed", true, s.id);
    s.OpprationOnId = ReadIds(j, "OpprationOnId", s.id, true);
    s.AddId = Get<std::string>(j, "AddId", "", s.id);
    s.CurrntItemID = Get<std::string>(j, "CurrntItemID", "", s.id);
    s.storagePlaces = ReadIds(j, "storagePlaces", s.id, false);
    return s;
  }

  SourceLayout ReadSource(const json& j) {
    SourceLayout s;
    ReadPlace(j, s, "source");
    // Falls back to the name, which itself falls back to the id, so a source with only an id hands
    // out an item of that id.
    s.ItemId = Get<std::string>(j, "ItemId", s.name, s.id);
    s.ReadyTime = Get<int>(j, "ReadyTime", 0, s.id);
    if (s.ReadyTime < 0) throw LayoutError(s.id, "ReadyTime", "must not be negative");
    s.isStartManually = Get<bool>(j, "isStartManually", false, s.id);
    s.isAuto = Get<bool>(j, "isAuto", true, s.id);
    s.Maxitems = Get<int>(j, "Maxitems", 1, s.id);
    if (s.Maxitems < 1) throw LayoutError(s.id, "Maxitems", "must be at least 1");
    // Defaults to one node per item. With ReadyTime 5 and Maxitems 3, a layout giving points 2 is
    // refused; with ReadyTime 0 it is accepted, as the test covers timed sources only.
    s.points = Get<int>(j, "points", s.Maxitems, s.id);
    if (s.ReadyTime > 0 && s.points < s.Maxitems)
      throw LayoutError(s.id, "points", "a timed source needs a point node per waiting item");
    s.isDirectSend = Get<bool>(j, "isDirectSend", false, s.id);
    s.itemProcessingUnit = ReadIds(j, "itemProcessingUnit", s.id, false);
    if (s.isDirectSend && s.itemProcessingUnit.empty())
      throw LayoutError(s.id, "itemProcessingUnit", "a direct-send source needs the stations it feeds");
    s.drinkFill = Get<bool>(j, "drinkFill", false, s.id);
    s.IceCream = Get<bool>(j, "IceCream", false, s.id);
    s.cakePieces = Get<int>(j, "cakePieces", 0, s.id);
    return s;
  }

  // Reads an appliance and the places it groups. An appliance is not a tappable place itself, so
  // it needs no location points and its position may be left out. Limits on the number of parts
  // are tested after the lists have been read.
  KitchenApplianceLayout ReadAppliance(const json& j) {
    KitchenApplianceLayout a;
    if (!j.is_object()) throw LayoutError("?", "appliances", "expected an object");
    a.id = Get<std::string>(j, "id", "", "?");
    if (a.id.empty()) throw LayoutError("?", "id", "an appliance needs an id");
    if (!ids_.insert(a.id).second) throw LayoutError(a.id, "id", "used by another place");
    a.name = Get<std::string>(j, "name", a.id, a.id);
    // Without this key the optional stays empty, which means always available. With it, the text
    // must match one of the three names exactly.
    if (j.contains("upgrade")) {
      static const std::map<std::string, ItemType> kTypes{
          {"Food", ItemType::Food}, {"Applinces", ItemType::Applinces}, {"Storage", ItemType::Storage}};
      const auto type = Get<std::string>(j, "upgrade", "", a.id);
      auto it = kTypes.find(type);
      if (it == kTypes.end()) throw LayoutError(a.id, "upgrade", "must be Food, Applinces or Storage");
      a.upgrade = it->second;
    }
    a.isUpdateAble = Get<bool>(j, "isUpdateAble", false, a.id);
    a.position = j.contains("position") ? ReadPosition(j.at("position"), a.id, "position") : engine::Vector3{};
    a.levelPictures = ReadIds(j, "levelPictures", a.id, false);
    for (const auto& s : j.value("stations", json::array())) a.stations.push_back(ReadStation(s));
    for (const auto& s : j.value("sources", json::array())) a.sources.push_back(ReadSource(s));
    for (const auto& s : j.value("storage", json::array())) {
      StorageLayout spot;
      ReadPlace(s, spot, "storage spot");
      spot.DealWithIds = ReadIds(s, "DealWithIds", spot.id, true);
      a.storage.push_back(spot);
    }
    for (const auto& s : j.value("emptySpaces", json::array())) {
      EmptySpaceLayout space;
      ReadPlace(s, space, "counter space");
      a.emptySpaces.push_back(space);
    }
    // Must follow the reading of the upgrade above, because ReadArrangement refuses an appliance
    // that has none.
    if (j.contains("levelLayout")) a.levelLayout = ReadArrangement(j.at("levelLayout"), a);
    if (a.storage.size() > 4) throw LayoutError(a.id, "storage", "at most four storage spots");
    if (a.emptySpaces.size() > 2) throw LayoutError(a.id, "emptySpaces", "at most two counter spaces");
    // The names that mark two-slot appliances are compared with the name, not the id, though an
    // appliance without a name takes its id. The slot count is only enforced when there is an
    // upgrade.
    const bool twoSlot = a.name == "stove" || a.name == "pancakemaker" || a.name == "grill";
    if (a.upgrade && twoSlot && (a.stations.empty() || a.stations.size() > 2))
      throw LayoutError(a.id, "stations", "a two-slot appliance has one or two slots");
    return a;
  }

  // Takes the partly read appliance for its id in messages and for its upgrade, and changes
  // nothing in it.
  static LevelArrangementLayout ReadArrangement(const json& j, const KitchenApplianceLayout& a) {
    using Kind = LevelArrangementLayout::Kind;
    static const std::map<std::string, Kind> kKinds{{"coffeeMachine", Kind::CoffeeMachine},
                                                    {"iceCreamMaker", Kind::IceCreamMaker},
                                                    {"juicer", Kind::Juicer},
                                                    {"pancakeMaker", Kind::PancakeMaker}};
    if (!j.is_object()) throw LayoutError(a.id, "levelLayout", "expected an object");
    if (!a.upgrade) throw LayoutError(a.id, "levelLayout", "only an appliance with an upgrade changes by level");
    LevelArrangementLayout out;
    // A missing kind reads as an empty string, which is not in the table, so it is refused like an
    // unknown one.
    const auto kind = kKinds.find(Get<std::string>(j, "kind", "", a.id));
    if (kind == kKinds.end())
      throw LayoutError(a.id, "levelLayout.kind", "must be coffeeMachine, iceCreamMaker, juicer or pancakeMaker");
    out.kind = kind->second;
    const json positions = j.value("positions", json::array());
    if (!positions.is_array() || positions.empty())
      throw LayoutError(a.id, "levelLayout.positions", "expected a position per upgrade level");
    for (const auto& p : positions) out.positions.push_back(ReadPosition(p, a.id, "levelLayout.positions"));
    out.applianceNo = Get<int>(j, "applianceNo", 0, a.id);
    if (out.applianceNo < 0) throw LayoutError(a.id, "levelLayout.applianceNo", "must not be negative");
    return out;
  }

  // Works in two passes: ids are gathered from all appliances before a reference is looked up, so
  // a station may name a storage spot of a later appliance. Call it only after the appliances and
  // the chef have been read. Storage and station ids are kept apart, so a reference to a place of
  // the wrong kind fails too.
  void CheckReferences() {
    std::set<std::string> storage, stations;
    for (const auto& a : layout_.appliances) {
      for (const auto& s : a.storage) storage.insert(s.id);
      for (const auto& s : a.stations) stations.insert(s.id);
    }
    for (const auto& a : layout_.appliances) {
      for (const auto& s : a.stations)
        for (const auto& ref : s.storagePlaces)
          if (!storage.contains(ref)) throw LayoutError(s.id, "storagePlaces", "no storage spot \"" + ref + "\"");
      for (const auto& s : a.sources)
        for (const auto& ref : s.itemProcessingUnit)
          if (!stations.contains(ref)) throw LayoutError(s.id, "itemProcessingUnit", "no station \"" + ref + "\"");
    }
    for (const auto& ref : layout_.chefStoves)
      if (!stations.contains(ref)) throw LayoutError("chef", "stoves", "no station \"" + ref + "\"");
  }

 private:
  KitchenLayout& layout_;
  // Ids of the places and appliances read so far.
  std::set<std::string> ids_;
};
}  // namespace

// Expands the first brace range and calls itself for the text after it, so the last range varies
// fastest: "a{1-2}b{1-2}" gives a1b1, a1b2, a2b1, a2b2. An empty result means a bad pattern. Text
// without braces, even empty text, gives itself as the single entry, which is what ends the
// recursion after a closing brace.
std::vector<std::string> ExpandIdPattern(std::string_view pattern) {
  const size_t open = pattern.find('{');
  if (open == std::string_view::npos) {
    if (pattern.find('}') != std::string_view::npos) return {};
    return {std::string(pattern)};
  }
  const size_t close = pattern.find('}', open);
  if (close == std::string_view::npos) return {};
  const std::string range(pattern.substr(open + 1, close - open - 1));
  const size_t dash = range.find('-');
  int from = 0, to = 0;
  try {
    size_t used = 0;
    // stoi stops at the first character it cannot use, so the used count is compared with the
    // length of the text. In "1-3" the dash is at 1 and one character is used on each side, which
    // passes; "1-3x" uses one of the last two and fails. A range without a dash fails at the first
    // comparison, as npos never equals the count. Empty or too large numbers throw and are caught
    // below.
    from = std::stoi(range.substr(0, dash), &used);
    if (used != dash) return {};
    to = std::stoi(range.substr(dash + 1), &used);
    if (used != range.size() - dash - 1) return {};
  } catch (const std::exception&) {
    return {};
  }
  if (dash == std::string::npos || from > to) return {};
  // Expanded before the size test, because the total is this range's length times the number of
  // tails. A fault further right makes the whole pattern fail.
  const auto rest = ExpandIdPattern(pattern.substr(close + 1));
  if (rest.empty()) return {};
  // Ranges name upgrade levels; a pattern that expands to more ids than any kitchen holds is a mistake
  // (and would cost the memory of all of them).
  constexpr int64_t kMaxExpandedIds = 1000;
  // Counts in 64 bits, since the length of a range of ints can exceed an int. {1-1000} passes,
  // {1-1001} does not, and {1-40}{1-30} fails with 1200.
  if ((int64_t(to) - from + 1) * int64_t(rest.size()) > kMaxExpandedIds) return {};
  std::vector<std::string> out;
  // The counter is wider than an int so that stepping past an upper end equal to the largest int
  // does not overflow.
  for (int64_t v = from; v <= to; ++v)
    for (const auto& tail : rest) out.push_back(std::string(pattern.substr(0, open)) + std::to_string(v) + tail);
  return out;
}

bool OnCornerRectangle(const std::array<engine::Vector3, 4>& corners, engine::Vector3 point) {
  return SideOf(corners, point) >= 0;
}

// Exactly one of layout and error is set in the result. The layout is built in a local variable
// and moved out at the end, so a failed parse gives no half-filled layout.
KitchenLayoutResult ParseKitchenLayout(std::string_view text, const std::string& source) {
  KitchenLayoutResult result;
  const json doc = engine::json::ParseOutside<json>(text);
  if (doc.is_discarded() || !doc.is_object()) {
    result.error = source + ": not a JSON object";
    return result;
  }
  KitchenLayout layout;
  try {
    Reader reader(layout);
    layout.restaurant = Get<int>(doc, "restaurant", 0, "kitchen");
    const json corners = doc.value("corners", json());
    if (!corners.is_array() || corners.size() != 4)
      throw LayoutError("kitchen", "corners", "expected the four corners of the walking rectangle");
    for (int k = 0; k < 4; ++k) layout.corners[k] = ReadPosition(corners[k], "kitchen", "corners");
    // Neighbouring corners, including 3 and 0, must share an x or a y after the cut. A step from
    // (0,0) to (500,300) shares neither and is refused.
    for (int k = 0; k < 4; ++k) {
      const engine::Vector3 a = layout.corners[k], b = layout.corners[(k + 1) % 4];
      if (Whole(a.x) != Whole(b.x) && Whole(a.y) != Whole(b.y))
        throw LayoutError("kitchen", "corners",
                          "corners " + std::to_string(k) + " and " + std::to_string((k + 1) % 4) +
                              " do not make a side of a rectangle");
    }
    // Together with the loop above, this forces side 0 to be vertical, so the corners have to be
    // listed starting along a vertical side.
    if (Whole(layout.corners[0].y) == Whole(layout.corners[1].y))
      throw LayoutError("kitchen", "corners", "corners 0 and 1 need different lines: they set the waiter's draw order");
    const json waiter = doc.value("waiter", json::object());
    // The default start is corner 0, which lies on side 0 and so passes the test below.
    layout.waiter.position =
        waiter.contains("position") ? ReadPosition(waiter.at("position"), "waiter", "position") : layout.corners[0];
    if (!OnCornerRectangle(layout.corners, layout.waiter.position))
      throw LayoutError("waiter", "position", "the waiter must start on a side of the corner rectangle");
    layout.waiter.moveSpeed = Get<float>(waiter, "moveSpeed", 600, "waiter");
    layout.waiter.looks = Get<int>(waiter, "looks", 2, "waiter");
    if (layout.waiter.moveSpeed <= 0) throw LayoutError("waiter", "moveSpeed", "must be above 0");
    if (layout.waiter.looks < 1) throw LayoutError("waiter", "looks", "must be at least 1");
    if (doc.contains("bin")) {
      PlaceLayout bin;
      reader.ReadPlace(doc.at("bin"), bin, "bin");
      layout.bin = bin;
    }
    for (const auto& s : doc.value("seats", json::array())) {
      PlaceLayout seat;
      reader.ReadPlace(s, seat, "seat");
      layout.seats.push_back(seat);
    }
    const json appliances = doc.value("appliances", json::array());
    if (!appliances.is_array()) throw LayoutError("kitchen", "appliances", "expected a list");
    for (const auto& a : appliances) layout.appliances.push_back(reader.ReadAppliance(a));
    if (doc.contains("chef")) {
      const json& chef = doc.at("chef");
      // Taken as literal ids and looked up among the stations by CheckReferences.
      layout.chefStoves = ReadIds(chef, "stoves", "chef", false);
      if (chef.contains("position")) layout.chefPosition = ReadPosition(chef.at("position"), "chef", "position");
    }
    // The presence of the key switches the assistant cook on; its value is only looked at for a
    // position, which otherwise keeps its default.
    if (doc.contains("assistantCook")) {
      layout.assistantCook = true;
      const json& helper = doc.at("assistantCook");
      if (helper.contains("position"))
        layout.assistantPosition = ReadPosition(helper.at("position"), "assistantCook", "position");
    }
    // Has to stay after the appliances and the chef: run earlier, it would refuse valid references
    // to stations and spots not yet read.
    reader.CheckReferences();
  } catch (const LayoutError& e) {
    result.error = source + ": " + e.what();
    return result;
  }
  result.layout = std::move(layout);
  return result;
}

// The asset name also serves as the source in messages, so a fault is reported with the layout it
// came from. A missing asset returns its own error before anything is parsed.
KitchenLayoutResult LoadKitchenLayout(int restaurant) {
  const std::string name = "kitchens/restaurant" + std::to_string(restaurant);
  const auto text = engine::Resources::LoadText(name);
  if (!text) return {std::nullopt, name + ": no such kitchen layout"};
  static engine::ParsedText<KitchenLayoutResult> parsed;  // every level of a restaurant builds this kitchen
  return parsed.Get(restaurant, *text, [&](const std::string& t) { return ParseKitchenLayout(t, name); });
}
