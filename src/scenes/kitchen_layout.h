#pragma once
// The kitchen layout of one restaurant (assets/kitchens/restaurant<R>.json): its appliances with their
// stations, food sources, storage spots and counter spaces, the bin, the seats' standing points, the
// waiter's corner rectangle and every place's location points, positions, accepted ids and suffixes.
//
// Accepted ids may carry integer ranges in braces, expanded to every combination:
// "eggL{1-3}cooked" is eggL1cooked, eggL2cooked and eggL3cooked.
//
// Loading checks every reference (storage spots named by stations, stations fed by direct-send
// sources, the chef's stoves, slots of two-slot appliances, corner numbers) and that every location
// point lies on a side of the corner rectangle; a layout that fails is rejected with a message naming
// the place and the field.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "game/upgrades/ItemType.h"

// A standing point. Its corners default to the ends of the rectangle side it lies on (side k runs from
// corner k to corner k + 1: left corner k + 1, right corner k).
struct LocationPointLayout {
  engine::Vector3 position;  // scene position
  int leftCorner = 0;
  int rightCorner = 0;
};

// What every tappable place has.
struct PlaceLayout {
  std::string id;            // unique in the kitchen; the place's node name
  std::string name;          // the component's name (defaults to id)
  engine::Vector3 position;  // scene position
  engine::Vector2 size{120, 120};
  std::vector<LocationPointLayout> locationPoints;
  int ripple = 1;  // ripple style 1 or 2
};

struct StationLayout : PlaceLayout {
  int ProcessingTime = 0;
  int burnTime = 0;
  bool isBurnAble = false;
  bool isSingleServed = true;
  std::vector<std::string> OpprationOnId;  // expanded
  std::string AddId;
  std::string CurrntItemID;                // what an always-ready single-served station hands out
  std::vector<std::string> storagePlaces;  // ids of storage spots
};

struct SourceLayout : PlaceLayout {
  std::string ItemId;
  int ReadyTime = 0;
  bool isStartManually = false;
  bool isAuto = true;
  int Maxitems = 1;
  int points = 1;  // waiting-item nodes
  bool isDirectSend = false;
  std::vector<std::string> itemProcessingUnit;  // station ids
  bool drinkFill = false;                       // a rising fill while producing
  bool IceCream = false;
  int cakePieces = 0;  // > 0: an endless cake with this many piece pictures
};

struct StorageLayout : PlaceLayout {
  std::vector<std::string> DealWithIds;  // expanded
};

struct EmptySpaceLayout : PlaceLayout {};

// How an appliance's parts sit by the owned level of its shop record (entry level - 1; positions local
// to the appliance). A coffee machine or ice-cream maker moves its picture (and a drink's fill) and
// swaps its first source's cups on levels 2 and 3; a juicer moves its picture and fill; a pancake
// maker moves its picture. The tap places stay where they are, on the waiter's rectangle.
struct LevelArrangementLayout {
  enum class Kind { CoffeeMachine, IceCreamMaker, Juicer, PancakeMaker };
  Kind kind = Kind::CoffeeMachine;
  std::vector<engine::Vector3> positions;
  int applianceNo = 0;  // a juicer's record index in the shop's appliance list
};

// An appliance: a group of places, with an upgrade record when `upgrade` is set.
struct KitchenApplianceLayout {
  std::string id;                   // node name
  std::string name;                 // record name for the upgrade (defaults to id)
  std::optional<ItemType> upgrade;  // none: always available
  bool isUpdateAble = false;
  engine::Vector3 position;
  std::vector<std::string> levelPictures;  // picture per owned level
  std::vector<StationLayout> stations;     // two-slot appliances: slot 1, slot 2
  std::vector<SourceLayout> sources;
  std::vector<StorageLayout> storage;         // up to four
  std::vector<EmptySpaceLayout> emptySpaces;  // up to two
  std::optional<LevelArrangementLayout> levelLayout;
};

struct WaiterLayout {
  engine::Vector3 position;
  float moveSpeed = 600;
  int looks = 2;  // look 1 is the speed-booster look
};

struct KitchenLayout {
  int restaurant = 0;
  std::array<engine::Vector3, 4> corners{};
  WaiterLayout waiter;
  std::optional<PlaceLayout> bin;
  std::vector<PlaceLayout> seats;
  std::vector<KitchenApplianceLayout> appliances;
  std::vector<std::string> chefStoves;  // station ids the chef watches (0 or 2)
  bool assistantCook = false;
  engine::Vector3 chefPosition, assistantPosition;
};

struct KitchenLayoutResult {
  std::optional<KitchenLayout> layout;
  std::string error;  // set when layout is empty
};

// Reads a layout document. `source` names it in messages.
KitchenLayoutResult ParseKitchenLayout(std::string_view text, const std::string& source);
// Reads the shipped layout of restaurant `restaurant` (from 1): text asset "kitchens/restaurant<R>".
KitchenLayoutResult LoadKitchenLayout(int restaurant);
// Expands the brace ranges of an id pattern.
std::vector<std::string> ExpandIdPattern(std::string_view pattern);
// Whether a scene point lies on a side of the corner rectangle (coordinates cut to whole numbers).
bool OnCornerRectangle(const std::array<engine::Vector3, 4>& corners, engine::Vector3 point);
