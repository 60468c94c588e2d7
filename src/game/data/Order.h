#pragma once
// The dishes a customer can order. A value's name is what matters: split at "_" it gives the food item
// names the dish is made of ("egg_bread_cheese" is egg, bread and cheese; "coffee" is coffee alone).
// The saved game stores an order as its integer value, so values never change; new dishes are appended.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Order : int {
  egg_bread = 0,
  coffee = 1,
  orange = 2,
  pomegranate = 3,
  cake = 4,
  crossiant = 5,
  macroon = 6,
  egg_bread_cheese = 7,
  bacon_bread = 8,
  bacon_bread_cheese = 9,
  corn = 10,
  chicken_bread = 11,
  chicken_bread_cheese = 12,
  turkey_bread = 13,
  turkey_bread_cheese = 14,
  sausage_bread = 15,
  sausage_bread_cheese = 16,
  Coke = 17,
  chips = 18,
  Fries = 19,
  stake_bun = 20,
  stake_bun_cheese = 21,
  sausage_bun = 22,
  sausage_bun_cheese = 23,
  stake_bun_bacon = 24,
  sausage_bun_bacon = 25,
  stake_bun_lattuce = 26,
  sausage_bun_lattuce = 27,
  Icecream = 28,
  cupcake = 29,
  sandwitch = 30,
  cookies = 31,
  fruite = 32,
  pratzel = 33,
  pratzel_chocolate = 34,
  pratzel_carimal = 35,
  pratzel_chocolate_sprinkel = 36,
  pratzel_carimal_nut = 37,
  pancake_topping = 38,
  DrumSticks = 39,
  Donuts = 40,
  patty = 41,
  patty_bun_pork_cheese_salad = 42,
  brownie = 43,
  Fanta = 44,
  steak = 45,
  steak_sauce = 46,
  steak_sauce_tomato = 47,
  steak_sauce_tomato_Asparagus = 48,
  steak_sauce_tomato_Asparagus_lemon = 49,
};

// Number of `Order` values; valid values are 0 .. kOrderCount - 1.
inline constexpr int kOrderCount = 50;

// The value's name ("egg_bread_cheese"); empty for a number that names no dish.
std::string_view OrderName(Order order);
// The value with that exact name, or nothing.
std::optional<Order> OrderFromName(std::string_view name);
// The food item names the dish is made of, in order: its name split at "_".
std::vector<std::string> OrderFoodNames(Order order);
