/*
 * Turns a look document into a RestaurantLook and applies it to a level scene. Loading picks the
 * restaurant's text or the plain default, parses it and reports failure as a message in the
 * result, not as an exception. Dressing then takes a parsed look and a theme index, and adds the
 * room, tables and door walks to nodes that the kitchen and customer code have already made.
 */
#include "scenes/restaurant_look.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/parsed_text.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/content/DocumentFields.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/customers/PileGlint.h"
#include "game/motion/DoorWalk.h"
#include "game/waiter/PointScript.h"
#include "scenes/kitchen_builder.h"
#include "scenes/widgets.h"

namespace {
using Json = nlohmann::json;
using namespace documents;

// Reads the pair through ReadPoint and drops z. Zero or negative sides are refused here, so
// pictures and tables read from a document have a positive size.
engine::Vector2 ReadSize(const Json& value, const std::string& where) {
  const engine::Vector3 size = ReadPoint(value, where);
  if (size.x <= 0 || size.y <= 0 || size.x > 10000 || size.y > 10000)
    throw ReadError{where + ": expected a width and height from 1 to 10000"};
  return {size.x, size.y};
}

// Walks the whole subtree. A node without an Image is passed over, but its children are still
// visited.
void PaintInPalette(engine::Node* node, const std::string& palette) {
  if (auto* image = node->GetComponent<engine::Image>()) image->palette = palette;
  for (int i = 0; i < node->childCount(); ++i) PaintInPalette(node->GetChild(i), palette);
}

// The tables are drawn over the customers seated at them (whose figures sort at 22 + seat) and under
// the payment piles on them.
constexpr int kTableOrder = 30;
constexpr const char* kDefaultLook = "looks/default";

}  // namespace

RestaurantLookResult ParseRestaurantLook(std::string_view text, const std::string& source) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line turns into an error result.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return {std::nullopt, source + ": not a JSON object"};
  try {
    RestaurantLook look;
    const Json& restaurant = Field(doc, "restaurant", source);
    // The type is checked before get, because the catch below handles only ReadError; a JSON
    // library exception would leave this function.
    if (!restaurant.is_number_integer() || restaurant.get<int>() < 1)
      throw ReadError{source + ": \"restaurant\" must be a number from 1"};
    look.restaurant = restaurant.get<int>();
    const Json& themes = Field(doc, "themes", source);
    // At least one theme is required because DressRestaurant falls back to themes[0].
    if (!themes.is_array() || themes.empty()) throw ReadError{source + ": \"themes\" must list at least one theme"};
    for (size_t i = 0; i < themes.size(); ++i) {
      const std::string where = source + ": themes[" + std::to_string(i) + "]";
      LookTheme theme{ReadText(Field(themes[i], "name", where), where + ".name"),
                      ReadText(Field(themes[i], "palette", where), where + ".palette"),
                      {}};
      if (themes[i].contains("pictures")) {
        const Json& pictures = themes[i].at("pictures");
        if (!pictures.is_object()) throw ReadError{where + ".pictures must map room picture ids to art files"};
        // The ids are keys of a JSON object, so each occurs once per theme.
        for (const auto& [id, art] : pictures.items()) theme.pictures.emplace_back(id, ReadText(art, where + "." + id));
      }
      look.themes.push_back(std::move(theme));
    }
    const Json& room = Field(doc, "room", source);
    if (!room.is_array()) throw ReadError{source + ": \"room\" must be a list of pictures"};
    for (size_t i = 0; i < room.size(); ++i) {
      const std::string where = source + ": room[" + std::to_string(i) + "]";
      look.room.push_back({ReadText(Field(room[i], "id", where), where + ".id"),
                           ReadText(Field(room[i], "art", where), where + ".art"),
                           ReadPoint(Field(room[i], "position", where), where + ".position"),
                           ReadSize(Field(room[i], "size", where), where + ".size")});
    }
    look.seat = ReadText(Field(doc, "seat", source), source + ": seat");
    const Json& table = Field(doc, "table", source);
    look.table = ReadText(Field(table, "art", source + ": table"), source + ": table.art");
    look.tableOffset = ReadPoint(Field(table, "offset", source + ": table"), source + ": table.offset");
    look.tableSize = ReadSize(Field(table, "size", source + ": table"), source + ": table.size");
    // Without "doors" the list stays empty, and DressRestaurant then adds no DoorWalk to the
    // customers.
    if (doc.contains("doors")) {
      const Json& doors = doc.at("doors");
      if (!doors.is_array()) throw ReadError{source + ": \"doors\" must be a list of doorways"};
      for (size_t i = 0; i < doors.size(); ++i) {
        const std::string where = source + ": doors[" + std::to_string(i) + "]";
        look.doors.push_back({ReadPoint(Field(doors[i], "at", where), where + ".at"),
                              ReadPoint(Field(doors[i], "outside", where), where + ".outside")});
      }
    }
    // A result carries either a look with an empty error, or no look and a message saying which
    // field failed.
    return {std::move(look), ""};
  } catch (const ReadError& e) {
    return {std::nullopt, e.message};
  }
}

