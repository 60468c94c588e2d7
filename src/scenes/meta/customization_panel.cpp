/*
 * Builds the map's decoration screen and hooks it to the buttons that open it. Installing only
 * sets up the theme catalogue and the listeners; the screen's nodes are made on opening, through a
 * MadeOnOpen that holds the call to MakeScreen. MakeScreen creates a page per themed restaurant,
 * hands labels and buttons to a CustmizationScript and then fills the pages with previews. From
 * there the buttons just forward to that script.
 */
#include "scenes/meta/customization_panel.h"

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customization/CustmizationScript.h"
#include "game/map/MadeOnOpen.h"
#include "game/map/MapFeatures.h"
#include "game/map/MapSelectionScript.h"
#include "scenes/map_scene.h"
#include "scenes/meta/restaurant_themes.h"
#include "scenes/widgets.h"

namespace {

using engine::Node;

std::string PriceText(const BuyPrice& price) {
  // Coins alone decide what reads as free, so a theme with a price needs coins above 0. {300, 0}
  // gives "300 coins" and {800, 5} gives "800 coins + 5 gems".
  if (price.coins == 0) return "Free";
  std::string text = std::to_string(price.coins) + " coins";
  if (price.daimonds > 0) text += " + " + std::to_string(price.daimonds) + " gems";
  return text;
}

// A theme's page: the restaurant's dining room in small, in the theme's pictures.
Node* AddThemePreview(Node* page, int k, const RestaurantTheme& theme) {
  Node* panel = AddChild(page, "Theme" + std::to_string(k), {0, 0, 0}, false);
  AddLabel(panel, "Name", theme.name, {0, 330, 0}, {1000, 70}, 48, std::nullopt, true);
  Node* room = AddImage(panel, "Room", "frame", {0, 20, 0}, {1240, 540});
  AddImage(room, "Wall", theme.bg, {0, 130, 0}, {1200, 260});
  AddImage(room, "Floor", "floor", {0, -130, 0}, {1200, 260});
  for (int seat = 0; seat < 4; ++seat) {
    // Four seats 260 apart, centred on the room: x is -390, -130, 130 and 390.
    const float x = -390.0f + 260.0f * static_cast<float>(seat);
    AddImage(room, "DiningTable" + std::to_string(seat + 1), theme.dinningTable, {x, -110, 0}, {180, 100});
    AddImage(room, "Chair" + std::to_string(seat + 1), "seat", {x, -160, 0}, {110, 90});
  }
  AddImage(room, "FrontTable", theme.frontTable, {-540, -150, 0}, {110, 110});
  AddImage(room, "CenterTable", theme.centerTable, {0, -60, 0}, {70, 70});
  AddImage(room, "BackTable", theme.backTable, {540, -150, 0}, {110, 110});
  AddLabel(panel, "Price", PriceText(theme.price), {0, -290, 0}, {800, 50}, 36);
  return panel;
}

// Each restaurant tab's theme pages.
void AddThemePreviews(CustmizationScript& script) {
  for (size_t t = 0; t < script.restaurantTabs.size(); ++t) {
    RestaurantPanels& tab = script.restaurantTabs[t];
    // Tabs count from 0 and restaurants from 1, so tab 0 takes the themes of restaurant 1. Options
    // are added in theme order, the order AddCustomizationManager uses too, so option k and
    // catalogue entry k are the same theme.
    const std::vector<RestaurantTheme>& themes = RestaurantThemes(static_cast<int>(t) + 1);
    for (size_t k = 0; k < themes.size(); ++k)
      tab.options.push_back({AddThemePreview(tab.mainPanel, static_cast<int>(k), themes[k]), themes[k].price});
  }
}

// The screen under `holder`, with every restaurant tab's theme pages.
void MakeScreen(Node* holder, MapSelectionScript* map) {
  Panel screen = AddPanel(holder, "Screen", {1780, 1010}, kMapPanelLook, "DECORATE");
  auto* script = screen.root->AddComponent<CustmizationScript>();
  Node* frame = screen.frame;

  // The tabs must be in the list, in restaurant order, before AddThemePreviews runs below: it goes
  // through that list and hangs the previews under each mainPanel.
  for (int r = 1; r <= ThemedRestaurants(); ++r) {
    RestaurantPanels tab;
    tab.mainPanel = AddChild(frame, "Restaurant" + std::to_string(r), {0, 20, 0}, false);
    script->restaurantTabs.push_back(std::move(tab));
  }

  Node* coins = AddImage(frame, "Coins", "bar_cream", {-690, 430, 0}, {260, 70});
  AddImage(coins, "Icon", "coins", {-100, 0, 0}, {60, 60});
  script->CoinsText = AddLabel(coins, "Value", "0", {20, 0, 0}, {180, 60}, 36, std::nullopt, true);
  AddButton(frame, "PreviousButton", "arrow_left", {-770, 40, 0}, {110, 110},
            [script] { script->ChangeOption(false); });
  AddButton(frame, "NextButton", "arrow_right", {770, 40, 0}, {110, 110}, [script] { script->ChangeOption(true); });
  engine::Button* buy =
      AddButton(frame, "BuyButton", "button_green", {0, -410, 0}, {340, 100}, [script] { script->BuyOption(); });
  AddImage(buy->node(), "Icon", "coins", {-100, 0, 0}, {64, 64});
  script->priceText = AddLabel(buy->node(), "Price", "", {40, 0, 0}, {220, 80}, 44, engine::Color::white(), true);
  script->buyBtn = buy->node();
  // Select stands exactly where buy does, so the two are alternatives; the script holds both nodes
  // to switch between them.
  script->selectBtn = AddButton(
                          frame, "SelectButton", "button_blue", {0, -410, 0}, {340, 100},
                          [script] { script->SelectOption(); }, "SELECT")
                          ->node();
  AddButton(frame, "BackButton", "back", {820, 440, 0}, {90, 90}, [script] { script->BackToMapScene(); });

  Panel notEnough = AddPanel(screen.root, "NotEnoughPanel", {820, 440}, kMapPanelLook, "NOT ENOUGH COINS");
  AddLabel(notEnough.frame, "Text", "This theme costs more coins or gems than you have.", {0, 10, 0}, {740, 120}, 34);
  AddButton(notEnough.frame, "CloseButton", "close", {360, 170, 0}, {80, 80},
            [script, root = notEnough.root] { script->PanelOff(root); });
  script->notEnoughtCoinsPanel = notEnough.root;
  // The loading panel and its bar are the map's own, shared with the script and not made a second
  // time.
  script->loadingPanel = map->loadingPanel;
  script->FillBar = map->FillBar;
  AddThemePreviews(*script);
}

}  // namespace

