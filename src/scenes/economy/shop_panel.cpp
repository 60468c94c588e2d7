/*
 * Builds one upgrade shop per restaurant button of the map. Installing makes just a hidden pop-up
 * with its ShopHandler and hands the handler a function that fills it later: first the shell with
 * wallet, tabs, pages and inner pop-ups, then an entry for each appliance and food record of the
 * saved game. That order matters, because the entries are placed on the pages the shell creates.
 * Clicks on a restaurant's sign go through the map's PositionScript, while clicks inside a shop go
 * to its ShopHandler. Restaurants are counted from 1 and the lists from 0.
 */
#include "scenes/economy/shop_panel.h"

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/map/MapFeatures.h"
#include "game/map/MapSelectionScript.h"
#include "game/map/PositionScript.h"
#include "game/upgrades/PopUpItems.h"
#include "game/upgrades/ShopHandler.h"
#include "scenes/economy/panel_widgets.h"
#include "scenes/widgets.h"

namespace {
using engine::Node;
using engine::Vector3;

constexpr int kColumns = 5;
constexpr float kEntryWidth = 250, kEntryHeight = 250;
// The steps exceed the entry size, leaving gaps of 30 across and 20 down. Five columns span 4 *
// 280 + 250 = 1370, which fits the shop's frame of 1560.
constexpr float kColumnStep = 280, kRowStep = 270;
constexpr engine::Color kInk{0.36f, 0.2f, 0.08f, 1};

// The picture an appliance is drawn with when its record's name is not a picture of its own: what it
// makes.
std::string PictureBase(const std::string& itemName) {
  // Names must match exactly, including case; any other name is used as its own picture base. The
  // level suffix is added by the caller, so "fryer" ends up as "fryL1", "fryL2" and so on.
  static const std::pair<const char*, const char*> kMakes[] = {{"coffeemachine", "coffee"},
                                                               {"orangejuicer", "orange"},
                                                               {"pomegranatejuicer", "pomegranate"},
                                                               {"colamachine", "Coke"},
                                                               {"fryer", "fry"}};
  for (const auto& [name, picture] : kMakes)
    if (itemName == name) return picture;
  return itemName;
}

// Fills rows from the left, with the columns centred on the page. Index 7 is column 2 of row 1: x
// = -560 + 2 * 280 = 0 and y = 170 - 270 = -100.
Vector3 EntryPosition(int index) {
  const int column = index % kColumns, row = index / kColumns;
  return {-kColumnStep * (kColumns - 1) / 2.0f + kColumnStep * static_cast<float>(column),
          170 - kRowStep * static_cast<float>(row), 0};
}

// An entry button of a page, with one StoreItems key per level of the record ("stove_1" … "stove_4").
template <class Record>
void AddEntry(ShopHandler* shop, Node* page, int index, const Record& record, bool food, int restorent,
              std::vector<StoreItems>& list) {
  const Vector3 position = EntryPosition(index);
  Node* entry = AddImage(page, record.itemName, "panel", position, {kEntryWidth, kEntryHeight}, true);
  auto* button = entry->AddComponent<engine::Button>();
  Node* badge = AddImage(entry, "Recommended", "bar_green", {0, kEntryHeight / 2 - 10, 0}, {230, 44});
  AddLabel(badge, "Text", "RECOMMENDED", {0, 0, 0}, {220, 40}, 24, engine::Color::white(), true);
  badge->SetActive(false);
  auto* data = entry->AddComponent<ItemData>();
  data->isFoodItem = food;
  data->restorent = restorent;
  // Starts at the level 1 key, in the same form as the keys added to the list below.
  data->Name = record.itemName + "_1";
  data->name_On_Panel = record.itemName;
  // The lower bound of 1 gives even a record with MaxLevel 0 one picture; without it, reading
  // itemImage[0] below would run past an empty list.
  for (int level = 1; level <= std::max(record.MaxLevel, 1); ++level)
    data->itemImage.push_back(PictureBase(record.itemName) + "L" + std::to_string(level));
  data->picture = AddImage(entry, "Picture", data->itemImage[0], {0, 35, 0}, {110, 110})->GetComponent<engine::Image>();
  data->picture->preserveAspect = true;
  AddLabel(entry, "Name", record.itemName, {0, -45, 0}, {240, 40}, 28, kInk, true);
  data->levelText = AddLabel(entry, "Level", "", {0, -78, 0}, {240, 34}, 26, kInk);
  data->priceText = AddLabel(entry, "Price", "", {0, -108, 0}, {240, 34}, 26, kInk);
  button->onClick.AddListener([shop, data] { shop->OnClickItem(data); });
  // All levels of a record share one entry, so MaxLevel 4 adds four keys that lead to the same
  // node. The position is pushed once per key as well, keeping ShopTutorialPos in step with the
  // keys: appliances first, then food. It adds the page's own offset, which makes it relative to
  // the frame: the first entry is at (-560, 130).
  for (int level = 1; level <= std::max(record.MaxLevel, 1); ++level) {
    list.push_back({record.itemName + "_" + std::to_string(level), entry});
    shop->ShopTutorialPos.push_back(page->localPosition + position);
  }
  // The first entry made becomes the current item: the first appliance, or the first food when
  // there are no appliances.
  if (!shop->CurrentItem) shop->CurrentItem = data;
}

// Creates the buy dialog and stores its changing parts in a PopUpItems on the dialog's root. Texts
// and the item picture are left blank here, and the buy button has no handler until AddShell
// connects it to the shop.
PopUpItems* AddBuyPopUp(Node* root) {
  PopUp popUp = AddPopUp(root, "BuyPopUp", {900, 640}, "UPGRADE");
  Node* frame = popUp.frame;
  auto* items = popUp.root->AddComponent<PopUpItems>();
  items->item = AddImage(frame, "Item", "", {-260, 80, 0}, {180, 180})->GetComponent<engine::Image>();
  items->item->preserveAspect = true;
  items->name = AddLabel(frame, "Name", "", {100, 200, 0}, {500, 60}, 40, kInk, true);
  items->barName = AddLabel(frame, "BarName", "", {100, 150, 0}, {500, 50}, 34, kInk, true);
  items->fillBar = AddImage(frame, "FillBar", "bar_green", {100, 90, 0}, {420, 44})->GetComponent<engine::Image>();
  items->fillBar->filled = true;
  // Has the same place and size as the bar above, so the two must be moved or resized together.
  items->fillbarUper = AddImage(frame, "FillBarUpper", "bar", {100, 90, 0}, {420, 44})->GetComponent<engine::Image>();
  items->fillbarUper->filled = true;
  items->barAnim = AddImage(frame, "BarArrow", "arrow_up", {350, 90, 0}, {60, 60})->AddComponent<engine::Animator>();
  items->dis = AddLabel(frame, "Description", "", {100, 25, 0}, {560, 50}, 32, kInk);
  // pos2 is the centre, where the coins price starts while the gems price is hidden. pos1 mirrors
  // the gems price at x = 130, leaving room for both side by side.
  items->pos1 = {-130, -100, 0};
  items->pos2 = {0, -100, 0};
  Node* coins = AddChild(frame, "CoinsPrice", items->pos2);
  AddImage(coins, "Icon", "coin", {-70, 0, 0}, {60, 60});
  items->coins = AddLabel(coins, "Value", "", {40, 0, 0}, {150, 60}, 40, kInk, true);
  Node* gems = AddChild(frame, "GemsPrice", {130, -100, 0}, false);
  AddImage(gems, "Icon", "gem", {-70, 0, 0}, {60, 60});
  items->diamonds = AddLabel(gems, "Value", "", {40, 0, 0}, {150, 60}, 40, kInk, true);
  AddImage(frame, "WalletCoinsIcon", "coin", {-370, 205, 0}, {50, 50});
  items->cCoins = AddLabel(frame, "PlayerCoins", "", {-270, 205, 0}, {150, 50}, 30, kInk);
  AddImage(frame, "WalletGemsIcon", "gem", {-180, 205, 0}, {50, 50});
  items->cGems = AddLabel(frame, "PlayerGems", "", {-100, 205, 0}, {120, 50}, 30, kInk);
  items->updateBtn = AddCaptionButton(frame, "Buy", "button_green", {0, -230, 0}, {320, 100}, nullptr, "UPGRADE");
  AddPopUpClose(popUp);
  return items;
}

// The entries of a shop, from the saved game's records.
void AddEntries(ShopHandler* shop, const Resturant& record) {
  // Needs both pages in `panels`, so AddShell has to run first. Page 0 takes the appliances and
  // page 1 the food.
  const int restorent = shop->shopRestorentNo;
  const auto& appliances = record.shop.appliances;
  for (int i = 0; i < static_cast<int>(appliances.size()); ++i)
    AddEntry(shop, shop->panels[0], i, appliances[static_cast<size_t>(i)], false, restorent, shop->Appliances);
  const auto& food = record.shop.foodItems;
  for (int i = 0; i < static_cast<int>(food.size()); ++i)
    AddEntry(shop, shop->panels[1], i, food[static_cast<size_t>(i)], true, restorent, shop->foodItems);
}

// Everything of a shop under its pop-up but the frame and its title: the wallet, the tabs and their pages,
// the buy, not-enough and fully-upgraded pop-ups and the tutorial's hand.
void AddShell(ShopHandler* shop, PopUp shopPanel, MapSelectionScript* map) {
  // The inner pop-ups and the hand hang from the root rather than the frame, so they are not tied
  // to the frame's animation but still disappear with the shop.
  Node* root = shopPanel.root;
  Node* frame = shopPanel.frame;
  AddPopUpClose(shopPanel);
  AddImage(frame, "CoinsIcon", "coin", {-690, 410, 0}, {56, 56});
  shop->cCoins = AddLabel(frame, "Coins", "", {-580, 410, 0}, {170, 56}, 36, kInk, true);
  AddImage(frame, "GemsIcon", "gem", {-480, 410, 0}, {56, 56});
  shop->cGems = AddLabel(frame, "Gems", "", {-390, 410, 0}, {130, 56}, 36, kInk, true);

  // The order fixes the indexes used elsewhere: ShowTab(0) and panels[0] mean appliances,
  // ShowTab(1) and panels[1] food.
  const char* tabs[] = {"Appliances", "Food"};
  for (int t = 0; t < 2; ++t) {
    engine::Button* tab = AddCaptionButton(
        frame, std::string(tabs[t]) + "Tab", "button_blue", {-190.0f + 380.0f * static_cast<float>(t), 310, 0},
        {340, 90}, [shop, t] { shop->ShowTab(t); }, t == 0 ? "APPLIANCES" : "FOOD");
    Node* highlight = AddImage(tab->node(), "Highlight", "bar_green", {0, -56, 0}, {320, 14});
    // mainPanels holds the tab highlights and panels the pages; both grow once per turn, so the
    // same index refers to one tab.
    shop->mainPanels.push_back(highlight);
    Node* page = AddChild(frame, std::string(tabs[t]) + "Page", {0, -40, 0});
    shop->panels.push_back(page);
  }
  // Comes after the wallet labels, highlights and pages are in place, but before the buy and
  // fully-upgraded pop-ups are assigned, so it must not depend on those.
  shop->OnStoreOpen();

  // Must be assigned before the lines below, which reach the update button and the not-enough
  // panel through it.
  shop->BuyPanel = AddBuyPopUp(root);
  shop->BuyPanel->updateBtn->onClick.AddListener([shop] { shop->UpdateBtnPressed(); });

  PopUp notEnough = AddPopUp(root, "NotEnoughPanel", {900, 480}, "NOT ENOUGH");
  shop->BuyPanel->notEnoughtPanel = notEnough.root;
  shop->BuyPanel->notEnoughtPanelText = AddLabel(notEnough.frame, "Text", "", {0, 40, 0}, {800, 160}, 36, kInk);
  // Gems come from a video on the map; coins from playing levels.
  AddCaptionButton(
      notEnough.frame, "FreeGems", "button_green", {0, -150, 0}, {360, 100}, [map] { map->ShowRewardedVideo(); },
      "FREE GEMS");
  AddPopUpClose(notEnough);

  PopUp full = AddPopUp(root, "FullUpgradedPanel", {800, 520}, "FULLY UPGRADED");
  shop->FullUpgradedPanel = full.root;
  shop->FullUpgradedItemmage = AddImage(full.frame, "Item", "", {0, 20, 0}, {200, 200})->GetComponent<engine::Image>();
  AddPopUpClose(full);

  // The frame sits at the root's origin, so positions relative to the frame, as stored in
  // ShopTutorialPos, also fit this child of the root.
  shop->tutorialImage = AddImage(root, "TutorialHand", "hand", {0, 0, 0}, {100, 100});
  shop->tutorialImage->SetActive(false);
}

// Hides the shop sign of a restaurant without a record in the saved game (the map scene is built before
// its store starts up, so this waits for the store).
class ShopSigns : public engine::Component {
 public:
  // Index r belongs to restaurant r + 1. Entries may be null, which keeps the later indexes right.
  std::vector<Node*> signs;

