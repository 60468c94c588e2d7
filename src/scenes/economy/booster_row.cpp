/*
 * Builds the row of booster buttons on the level-info panel and the dialog that sells a booster.
 * One BoosterManager on the row is the shared hub: every button gets a Boost component filled from
 * the table below, is listed in the manager, and sends its clicks there. The manager also receives
 * the unlock label and the dialog's picture, price and buttons, so its pointers are complete only
 * when the install function returns.
 */
#include "scenes/economy/booster_row.h"

#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/map/MapFeatures.h"
#include "game/map/MapSelectionScript.h"
#include "game/rewards/BoosterManager.h"
#include "scenes/economy/panel_widgets.h"
#include "scenes/widgets.h"

namespace {
using engine::Node;

struct BoosterLook {
  Boosts kind;
  const char* sprite;
  int unlockAt;  // levels the first restaurant has opened
  const char* announcement;
};
// The order here is the order on screen from left to right. The install loop takes its count and
// spacing from the table's size, so a new entry needs no other change in this code.
constexpr BoosterLook kBoosters[] = {
    {Boosts::doubleCoins, "booster_doubleCoins", 4,
     "New booster: Double Coins! Every tip of the level counts twice. Tap it to take it into the level."},
    {Boosts::NOBurn, "booster_noBurn", 6,
     "New booster: No Burn! Nothing burns on the stove for a whole level. Tap it to take it into the level."},
    {Boosts::WaiterspeedUp, "booster_speedUp", 8,
     "New booster: Fast Waiter! The waiter runs three times faster. Tap it to take it into the level."},
    {Boosts::InstantCook, "booster_instantCook", 10,
     "New booster: Instant Cook! Everything cooks in one second. Tap it to take it into the level."},
    {Boosts::NoAngery, "booster_noAngery", 12,
     "New booster: No Angry Customers! Nobody leaves in anger. Tap it to take it into the level."},
};
// Buttons of 76 placed every 112 leave a gap of 36 between neighbours.
constexpr float kButton = 76, kStep = 112;
}  // namespace

void InstallBoosterRow(MapFeatureSlot& slot) {
  if (!slot.map || !slot.panelRoot) return;
  Node* row = slot.panelRoot;
  // Right of the store button's pointer, above the play button.
  row->localPosition.x += 190;
  // Both offsets are added to the place the holder already has, so installing twice on one slot
  // would move the row again.
  row->localPosition.y += 20;
  row->SetActive(true);
  auto* manager = row->AddComponent<BoosterManager>();
  manager->mSS = slot.map;
  for (size_t i = 0; i < std::size(kBoosters); ++i) {
    const BoosterLook& look = kBoosters[i];
    // Centres the row on its node: with five entries the first sits at -112 * 4 / 2 = -224, the
    // third at 0 and the last at 224.
    const float x = -kStep * (std::size(kBoosters) - 1) / 2.0f + kStep * static_cast<float>(i);
    // No click handler is passed yet, because it needs the Boost component, which can only be
    // added once the button's node exists.
    engine::Button* button =
        AddCaptionButton(row, std::string(BoostName(look.kind)), look.sprite, {x, 0, 0}, {kButton, kButton}, nullptr);
    auto* boost = button->node()->AddComponent<Boost>();
    boost->boosterType = look.kind;
    boost->unlockAt = look.unlockAt;
    boost->boosterSprite = look.sprite;
    boost->TutorialDesc = look.announcement;
    Node* badge = AddImage(button->node(), "Badge", "circle_orange", {32, 30, 0}, {44, 44});
    boost->countText = AddLabel(badge, "Count", "", {0, 0, 0}, {44, 40}, 26, engine::Color::white(), true);
    boost->tickImage = AddImage(button->node(), "Tick", "check", {-28, -26, 0}, {40, 40});
    boost->tickImage->SetActive(false);
    // The pointers are copied into the handler. The manager sits on the row and the Boost on the
    // button itself, so both belong to the same branch of nodes as the button.
    button->onClick.AddListener([manager, boost] { manager->ClickOnBoostBtn(boost); });
    manager->boostButtons.push_back(boost);
  }
  manager->UnlocksAtlevel = AddLabel(row, "UnlockText", "", {0, 70, 0}, {500, 46}, 30, std::nullopt, true);
  manager->UnlocksAtlevel->node()->SetActive(false);

  // The buy dialog over the whole map.
  Node* canvas = row;
  while (canvas->parent()) canvas = canvas->parent();
  // Hung from the topmost node found by the loop above: as a child of the row it would be shifted
  // by the row's position and hidden together with the panel.
  PopUp dialog = AddPopUp(canvas, "BoosterBuyDialog", {800, 560}, "BOOSTER");
  manager->boosterBuyDialouge = dialog.root;
  manager->boosterImage = AddImage(dialog.frame, "Booster", "", {0, 90, 0}, {150, 150})->GetComponent<engine::Image>();
  AddImage(dialog.frame, "GemIcon", "gem", {-50, -40, 0}, {60, 60});
  manager->price = AddLabel(dialog.frame, "Price", "", {40, -40, 0}, {120, 60}, 44, std::nullopt, true);
  AddCaptionButton(
      dialog.frame, "Buy", "button_green", {-150, -180, 0}, {260, 100}, [manager] { manager->ClickOnBuyBtn(); }, "BUY");
  // The map pointer is copied out of the slot, because the slot is only a reference and need not
  // exist any more when the click comes.
  manager->buyGemsBtn = AddCaptionButton(
      dialog.frame, "FreeGems", "button_blue", {150, -180, 0}, {260, 100},
      [map = slot.map] { map->ShowRewardedVideo(); }, "FREE GEMS");
  AddPopUpClose(dialog);
}
