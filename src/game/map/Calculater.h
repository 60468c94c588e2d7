#pragma once
// The designers' order-value calculator: a text such as "0+7+1" lists `Order` numbers joined with "+",
// and the total is what those dishes are worth. Only the dishes 0 to 37 carry a design value.
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/Order.h"

class Calculater {
 public:
  // Design value of a dish, or nothing for a dish without one (38 and above).
  static std::optional<int> OrderValue(Order order);
  // Adds the values of the parts of `input` split at "+". A part counts only when it is exactly the
  // decimal number of a dish that has a value ("7", not "07" or " 7"); other parts add nothing.
  static int Sum(std::string_view input);
  // The parts of `input` that Sum counts as nothing: no dish number, or a dish without a value.
  static std::vector<std::string_view> PartsWithoutValue(std::string_view input);
};