RestaurantLookResult LoadRestaurantLook(int restaurant) {
  const std::string name = "looks/restaurant" + std::to_string(restaurant);
  auto text = engine::Resources::LoadText(name);
  if (!text) {
    // A restaurant without a look of its own yet opens in the plain one rather than not at all.
    text = engine::Resources::LoadText(kDefaultLook);
    if (!text) return {std::nullopt, name + ": no such text asset"};
    engine::Debug::LogWarning("Look: " + name + " is missing; restaurant " + std::to_string(restaurant) + " uses " +
                              kDefaultLook);
    RestaurantLookResult plain = ParseRestaurantLook(*text, kDefaultLook);
    // The default document carries its own restaurant number, so it is replaced by the one asked
    // for. If the default failed to parse there is no look to change, and its error is returned as
    // it is.
    if (plain.look) plain.look->restaurant = restaurant;
    return plain;
  }
  // Being static, this outlives the call and is shared by later ones. The default look above does
  // not go through it and is parsed on each call. The lambda below holds name by reference, so it
  // is usable only during this call.
  static engine::ParsedText<RestaurantLookResult> parsed;  // every level of a restaurant dresses this room
  const RestaurantLookResult& result =
      parsed.Get(restaurant, *text, [&](const std::string& t) { return ParseRestaurantLook(t, name); });
  // Catches a document filed under the wrong number: looks/restaurant4 that says "restaurant": 3
  // is refused. A parse error has no look, so it skips this check and is returned below.
  if (result.look && result.look->restaurant != restaurant)
    return {std::nullopt, name + ": describes restaurant " + std::to_string(result.look->restaurant)};
  return result;
}

// The stored index is returned unchecked, since the number of themes is not known here;
// DressRestaurant does the range check.
int ChosenTheme(int restaurant) {
  return engine::PlayerPrefs::GetInt("Restaurant" + std::to_string(restaurant) + "FrontTable", 0);
}

std::string LookPicture(const std::string& art, const std::string& palette) {
  return "art:" + art + "~" + palette;
}

// Call this once per scene, after the kitchen's seats and the customers exist: each call creates
// another "Room", more tables and further components. The look must have at least one theme.
engine::Node* DressRestaurant(engine::Scene& scene, const KitchenScene& kitchen, const CustmerManager* customers,
                              const RestaurantLook& look, int theme) {
  // The sign is tested before the cast to an unsigned index. With three themes, 2 picks the last,
  // while -1 and 3 both pick the first.
  const LookTheme& chosen =
      look.themes[theme >= 0 && theme < static_cast<int>(look.themes.size()) ? static_cast<size_t>(theme) : 0];
  engine::Node* room = scene.CreateNode("Room");
  room->overrideSorting = true;
  room->sortingOrder = kRoomOrder;
  for (const RoomPicture& picture : look.room) {
    std::string art = picture.art;
    // A swap changes only the drawing; position and size stay those of the room entry, so a
    // replacement is drawn in the same rectangle.
    for (const auto& [id, swapped] : chosen.pictures)
      if (id == picture.id) art = swapped;
    AddImage(room, picture.id, LookPicture(art, chosen.palette), picture.position, picture.size);
  }
  // The kitchen's furniture and appliances (counters, trays, ranges) take the theme's colours.
  if (kitchen.root) PaintInPalette(kitchen.root, chosen.palette);
  for (PointScript* seat : kitchen.seats) {
    engine::Node* node = seat->node();
    if (auto* image = node->GetComponent<engine::Image>()) image->sprite = LookPicture(look.seat, chosen.palette);
    engine::Node* table =
        AddImage(node, "Table", LookPicture(look.table, chosen.palette), look.tableOffset, look.tableSize);
    table->overrideSorting = true;
    table->sortingOrder = kTableOrder;
    // The pile must already be on the seat at this point. One added later would get neither the
    // order above the table nor the glint.
    if (engine::Node* tip = node->Find("Tip")) {  // the payment lies on the table and glints until tapped
      tip->overrideSorting = true;
      tip->sortingOrder = kTableOrder + 1;
      auto* glint = tip->AddComponent<PileGlint>();
      if (engine::Node* pile = tip->Find("Pile")) glint->pile = pile->GetComponent<engine::Image>();
      glint->sparkle = AddImage(tip, "Glint", "sparkle", {45, 35, 0}, {70, 70});
      glint->sparkle->SetActive(false);
    }
  }
  // The customers are optional: with a null pointer the room and tables are still dressed.
  if (customers && !look.doors.empty()) {
    std::vector<DoorWalk::Doorway> doorways;
    for (const LookDoor& door : look.doors) doorways.push_back({door.at, door.outside});
    // The list is assigned without being moved, because the next figure needs it too.
    for (CustmersScript* figure : customers->Custmers) figure->node()->AddComponent<DoorWalk>()->doors = doorways;
  }
  return room;
}
