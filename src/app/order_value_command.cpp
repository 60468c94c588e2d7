// emberfold order-value "0+7+1": the designers' calculator for what a list of dishes is worth.
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "game/map/Calculater.h"

namespace {
// "0 egg_bread, 1 coffee, ..." for every dish that has a value.
std::string DishList() {
  // Dishes without a value are skipped but keep their number, so the printed numbers can have
  // gaps.
  std::string list;
  for (int number = 0; number < kOrderCount; ++number) {
    const auto order = static_cast<Order>(number);
    if (!Calculater::OrderValue(order)) continue;
    if (!list.empty()) list += ", ";
    list += std::to_string(number) + " " + std::string(OrderName(order));
  }
  return list;
}
}  // namespace

void AddOrderValueCommand(CLI::App& app) {
  auto* sub = app.add_subcommand("order-value", "Print what the dishes of an order are worth (\"0+7+1\")");
  sub->footer("Dish numbers: " + DishList());
  // Shared with the callback because CLI11 fills the text while parsing, after this function has
  // returned.
  auto input = std::make_shared<std::string>();
  sub->add_option("dishes", *input, "Dish numbers joined with '+' (listed below)")->required();
  AddCommand(app, sub, [input] {
    // Checked before summing, so one bad part refuses the whole order instead of giving a partial
    // sum; the message names just the first of them.
    const auto wrong = Calculater::PartsWithoutValue(*input);
    if (!wrong.empty()) {
      std::cerr << "order-value: \"" << wrong.front()
                << "\" is not the number of a dish with a value; see emberfold order-value --help\n";
      return 2;
    }
    std::cout << Calculater::Sum(*input) << "\n";
    return 0;
  });
}