void InstallCustomization(MapFeatureSlot& slot) {
  MapSelectionScript* map = slot.map;
  AddCustomizationManager(*map->node()->scene());
  Node* holder = slot.panelRoot;
  holder->SetActive(true);  // a container: the screen inside opens and closes
  // The opener below is copied into several listeners; the shared pointer keeps one MadeOnOpen
  // behind all of them, so they open the same screen.
  auto screen = std::make_shared<MadeOnOpen>();
  screen->Set([holder, map] { MakeScreen(holder, map); });
  auto open = [map, holder, screen] {
    // Make has to come first: MakeScreen puts the screen under the holder, and GetChild(0) reads
    // it from there.
    screen->Make();
    Node* root = holder->GetChild(0);
    root->GetComponent<CustmizationScript>()->OpenScreen();
    map->ShowPanle(root);
  };
  for (Node* button : slot.buttons)
    if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener(open);
  // Without a level-info panel there is no Decorate button; child 0 of that panel is its frame.
  if (Node* info = map->levelinfo.panel ? map->levelinfo.panel->GetChild(0) : nullptr) {
    engine::Button* decorate = AddButton(info, "DecorateButton", "restaurant", {-410, 280, 0}, {110, 110}, open);
    AddLabel(decorate->node(), "Caption", "Decorate", {0, -70, 0}, {180, 36}, 26, std::nullopt, true);
  }
}