  void Start() override {
    GameDataManager* store = GameDataManager::Instance();
    // Without a store the count is 0 and all signs are hidden. With 3 records and 5 signs, those
    // at indexes 3 and 4 go, which are restaurants 4 and 5.
    const size_t records = store ? store->data.restorent.size() : 0;
    for (size_t r = records; r < signs.size(); ++r)
      if (signs[r]) signs[r]->SetActive(false);
  }
};

// A shop's pop-up with its frame; the rest is made the first time it opens.
void BuildShop(MapFeatureSlot& slot, int restorent, Node* sign, PositionScript* drag) {
  PopUp shopPanel = AddPopUp(slot.panelRoot, "Shop" + std::to_string(restorent), {1560, 960}, "UPGRADES");
  Node* root = shopPanel.root;
  auto* shop = root->AddComponent<ShopHandler>();
  shop->shopRestorentNo = restorent;
  shop->mSS = slot.map;
  // The function runs after BuildShop has returned, so everything is captured by value; a
  // reference to the slot could be dangling by then. The saved game is also looked up inside it
  // rather than now, when the store may not have started.
  shop->contents.Set([shop, shopPanel, map = slot.map] {
    AddShell(shop, shopPanel, map);
    GameDataManager* data = GameDataManager::Instance();
    const size_t record = static_cast<size_t>(shop->shopRestorentNo - 1);
    // A restaurant without a record still gets the shell, with empty pages.
    if (data && record < data->data.restorent.size()) AddEntries(shop, data->data.restorent[record]);
  });

  // Added in the order of the buttons, one per restaurant, whether or not there is a sign.
  slot.map->shops.push_back(shop);
  // Without a sign the shop is still built and listed, but nothing here opens it. A sign that is
  // given must already carry a Button.
  if (sign)
    sign->GetComponent<engine::Button>()->onClick.AddListener([drag, root] {
      // Opening goes through the map's PositionScript; when none was found, a click on the sign
      // does nothing.
      if (drag) drag->OnShopClick(root);
    });
}
}  // namespace

void InstallUpgradeShops(MapFeatureSlot& slot) {
  if (!slot.map || !slot.panelRoot) return;
  slot.panelRoot->SetActive(true);  // the holder; each shop stays hidden until opened
  Node* canvas = slot.panelRoot->parent();
  // Searched once from the holder's parent and shared by all the shops. It may be null, which the
  // sign handlers check for.
  PositionScript* drag = canvas ? canvas->GetComponentInChildren<PositionScript>() : nullptr;
  auto* signs = slot.panelRoot->AddComponent<ShopSigns>();
  for (size_t r = 0; r < slot.buttons.size(); ++r) {
    BuildShop(slot, static_cast<int>(r) + 1, slot.buttons[r], drag);
    // Null buttons are added too, because ShopSigns compares the index with the number of saved
    // records.
    signs->signs.push_back(slot.buttons[r]);
  }
}
