/*
 * Works the level-info panel's booster row by reading what the panel shows and pressing its
 * buttons, so the panel's nodes are the only record of what is owned, chosen or affordable.
 * ChooseBoosters first waits out a possible announcement and answers it, and only then may it buy
 * and tick boosters. Row looks up every path again at each call, so each answer reflects the panel
 * after the latest tap.
 */
#include "scenes/bot/booster_choice.h"

#include <cstdlib>
#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "scenes/bot/tap.h"

namespace {
constexpr double kAnnouncement = 0.8;  // the announcement comes 0.61 s after the panel opens
constexpr double kPanelOpen = 0.7;
constexpr int kPrice = 25;
constexpr int kSpareGems = 10;
constexpr const char* kRow = "Canvas/LevelInfoPanel/Frame/Boosters/";
constexpr const char* kDialog = "Canvas/BoosterBuyDialog/Frame/";
constexpr const char* kKinds[] = {"doubleCoins", "NOBurn", "WaiterspeedUp", "InstantCook", "NoAngery"};

class Row {
 public:
  explicit Row(BotHands& hands) : hands_(hands) {}

  bool Shown(const std::string& path) const { return ShownNode(hands_.scene(), path) != nullptr; }
  std::string Text(const std::string& path) const {
    engine::Node* n = ShownNode(hands_.scene(), path);
    auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "";
  }
  bool Open(const char* kind) const { return Shown(std::string(kRow) + kind + "/Badge"); }
  bool Chosen(const char* kind) const { return Shown(std::string(kRow) + kind + "/Tick"); }
  // A hidden or absent count reads as empty text and, like "+", means none owned.
  bool Owned(const char* kind) const {
    const std::string count = Text(std::string(kRow) + kind + "/Badge/Count");
    return !count.empty() && count != "+";
  }
  int Gems() const { return std::atoi(Text("Canvas/Header/Gems/Value").c_str()); }
  bool Tap(const char* kind) { return hands_.press(std::string(kRow) + kind); }
  // The condition never holds, so the wait runs its full time and the panel can settle before it
  // is read.
  void Settle() {
    hands_.waitFor([] { return false; }, kPanelOpen);
  }

  // Closes the buy dialog, buying first when asked; true when it bought.
  bool CloseDialog(bool buy) {
    if (!Shown(std::string(kDialog) + "Buy")) return false;
    Settle();
    const int before = Gems();
    if (buy && hands_.press(std::string(kDialog) + "Buy")) {
      Settle();
      // A drop in the gems shown is the proof of purchase; without it the dialog is closed and the
      // result is false.
      if (Gems() < before) return true;
    }
    if (hands_.press(std::string(kDialog) + "Close")) Settle();
    return false;
  }

 private:
  BotHands& hands_;
};
}  // namespace

BoosterChoice ChooseBoosters(BotHands& hands, bool useBoosters) {
  BoosterChoice choice;
  Row row(hands);
  hands.waitFor([] { return false; }, kAnnouncement);
  // An announcement leaves only the pointed booster tappable.
  if (row.Shown("Canvas/TutorialHand"))
    for (const char* kind : kKinds) {
      if (!row.Open(kind) || !row.Tap(kind)) continue;
      row.CloseDialog(false);
      // Tapping a ticked booster unticks it.
      if (row.Chosen(kind)) row.Tap(kind);
      break;
    }
  if (!useBoosters) return choice;
  for (const char* kind : kKinds) {
    if (!row.Open(kind)) continue;
    if (!row.Owned(kind)) {
      // With 35 gems it buys and keeps 10; with 34 it skips the kind.
      if (row.Gems() < kPrice + kSpareGems || !row.Tap(kind)) continue;
      if (!row.CloseDialog(true)) continue;
      ++choice.bought;
    }
    // The tick is checked first because a second tap would undo the choice.
    if (!row.Chosen(kind)) row.Tap(kind);
    choice.chosen += row.Chosen(kind);
  }
  return choice;
}
