#pragma once
// How the autoplay bot picks its next tap in a level's kitchen.
//
// Every open order is a chain of item ids from a food source through stations ("egg", "eggcooked",
// "eggcooked+breadL1"); each item in the kitchen is given to the order whose chain it is furthest along,
// and the next tap is the most useful one: serve a matching item, rescue a finished item before it
// burns, move a hand's item to its next station, pick up a finished item, fetch a new ingredient,
// prepare a topping board, or get rid of what no order needs. Before a station tap the hand-over rules
// are played through, so a tap never turns an item into something its order did not ask for and never
// feeds an item to a board that would use it up.
//
// The places are sorted out once per level (what each one is and the parts a player looks at); each
// plan then only reads their state. The chains are kept from plan to plan while the sources' items and
// the stations' recipes they are worked out from stay the same.
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/GameData.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class CustmersScript;
class EmptySpaceScript;
class ItemsProcessingScript;
class MainFoodItem;
class PointScript;
class StorageLocationsScript;
class WaiterScript;

class Planner {
 public:
  // `places`: every place of the kitchen, seats included; `customers`: every customer figure of the
  // level. Both live as long as the level scene, which outlives the planner.
  Planner(WaiterScript* waiter, const std::vector<PointScript*>& places, const std::vector<CustmersScript*>& customers,
          LevelExtaraMission mission, double wrongSourceChance);

  // The place to tap next, or none. `mayBin`: on a level that forbids the bin, whether it may still be
  // used once (a video saves it). Now and then draws from `dice` for a wrong source.
  PointScript* Choose(bool mayBin, std::mt19937& dice);

 private:
  using Chain = std::vector<std::string>;

  // A place as sorted out for the level: its node and button, and the part its kind reads.
  struct Place {
    PointScript* point;
    const engine::Node* node;
    const engine::Button* button;
    bool tappable() const;
  };
  template <class Part>
  struct PlaceWith {
    Place place;
    Part* part;
  };
  // A storage spot or a counter space: where an item can be parked.
  struct Parking {
    Place place;
    StorageLocationsScript* storage;
    EmptySpaceScript* counter;
  };

  struct Station {
    PointScript* place;
    ItemsProcessingScript* s;
    bool cooking() const;
    bool preparedBoard() const;
    bool holds() const;
    bool ready() const;
  };

  struct Demand {
    PointScript* seat;
    const CustmersScript* customer;
    std::string_view id;
    const Chain* chain = nullptr;  // how it is made: empty when it cannot be
  };

  // Where an item lies.
  enum class Spot { Right, Left, Station, Storage, Counter };

  struct Item {
    std::string_view id;
    Spot spot;
    PointScript* place = nullptr;  // none for hands
    int demand = -1;               // index into the demands it is meant for
    int depth = 0;                 // its index in that demand's chain
  };

  // What a chain is worked out from: the sources' items and the stations' recipes, in plan order.
  struct ChainInputs {
    std::vector<std::string> sourceItems;
    struct Recipe {
      const ItemsProcessingScript* s;
      bool servesAsIs;      // a station without cooking that hands out its item: the item counts as made
      std::string current;  // that item, when it serves as is
      std::string added;
      std::vector<std::string> accepted;
    };
    std::vector<Recipe> recipes;
  };

  void Look();
  void CollectDemands(const Place& seat);
  void WorkOutChains();
  bool ChainInputsChanged() const;
  const Chain& ChainOf(std::string_view id);
  int DepthIn(std::string_view item, const Demand& demand) const;
  void Assign();
  Item* Hand(bool right);
  std::string_view NextOf(const Item& item) const;
  bool Free(bool right) const;
  const std::string& HandId(bool right) const;
  float Distance(const PointScript* place) const;
  bool VisitIsGood(const Station& st, bool& moved, bool& picked);
  PointScript* Deliver();
  PointScript* Rescue();
  bool Useful(std::string_view id) const;
  PointScript* Advance();
  PointScript* PickUp();
  PointScript* Fetch(std::mt19937& dice);
  PointScript* WrongSource(std::string_view needed, std::mt19937& dice);
  bool NextStationOpen(std::string_view from, std::string_view to) const;
  PointScript* Prepare();
  bool Needed(const Station& st) const;
  PointScript* Dispose();

  // The level's kitchen.
  WaiterScript* waiter_;
  std::vector<Place> seatPlaces_, binPlaces_;
  std::vector<PlaceWith<MainFoodItem>> sourcePlaces_;
  std::vector<PlaceWith<ItemsProcessingScript>> stationPlaces_;
  std::vector<Parking> parkingPlaces_;
  std::vector<CustmersScript*> customers_;
  LevelExtaraMission mission_;
  double wrongSourceChance_;

  // What this plan sees; the vectors keep their room from plan to plan.
  bool mayBin_ = false;
  std::vector<PointScript*> seats_, freeCounters_;
  PointScript* bin_ = nullptr;
  std::vector<std::pair<PointScript*, MainFoodItem*>> sources_;
  std::vector<Station> stations_;
  std::vector<Demand> demands_;
  std::vector<bool> demandTaken_;
  std::vector<Item> items_;
  std::vector<const CustmersScript*> seated_;  // the customers of one seat
  std::vector<std::string_view> openAtSeat_;
  std::vector<size_t> openDemands_;
  std::vector<PointScript*> otherSources_;
  struct Pair {
    size_t item;
    int demand, depth, left;
  };
  std::vector<Pair> pairs_;

  // Chains by order id, kept while their inputs stay the same.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Chain, Hash, std::equal_to<>> chains_;
  ChainInputs chainInputs_;
  std::vector<const Chain*> lastChains_;  // the last plan's demands' chains, in its order
};
