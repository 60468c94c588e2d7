/*
 * Fills the buy pop-up for the step from the owned level to the next and words the message for a
 * price that is too high. Each FillBuyPopUp works out a Bar from its record, and Apply writes it,
 * together with the price, into the widgets that are set. The arrow state is returned and not
 * played, which leaves the caller to start it once the pop-up is showing.
 */
#include "game/upgrades/PopUpItems.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/data/GameData.h"

namespace {
struct Bar {
  std::string name, change;
  // Fill amounts, where 1 is a full bar. For profit and space the upper one is the value now and
  // the lower one the value after the step; for processing time it is the reverse.
  float upper = 0, lower = 0;
  std::string arrow;
};

// Entry k of a list, the last one when k runs past it, 0 for an empty list.
int At(const std::vector<int>& list, int k) {
  if (list.empty()) return 0;
  return list[std::clamp(k, 0, static_cast<int>(list.size()) - 1)];
}

float Ratio(int a, int b) {
  // A record without prices or times gives a divisor of 0, which yields an empty bar here.
  return b != 0 ? static_cast<float>(a) / static_cast<float>(b) : 0.0f;
}

void SetText(engine::Label* label, const std::string& text) {
  if (label) label->text = text;
}

void Apply(PopUpItems& popUp, const Bar& bar, const std::vector<BuyPrice>& prices, int level) {
  SetText(popUp.barName, bar.name);
  SetText(popUp.dis, bar.change);
  if (popUp.fillbarUper) popUp.fillbarUper->fillAmount = bar.upper;
  if (popUp.fillBar) popUp.fillBar->fillAmount = bar.lower;
  // Entry `level` is the price of the step to level + 1. A level outside the list gets a default
  // BuyPrice.
  const BuyPrice price = level >= 0 && level < static_cast<int>(prices.size()) ? prices[level] : BuyPrice{};
  SetText(popUp.diamonds, std::to_string(price.daimonds));
  const bool gems = price.daimonds >= 1;
  if (popUp.diamonds && popUp.diamonds->node()->parent()) popUp.diamonds->node()->parent()->SetActive(gems);
  if (popUp.coins && popUp.coins->node()->parent())
    popUp.coins->node()->parent()->localPosition = gems ? popUp.pos1 : popUp.pos2;
  SetText(popUp.coins, std::to_string(price.coins));
}

bool IsTwoSlot(const std::string& name) {
  return name == "stove" || name == "pancakemaker" || name == "grill";
}
}  // namespace

std::string FillBuyPopUp(PopUpItems& popUp, const FoodItems& food, int level) {
  // The last price is the full length of the bar. With prices 10, 15 and 20 at level 1, the text
  // is "10$ to 15$" and the fills are 0.5 and 0.75.
  const int max = food.salePrice.empty() ? 0 : food.salePrice.back();
  Bar bar{"Profit", "", 0, 0, "arrow"};
  if (level >= 1) {
    const int before = At(food.salePrice, level - 1);
    const int after = At(food.salePrice, level);
    bar.change = std::to_string(before) + "$ to " + std::to_string(after) + "$";
    bar.upper = Ratio(before, max);
    bar.lower = Ratio(after, max);
  } else {
    bar.upper = bar.lower = Ratio(At(food.salePrice, 0), max);
  }
  Apply(popUp, bar, food.buyPrice, level);
  return bar.arrow;
}

std::string FillBuyPopUp(PopUpItems& popUp, const Appliances& appliance, int level) {
  const auto& speed = appliance.cookingSpeed;
  // Times are measured against the first entry. With 10, 8 and 6 at level 1 the text is "10Sec to
  // 8Sec", the upper fill 0.8 and the lower 1.
  const int first = At(speed, 0);
  auto processing = [&](int before, int after) {
    return Bar{"Processing Time", std::to_string(before) + "Sec to " + std::to_string(after) + "Sec",
               Ratio(after, first), Ratio(before, first), "arrow2"};
  };
  Bar bar;
  if (appliance.itemName == "storage" || appliance.itemName == "emptyspace") {
    bar = {"Space", "+ 1", Ratio(level, appliance.MaxLevel), Ratio(level + 1, appliance.MaxLevel), "arrow"};
  } else if (level == 0) {
    bar = {"Processing Time", "", 1, 1, ""};
  } else if (IsTwoSlot(appliance.itemName)) {
    // The step to level 2 adds the second slot, so it is shown as space going from half to full
    // and not as a shorter time.
    bar =
        level + 1 == 2 ? Bar{"Space", "+ 1", 0.5f, 1, "arrow"} : processing(At(speed, level - 2), At(speed, level - 1));
  } else {
    bar = processing(At(speed, level - 1), At(speed, level));
  }
  Apply(popUp, bar, appliance.buyPrice, level);
  return bar.arrow;
}

std::string NotEnoughResourcesText(int coinsShort, int gemsShort) {
  // A shortage of zero or less means the player has enough, so callers can pass price minus
  // balance as it comes.
  const bool coins = coinsShort >= 1;
  const bool gems = gemsShort >= 1;
  if (coins && gems) return "You are short of coins and gems, purchase pack of coins and gems to update";
  if (coins) return "You are short of coins, purchase pack of coins to update";
  if (gems) return "You are short of gems, purchase pack of gems to update";
  return "";
}
