#pragma once
// Turns a restaurant's kitchen layout into nodes and components of a level scene: the appliances with
// their upgrade components, stations, food sources, storage spots, counter spaces, the bin, the seats'
// tap places, the chef and assistant cook, and the waiter with its corner rectangle and a picture for
// every id a hand can carry. Every tappable place gets a button that queues it on the waiter.
//
// The level scene builder calls AddKitchen; it attaches customers and payments to the seat nodes and
// sets the level controller's waiter.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/kitchen_layout.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class WaiterScript;
class PointScript;
class ItemsProcessingScript;
class MainFoodItem;
class StorageLocationsScript;
class EmptySpaceScript;
class CheckUpdate;
struct Restorentshop;

// Draw orders below the scene's default 0: the room (wall, floor, counters) behind the appliances'
// own pictures (a range, a counter run), and those behind the slots they carry.
constexpr int kRoomOrder = -2;
constexpr int kApplianceOrder = -1;
// An item flying off the waiter's hand passes over the tables and the customers at them.
constexpr int kItemFlightOrder = 40;

struct KitchenScene {
  engine::Node* root = nullptr;
  WaiterScript* waiter = nullptr;
  std::vector<PointScript*> places;  // every tappable place but the seats, layout order
  std::vector<PointScript*> seats;   // seat tap places; each has a child "CustmerPosition"
  PointScript* bin = nullptr;
  std::vector<ItemsProcessingScript*> stations;
  std::vector<MainFoodItem*> sources;
  std::vector<StorageLocationsScript*> storage;
  std::vector<EmptySpaceScript*> emptySpaces;
  std::vector<CheckUpdate*> upgrades;

  // The place (or seat) whose layout id is `id`; nullptr when none. Tap it with
  // place->node()->GetComponent<engine::Button>()->Press().
  PointScript* Place(std::string_view id) const;
};

struct KitchenBuildResult {
  std::optional<KitchenScene> kitchen;
  std::string error;
};

// Adds the kitchen of restaurant `restaurant` (from 1) to `scene`, under `parent` (a root node
// "Kitchen" when null). Fails with the loader's message when the layout is missing or invalid.
KitchenBuildResult AddKitchen(engine::Scene& scene, int restaurant, engine::Node* parent = nullptr);
// Builds a loaded layout.
KitchenScene BuildKitchen(engine::Scene& scene, const KitchenLayout& layout, engine::Node* parent = nullptr);
// Every id a hand can carry in this kitchen (sources, stations' accepted ids, results and burned
// results, storage ids), sorted. Level suffixes of upgradeable food run over the levels of `shop`'s
// record when given.
std::vector<std::string> CarriableIds(const KitchenLayout& layout, const Restorentshop* shop = nullptr);
