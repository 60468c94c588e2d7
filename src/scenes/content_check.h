#pragma once
// The content checker: proves that the shipped game data and the kitchen layouts fit together.
//
// Every restaurant of the game data needs a kitchen and a dining layout, with no key their readers do not
// know (each unknown key is one line, and that layout is checked no further). For every level of every
// restaurant it works out which items the kitchen
// can make on that level (which places are available, which ids the sources hand out and the stations
// turn them into, at the upgrade levels the player can own) and checks that each ordered dish can be
// made and drawn. It also checks the records every upgrade reads (prices and times at every level),
// that every required upgrade names a real record and level offered in the kitchen, that each layout
// loads (standing points on the waiter's rectangle), that the dining room has figures for its seats,
// that every level bringing a new item has a tutorial whose steps point at places the kitchen has on
// that level, and that every dish of the game is ordered somewhere.
//
// The kitchen model follows the level scene's set-up rules (CheckUpdate): availability by the level a
// record unlocks on, the level suffix of upgradable food, the slots of two-slot appliances and the
// storage spots and counter spaces opened by their levels.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "scenes/kitchen_layout.h"

struct ContentSources {
  GameData data;
  // The kitchen layout text of restaurant r (from 1), or nothing when the restaurant has no kitchen yet.
  std::function<std::optional<std::string>(int)> kitchenText;
  // The dining layout text of restaurant r (from 1), or nothing.
  std::function<std::optional<std::string>(int)> diningText;
  // The tutorial scripts text of restaurant r (from 1), or nothing.
  std::function<std::optional<std::string>(int)> tutorialText;
};

// One line per problem; empty when the content is sound.
std::vector<std::string> CheckContent(const ContentSources& sources);

// The same over the text assets of the running runtime ("GameData", "kitchens/restaurant<R>",
// "dining/restaurant<R>"). A game data asset that cannot be read is itself a problem, and so is a value
// in it the reader cannot take as written (it reads as the field's default, or a list as its first
// entries, and the debug log names it).
std::vector<std::string> CheckShippedContent();

// What a kitchen can make on one level of its restaurant with the shop at the given upgrade levels:
// every id a hand can hold there. `level` counts from 1.
std::vector<std::string> ProducibleIds(const KitchenLayout& layout, const Restorentshop& shop, int level);
