// emberfold order-value "0+7+1": the designers' calculator for what a list of dishes is worth.
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "game/map/Calculater.h"

void AddOrderValueCommand(CLI::App& app) {
  auto* sub = app.add_subcommand("order-value", "Print what the dishes of an order are worth (\"0+7+1\")");
  auto input = std::make_shared<std::string>();
  sub->add_option("dishes", *input, "Order numbers joined with '+'")->required();
  AddCommand(app, sub, [input] {
    std::cout << Calculater::Sum(*input) << "\n";
    return 0;
  });
}
