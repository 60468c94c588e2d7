#pragma once
// The item id and price of a customer's order, built from the dish's name and the restaurant's food
// items: "egg_bread_cheese" with egg (upgradable, level 2, cookable), bread (upgradable, level 1) and
// cheese (plain) is "eggL2cooked+breadL1+cheese". The kitchen must produce exactly these strings; an
// item is served only on an exact match.
#include <string>
#include <string_view>

#include "game/data/GameData.h"

struct OrderIdAndPrice {
  std::string id;
  int price = 0;
  friend bool operator==(const OrderIdAndPrice&, const OrderIdAndPrice&) = default;
};

// `orderName` is an `Order` name; each piece between "_" is looked up by itemName in `shop.foodItems`
// (the first match). A piece without a match stays as written and adds no price; a sale price missing
// for the item's level adds nothing either.
OrderIdAndPrice BuildOrderId(std::string_view orderName, const Restorentshop& shop);
