/*
 * Cuts the dish name at its underscores from left to right and grows the id and the price
 * together, one piece at a time, from the food item that matches each piece.
 */
#include "game/customers/OrderId.h"

#include <algorithm>

namespace {

const FoodItems* FindFood(const Restorentshop& shop, std::string_view name) {
  for (const auto& item : shop.foodItems)
    if (item.itemName == name) return &item;
  return nullptr;
}

int PriceAt(const FoodItems& item, int index) {
  return index >= 0 && index < static_cast<int>(item.salePrice.size()) ? item.salePrice[index] : 0;
}

}  // namespace

OrderIdAndPrice BuildOrderId(std::string_view orderName, const Restorentshop& shop) {
  OrderIdAndPrice result;
  size_t start = 0;
  bool first = true;
  // The last piece ends at the size, so start becomes size + 1 and the loop stops; an empty name
  // still yields one empty piece.
  while (start <= orderName.size()) {
    const size_t end = std::min(orderName.find('_', start), orderName.size());
    const std::string_view name = orderName.substr(start, end - start);
    std::string piece(name);
    if (const FoodItems* item = FindFood(shop, name)) {
      if (item->isUpdateAble) {
        piece += "L" + std::to_string(item->CurrentLevel);
        // Levels count from 1, prices from 0: level 2 reads salePrice[1].
        result.price += PriceAt(*item, item->CurrentLevel - 1);
      } else {
        result.price += PriceAt(*item, 0);
      }
      if (item->isCookable) piece += "cooked";
    }
    if (!first) result.id += "+";
    result.id += piece;
    first = false;
    start = end + 1;
  }
  return result;
}
