#include "game/map/Calculater.h"

#include <array>
#include <charconv>

namespace {
// Value of each dish 0 to 37, by `Order` number.
constexpr std::array<int, 38> kOrderValues = {
    30, 15, 15, 15, 10, 10, 15, 45, 35, 50,  // egg_bread .. bacon_bread_cheese
    15, 40, 55, 45, 60, 50, 65, 15, 10, 10,  // corn .. Fries
    30, 45, 35, 50, 45, 50, 45, 50, 15, 10,  // stake_bun .. cupcake
    10, 10, 30, 20, 35, 35, 50, 50,          // sandwitch .. pratzel_carimal_nut
};

// The dish number written exactly as `part`, without sign, blanks or leading zeros.
std::optional<int> DishNumber(std::string_view part) {
  if (part.empty() || (part.size() > 1 && part.front() == '0')) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
  if (error != std::errc() || end != part.data() + part.size() || number < 0) return std::nullopt;
  return number;
}
}  // namespace

std::optional<int> Calculater::OrderValue(Order order) {
  const int number = static_cast<int>(order);
  if (number < 0 || number >= static_cast<int>(kOrderValues.size())) return std::nullopt;
  return kOrderValues[static_cast<size_t>(number)];
}

namespace {
// Calls `visit` with each part of `input` split at "+" and its value, if it has one.
template <class Visit>
void ForEachPart(std::string_view input, Visit visit) {
  size_t start = 0;
  while (true) {
    const size_t plus = input.find('+', start);
    const std::string_view part =
        input.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    std::optional<int> value;
    if (const auto number = DishNumber(part)) value = Calculater::OrderValue(static_cast<Order>(*number));
    visit(part, value);
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
}
}  // namespace

int Calculater::Sum(std::string_view input) {
  int total = 0;
  ForEachPart(input, [&](std::string_view, std::optional<int> value) { total += value.value_or(0); });
  return total;
}

std::vector<std::string_view> Calculater::PartsWithoutValue(std::string_view input) {
  std::vector<std::string_view> parts;
  ForEachPart(input, [&](std::string_view part, std::optional<int> value) {
    if (!value) parts.push_back(part);
  });
  return parts;
}
