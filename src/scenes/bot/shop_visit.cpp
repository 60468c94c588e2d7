/*
 * Drives one trip through a restaurant's upgrade shop by pressing node paths and reading label
 * text back from the scene. VisitShop opens the shop, tries the badged entry, loops over cheap
 * appliance upgrades and closes the shop again. The Shop object stores no prices or balances: each
 * query looks its nodes up anew, so a decision rests on what the screen shows at that moment. The
 * waits between taps therefore matter, since a label read before a panel has settled may still
 * hold the previous value.
 */
#include "scenes/bot/shop_visit.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scenes/bot/tap.h"

namespace {
constexpr double kPanelOpen = 0.7;     // a pop-up's opening animation
constexpr double kTutorialWait = 3.0;  // the shop tutorial holds the buttons 2 s
constexpr double kPopUpRefresh = 1.2;  // the pop-up shows the next level 1 s after a purchase
constexpr int kMaxSpeedUpsPerVisit = 6;

// atoi reads the leading number and gives 0 for text without one, so a hidden label, which Text
// returns as "", counts as 0.
int Number(const std::string& text) {
  return std::atoi(text.c_str());
}

class Shop {
 public:
  Shop(BotHands& hands, int restaurant) : hands_(hands), root_("Canvas/ShopPanels/Shop" + std::to_string(restaurant)) {}

  bool Open() {
    // The press is itself the awaited condition: it is tried again while the button refuses taps
    // and stops at the first tap taken.
    if (!hands_.waitFor([&] { return hands_.press(kStore); }, kTutorialWait)) return false;
    return hands_.waitFor([&] { return Shown(root_ + "/Frame"); }, 2) && Settle();
  }

  void Close() {
    ClosePopUps();
    hands_.press(root_ + "/Frame/Close");
    Settle();
  }

  // Taps the entry, then buys when the pop-up's price is within what `affordable` allows.
  bool Buy(const std::string& entry, const std::function<bool(int coins, int gems)>& affordable) {
    // Buy can leave its pop-up open, after a purchase as well as after a refused price, and a
    // covered entry takes no tap.
    ClosePopUps();
    if (!hands_.waitFor([&] { return hands_.press(entry); }, kTutorialWait)) return false;
    const std::string popUp = root_ + "/BuyPopUp/Frame";
    if (!hands_.waitFor([&] { return Shown(popUp + "/Buy"); }, 2)) return false;
    Settle();
    const int coins = Number(Text(popUp + "/CoinsPrice/Value"));
    // A hidden gems price means the purchase costs no gems.
    const int gems = Shown(popUp + "/GemsPrice") ? Number(Text(popUp + "/GemsPrice/Value")) : 0;
    if (!affordable(coins, gems)) return false;
    const int walletBefore = Wallet();
    if (!hands_.waitFor([&] { return hands_.press(popUp + "/Buy"); }, kTutorialWait)) return false;
    // The condition is never true, so this is a plain pause of the full time; the wallet is read
    // only after it.
    hands_.waitFor([] { return false; }, kPopUpRefresh);
    // A lower coin count proves a purchase paid in coins. A price of 0 coins and 5 gems leaves the
    // coins unchanged, so there the absence of the not-enough panel counts as success.
    return Wallet() < walletBefore || (coins == 0 && !Shown(root_ + "/NotEnoughPanel"));
  }

  // The entry with the recommended badge, or "".
  std::string Recommended() const {
    for (const char* page : {"/Frame/AppliancesPage", "/Frame/FoodPage"}) {
      engine::Node* list = Node(root_ + page);
      for (int i = 0; list && i < list->childCount(); ++i) {
        engine::Node* entry = list->GetChild(i);
        if (entry->Find("Recommended") && entry->Find("Recommended")->activeSelf())
          return root_ + page + "/" + entry->name();
      }
    }
    return "";
  }

  // The appliance entry with the lowest coins price still to buy, and that price; "" when none.
  std::pair<std::string, int> CheapestApplianceUpgrade() {
    // Node returns only shown nodes, so the tab has to be open before its page can be read.
    hands_.press(root_ + "/Frame/AppliancesTab");
    const std::string page = root_ + "/Frame/AppliancesPage";
    engine::Node* list = Node(page);
    // A price must be strictly lower to replace the best one, so the first of two equal prices is
    // kept.
    std::pair<std::string, int> best{"", INT_MAX};
    for (int i = 0; list && i < list->childCount(); ++i) {
      engine::Node* entry = list->GetChild(i);
      const std::string level = Text(page + "/" + entry->name() + "/Level");
      const std::string price = Text(page + "/" + entry->name() + "/Price");
      if (level.rfind("Lv ", 0) != 0 || price.empty()) continue;  // fully upgraded or locked
      if (Number(price) < best.second) best = {page + "/" + entry->name(), Number(price)};
    }
    return best;
  }

  int Wallet() const { return Number(Text(root_ + "/Frame/Coins")); }
  int Gems() const { return Number(Text(root_ + "/Frame/Gems")); }

 private:
  static constexpr const char* kStore = "Canvas/LevelInfoPanel/Frame/StoreButton";

  bool Settle() {
    hands_.waitFor([] { return false; }, kPanelOpen);
    return true;
  }
  void ClosePopUps() {
    for (const char* popUp : {"/NotEnoughPanel", "/FullUpgradedPanel", "/BuyPopUp"})
      if (Shown(root_ + popUp) && hands_.press(root_ + popUp + "/Frame/Close")) Settle();
  }
  engine::Node* Node(const std::string& path) const { return ShownNode(hands_.scene(), path); }
  bool Shown(const std::string& path) const { return Node(path) != nullptr; }
  std::string Text(const std::string& path) const {
    engine::Node* n = Node(path);
    auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "";
  }

  BotHands& hands_;
  std::string root_;
};
}  // namespace

ShopVisit VisitShop(BotHands& hands, int restaurant, bool speedUps) {
  ShopVisit visit;
  Shop shop(hands, restaurant);
  if (!shop.Open()) return visit;
  if (const std::string required = shop.Recommended(); !required.empty()) {
    const bool bought =
        shop.Buy(required, [&](int coins, int gems) { return coins <= shop.Wallet() && gems <= shop.Gems(); });
    visit.upgradesBought += bought;
  }
  for (int i = 0; speedUps && i < kMaxSpeedUpsPerVisit; ++i) {
    const auto [entry, price] = shop.CheapestApplianceUpgrade();
    // With 500 coins a price of 250 passes; after that purchase 250 coins remain and the next
    // upgrade may cost 125 at most.
    if (entry.empty() || price > shop.Wallet() / 2) break;
    const bool bought =
        shop.Buy(entry, [&](int coins, int gems) { return coins <= shop.Wallet() / 2 && gems <= shop.Gems(); });
    // After a failed purchase the same entry would still be the cheapest, and the loop would only
    // try it again.
    if (!bought) break;
    ++visit.upgradesBought;
  }
  shop.Close();
  return visit;
}
