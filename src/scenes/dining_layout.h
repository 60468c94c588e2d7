#pragma once
// The dining room of one restaurant (assets/dining/restaurant<R>.json): the customer figures (look and
// start point), the pile pictures and coins, the order bubble's place and scale, and the voices. Read
// beside the kitchen layout (scenes/kitchen_layout.h); a document that fails is rejected with a
// message naming the field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

struct DiningFigure {
  std::string look;  // character picture ("customer3")
  engine::Vector3 start;
};

struct DiningLayout {
  int restaurant = 0;
  std::vector<DiningFigure> figures;
  engine::Vector2 figureSize{170, 230};
  std::string smallPile, largePile, coin;
  int coins = 10;  // coin pictures of a pile
  engine::Vector3 pileOffset;
  engine::Vector3 bubbleOffset;
  float bubbleScale = 0.2f;
  std::vector<std::string> happy, sad;
  std::string arrival, order, greeting;
};

struct DiningLayoutResult {
  std::optional<DiningLayout> layout;
  std::string error;
};

// Reads a dining layout document; `source` names it in messages.
DiningLayoutResult ParseDiningLayout(std::string_view text, const std::string& source);
// The shipped dining room of restaurant `restaurant` (text asset "dining/restaurant<R>").
DiningLayoutResult LoadDiningLayout(int restaurant);
