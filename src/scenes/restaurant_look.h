#pragma once
// How a restaurant's level looks: the room drawn behind its kitchen (wall, floor, counters, decor), the
// chair of each seat and the table in front of a seated customer, all vector pictures of assets/art
// coloured by the palette of the restaurant's chosen theme.
//
// The look is content: assets/looks/restaurant<R>.json lists
//   "themes": [{"name", "palette", optional "pictures": {<room picture id>: <art file>}}, ...]
//     the first theme is the restaurant's own; a customization theme picks another by its index, and
//     its "pictures" swap room pictures ("floor", "wall", ...) for other drawings;
//   "room": [{"id", "art", "position", "size"}, ...]   drawn in list order, behind the kitchen;
//   "seat": art file of the seat's own picture (the chair behind the customer);
//   "table": {"art", "offset", "size"}                 drawn in front of the seated customer;
//   optional "doors": [{"at", "outside"}, ...]        the doorways customers are drawn walking through,
//     "at" in the room and "outside" beyond the canvas edge (draw the door itself as a room picture).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class Scene;
class Node;
}  // namespace engine
struct KitchenScene;
class CustmerManager;

struct LookTheme {
  std::string name;
  std::string palette;
  std::vector<std::pair<std::string, std::string>> pictures;  // room picture id -> art file
};

struct RoomPicture {
  std::string id;
  std::string art;
  engine::Vector3 position;
  engine::Vector2 size;
};

struct LookDoor {
  engine::Vector3 at;
  engine::Vector3 outside;
};

struct RestaurantLook {
  int restaurant = 0;
  std::vector<LookTheme> themes;
  std::vector<RoomPicture> room;
  std::string seat;
  std::string table;
  engine::Vector3 tableOffset;
  engine::Vector2 tableSize{260, 120};
  std::vector<LookDoor> doors;
};

struct RestaurantLookResult {
  std::optional<RestaurantLook> look;
  std::string error;
};

// Reads a look document; `source` names it in messages.
RestaurantLookResult ParseRestaurantLook(std::string_view text, const std::string& source);
// The shipped look of restaurant `restaurant` (text asset "looks/restaurant<R>"); a restaurant that has
// none yet gets the plain "looks/default", with a warning.
RestaurantLookResult LoadRestaurantLook(int restaurant);

// The theme in use in restaurant `restaurant`: the customization screen's choice, stored under
// "Restaurant<R>FrontTable" (0, the restaurant's own, when none was chosen).
int ChosenTheme(int restaurant);

// The picture name of an art file in a palette ("art:floor_planks~cafe").
std::string LookPicture(const std::string& art, const std::string& palette);

// Dresses a level scene in `look` with its theme `theme` (an index of look.themes; out of range is the
// first): the room root "Room" behind the kitchen, each seat's chair, and a "Table" in front of the
// customer with the seat's payment pile ("Tip", when the dining room has added it) on top, glinting
// while it waits (game/customers/PileGlint.h); the customers of `customers` are drawn walking in and out
// through the look's doors. Returns the room root.
engine::Node* DressRestaurant(engine::Scene& scene, const KitchenScene& kitchen, const CustmerManager* customers,
                              const RestaurantLook& look, int theme);
