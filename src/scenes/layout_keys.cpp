/*
 * Compares the keys of kitchen and dining layout JSON with fixed lists and turns the strangers
 * into message lines. Both public functions parse the text, then walk the document level by level
 * with a KeyCheck, which appends to the result in walking order. Only key names are judged: a
 * value of the wrong type is passed over without a line. A key added to a layout reader must be
 * added to the matching list here, or it is reported as unknown.
 */
#include "scenes/layout_keys.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;
using Keys = std::initializer_list<std::string_view>;

// Keys every tappable place has.
constexpr std::string_view kPlaceKeys[] = {"id", "name", "position", "size", "locationPoints", "ripple"};

// How a place is named in a message: its id as written, or "?" when it has none.
std::string IdOf(const json& object) {
  if (!object.is_object() || !object.contains("id")) return "?";
  const json& id = object.at("id");
  // A numeric id is written as its JSON text, while a string id loses its quotes; Place puts its
  // own quotes around either.
  return id.is_string() ? id.get<std::string>() : id.dump();
}

// Holds references to the source name and the result list, so both must outlive it. Key lists are
// passed per call and must not be stored: an initializer_list only points at an array that ends
// with the calling expression.
class KeyCheck {
 public:
  KeyCheck(const std::string& source, std::vector<std::string>& out) : source_(source), out_(out) {}

  // Names the keys of `object` that are neither in `keys` nor in `more`.
  void Object(const json& object, const std::string& place, Keys keys, Keys more = {}, bool placeKeys = false) {
    if (!object.is_object()) return;
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (Keys list : {keys, more})
        for (std::string_view k : list) known |= k == key;
      if (placeKeys)
        for (std::string_view k : kPlaceKeys) known |= k == key;
      if (!known) out_.push_back(source_ + ": " + place + " has an unknown key \"" + key + "\"");
    }
  }

  void Place(const json& object, const std::string& kind, Keys more = {}) {
    const std::string place = kind + " \"" + IdOf(object) + "\"";
    // The shared place keys are switched on by the flag. A seat with id 7 and a key "rippel" in
    // source "k.json" gives: k.json: seat "7" has an unknown key "rippel".
    Object(object, place, more, {}, true);
    if (object.is_object() && object.contains("locationPoints") && object.at("locationPoints").is_array())
      for (const auto& point : object.at("locationPoints"))
        Object(point, place + " location point", {"position", "leftCorner", "rightCorner"});
  }

  // The entries of list `key` of `object`, or nothing.
  static json List(const json& object, const char* key) {
    // A missing or non-array value becomes an empty array, so callers loop without checks. The
    // result is a copy that lives as long as the caller's loop; keep no reference to an entry
    // after it.
    if (!object.is_object() || !object.contains(key) || !object.at(key).is_array()) return json::array();
    return object.at(key);
  }

 private:
  const std::string& source_;
  std::vector<std::string>& out_;
};

json ParseObject(std::string_view text) {
  // With exceptions off, broken text comes back as a discarded value. That and a root such as [1]
  // both become null, which callers test for; an empty object {} is not null.
  json doc = json::parse(text, nullptr, false);
  return doc.is_discarded() || !doc.is_object() ? json() : doc;
}
}  // namespace

std::vector<std::string> UnknownKitchenKeys(std::string_view text, const std::string& source) {
  std::vector<std::string> out;
  const json doc = ParseObject(text);
  if (doc.is_null()) return out;
  KeyCheck check(source, out);
  check.Object(doc, "the kitchen",
               {"restaurant", "corners", "waiter", "chef", "assistantCook", "bin", "seats", "appliances"});
  if (doc.contains("waiter")) check.Object(doc.at("waiter"), "the waiter", {"position", "moveSpeed", "looks"});
  if (doc.contains("chef")) check.Object(doc.at("chef"), "the chef", {"stoves", "position"});
  if (doc.contains("assistantCook")) check.Object(doc.at("assistantCook"), "the assistant cook", {"position"});
  if (doc.contains("bin")) check.Place(doc.at("bin"), "bin");
  for (const auto& seat : KeyCheck::List(doc, "seats")) check.Place(seat, "seat");
  for (const auto& a : KeyCheck::List(doc, "appliances")) {
    // An appliance does not go through Place, so "size", "locationPoints" and "ripple" are unknown
    // on it, although its stations, sources, storage spots and counter spaces may have them.
    check.Object(a, "appliance \"" + IdOf(a) + "\"",
                 {"id", "name", "upgrade", "isUpdateAble", "position", "levelPictures", "stations", "sources",
                  "storage", "emptySpaces", "levelLayout"});
    if (a.is_object() && a.contains("levelLayout"))
      check.Object(a.at("levelLayout"), "appliance \"" + IdOf(a) + "\" level layout",
                   {"kind", "positions", "applianceNo"});
    for (const auto& s : KeyCheck::List(a, "stations"))
      check.Place(s, "station",
                  {"ProcessingTime", "burnTime", "isBurnAble", "isSingleServed", "OpprationOnId", "AddId",
                   "CurrntItemID", "storagePlaces"});
    for (const auto& s : KeyCheck::List(a, "sources"))
      check.Place(s, "source",
                  {"ItemId", "ReadyTime", "isStartManually", "isAuto", "Maxitems", "points", "isDirectSend",
                   "itemProcessingUnit", "drinkFill", "IceCream", "cakePieces"});
    for (const auto& s : KeyCheck::List(a, "storage")) check.Place(s, "storage spot", {"DealWithIds"});
    for (const auto& s : KeyCheck::List(a, "emptySpaces")) check.Place(s, "counter space");
  }
  return out;
}

std::vector<std::string> UnknownDiningKeys(std::string_view text, const std::string& source) {
  std::vector<std::string> out;
  const json doc = ParseObject(text);
  if (doc.is_null()) return out;
  KeyCheck check(source, out);
  check.Object(doc, "the dining room", {"restaurant", "figures", "figureSize", "pile", "bubble", "voices", "greeting"});
  for (const auto& figure : KeyCheck::List(doc, "figures")) check.Object(figure, "a figure", {"look", "start"});
  if (doc.contains("pile")) check.Object(doc.at("pile"), "the pile", {"small", "large", "coin", "coins", "offset"});
  if (doc.contains("bubble")) check.Object(doc.at("bubble"), "the bubble", {"offset", "scale"});
  if (doc.contains("voices")) check.Object(doc.at("voices"), "the voices", {"happy", "sad", "arrival", "order"});
  return out;
}
