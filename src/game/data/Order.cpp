/*
 * Converts dishes between number and name, and splits a name into its food items. The functions
 * rest on one table indexed by the enum's integer value, so a number is looked up directly after a
 * bounds check, while a name is found by scanning.
 */
#include "game/data/Order.h"

#include <array>

namespace {

// Entry i must name the Order whose value is i, because both lookups turn one into the other with
// a cast. One entry too many does not compile, but one too few does, and leaves an empty name at
// the end.
constexpr std::array<std::string_view, kOrderCount> kNames = {
    "egg_bread",
    "coffee",
    "orange",
    "pomegranate",
    "cake",
    "crossiant",
    "macroon",
    "egg_bread_cheese",
    "bacon_bread",
    "bacon_bread_cheese",
    "corn",
    "chicken_bread",
    "chicken_bread_cheese",
    "turkey_bread",
    "turkey_bread_cheese",
    "sausage_bread",
    "sausage_bread_cheese",
    "Coke",
    "chips",
    "Fries",
    "stake_bun",
    "stake_bun_cheese",
    "sausage_bun",
    "sausage_bun_cheese",
    "stake_bun_bacon",
    "sausage_bun_bacon",
    "stake_bun_lattuce",
    "sausage_bun_lattuce",
    "Icecream",
    "cupcake",
    "sandwitch",
    "cookies",
    "fruite",
    "pratzel",
    "pratzel_chocolate",
    "pratzel_carimal",
    "pratzel_chocolate_sprinkel",
    "pratzel_carimal_nut",
    "pancake_topping",
    "DrumSticks",
    "Donuts",
    "patty",
    "patty_bun_pork_cheese_salad",
    "brownie",
    "Fanta",
    "steak",
    "steak_sauce",
    "steak_sauce_tomato",
    "steak_sauce_tomato_Asparagus",
    "steak_sauce_tomato_Asparagus_lemon",
};

}  // namespace

std::string_view OrderName(Order order) {
  const int value = static_cast<int>(order);
  if (value < 0 || value >= kOrderCount) return {};
  return kNames[static_cast<size_t>(value)];
}

std::optional<Order> OrderFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Order>(i);
  return std::nullopt;
}

std::vector<std::string> OrderFoodNames(Order order) {
  std::vector<std::string> foods;
  const std::string_view name = OrderName(order);
  size_t start = 0;
  // For "egg_bread" the pieces start at 0 and 4; start then becomes 10, past the length of 9, and
  // the loop ends. The empty name of an invalid order gives an empty list.
  while (start < name.size()) {
    const size_t end = name.find('_', start);
    const size_t stop = end == std::string_view::npos ? name.size() : end;
    foods.emplace_back(name.substr(start, stop - start));
    start = stop + 1;
  }
  return foods;
}
