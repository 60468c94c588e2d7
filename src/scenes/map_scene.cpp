#include "scenes/map_scene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/animation.h"
#include "engine/application.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/map/CongratulationDialog.h"
#include "game/map/LevelNumbering.h"
#include "game/map/LevelScript.h"
#include "game/map/MapFeatures.h"
#include "game/map/MapSelectionScript.h"
#include "game/map/NewLevelBoardScript.h"
#include "game/map/PositionScript.h"
#include "game/map/RevealStrip.h"
#include "game/map/SetLevels.h"
#include "game/map/UnlockCafeText.h"
#include "game/tutorial/TutorialCheck.h"
#include "game/tutorial/TutorialPopUp.h"
#include "scenes/loading_scene.h"
#include "scenes/widgets.h"

namespace {
using engine::Node;
using engine::Vector2;

// The map picture: level button k sits at x = 120 + 220 k inside the levels layer; the layer's left edge
// starts at the screen's left edge and scrolls until the last button reaches the right edge.
constexpr float kLevelsWidth = SetLevels::kStartX * 2 + SetLevels::kStepX * (kMapSlotCount - 1);
constexpr float kLevelsMaxX = -engine::Screen::width / 2.0f;
constexpr float kLevelsMinX = engine::Screen::width / 2.0f - kLevelsWidth;
constexpr float kBackgroundSpeed = 0.3f;
constexpr int kSupplyBags = 5;

void AddCloseButton(MapSelectionScript* map, Panel panel) {
  const Vector2 size = panel.frame->size;
  Node* root = panel.root;
  AddButton(panel.frame, "CloseButton", "close", {size.x / 2 - 50, size.y / 2 - 50, 0}, {80, 80},
            [map, root] { map->HidePanel(root); });
}

LevelScript* MakeLevelButton(Node* parent, MapSelectionScript* map) {
  Node* node = AddImage(parent, "Level", "circle_orange", {0, 0, 0}, {150, 150}, true);
  // Built hidden: a button made after the scene started wakes when shown, with its player marker in place.
  node->SetActive(false);
  auto* button = node->AddComponent<engine::Button>();
  node->AddComponent<engine::Animator>()->SetEnabled(false);
  auto* level = node->AddComponent<LevelScript>();
  level->mSS = map;
  button->onClick.AddListener([level] { level->BtnClicked(); });
  level->Stars.reserve(3);
  level->LevelNo.reserve(2);
  for (int i = 0; i < 3; ++i) {
    Node* star = AddImage(node, "Star" + std::to_string(i + 1), "star",
                          {-50.0f + 50.0f * static_cast<float>(i), -95, 0}, {48, 48});
    star->SetActive(false);
    level->Stars.push_back(star);
  }
  level->LevelNo.push_back(AddLabel(node, "NumberShadow", "", {3, -3, 0}, {150, 80}, 54));
  level->LevelNo.push_back(AddLabel(node, "Number", "", {0, 0, 0}, {150, 80}, 54));
  level->LevelNo[0]->color = {0, 0, 0, 0.35f};
  level->LevelNo[1]->color = engine::Color::white();
  level->LevelNo[1]->bold = true;
  level->lockIcon = AddImage(node, "Lock", "lock", {0, 0, 0}, {80, 80});               // until the level opens
  AddImage(node, "PlayerMarker", "profile", {0, 120, 0}, {90, 90})->SetActive(false);  // ProPic: the last child
  node->SetActive(true);
  return level;
}

// Gives a feature its place; without an installer its buttons are hidden. Returns whether it is in.
bool InstallFeature(MapFeature feature, MapSelectionScript* map, std::vector<Node*> buttons, Node* panelRoot) {
  const MapFeatureInstaller* installer = MapFeatures::Find(feature);
  if (!installer) {
    for (Node* button : buttons) button->SetActive(false);
    return false;
  }
  MapFeatureSlot slot{feature, map, std::move(buttons), panelRoot};
  (*installer)(slot);
  return true;
}

// A restaurant's name board: filled from its record once the saved game is loaded.
class RestaurantSign : public engine::Component {
 public:
  int record = 0;  // 0-based restaurant record
  engine::Label* name = nullptr;

  void Start() override {
    const GameDataManager* store = GameDataManager::Instance();
    if (!store || !name || record >= static_cast<int>(store->data.restorent.size())) return;
    name->text = store->data.restorent[static_cast<size_t>(record)].name;
  }
};

float SlotX(float slot) {
  return SetLevels::kStartX + SetLevels::kStepX * slot;
}

// The board with the restaurant's name at the start of its row of levels, on two posts.
constexpr float kShopSlotsIn = 3.6f;  // level slots from a restaurant's first level to its shop

void AddRestaurantSign(Node* levels, int record) {
  const float x = SlotX(static_cast<float>(FirstSlotOfRecord(record)) + 1.5f);
  Node* sign = levels->CreateChild("Sign" + std::to_string(record + 1));
  sign->localPosition = {x, 250, 0};
  for (float post : {-200.0f, 200.0f})
    AddImage(sign, post < 0 ? "LeftPost" : "RightPost", "rect_brown", {post, -120, 0}, {26, 200});
  AddImage(sign, "Board", "panel", {0, 0, 0}, {640, 150})->GetComponent<engine::Image>()->color = {0.87f, 0.71f, 0.47f,
                                                                                                   1};
  AddImage(sign, "Building", "restaurant", {-250, 0, 0}, {100, 100});
  auto* board = sign->AddComponent<RestaurantSign>();
  board->record = record;
  board->name = AddLabel(sign, "Name", "", {50, 0, 0}, {480, 110}, 50);
  board->name->bold = true;
  board->name->color = {0.36f, 0.2f, 0.08f, 1};
}

// A row of small far-off trees along the top of the map, across the whole background layer; each tree is
// made when it first comes into view.
void AddTreeLine(Node* background) {
  constexpr float kSpacing = 150;  // one tree, narrower than this, in the middle of each stretch
  auto* strip = background->AddComponent<RevealStrip>();
  strip->firstLeft = -background->size.x / 2;
  strip->pieceWidth = kSpacing;
  strip->SetPieceCount(static_cast<int>(background->size.x / kSpacing));
  strip->makePiece = [background, strip](int i) {
    const bool pine = i % 3 != 1;
    Node* tree = AddImage(
        background, "FarTree" + std::to_string(i), pine ? "emoji:🌲" : "emoji:🌳",
        {strip->firstLeft + kSpacing * (static_cast<float>(i) + 0.5f), i % 2 == 0 ? 380.0f : 360.0f, 0}, {70, 70});
    tree->GetComponent<engine::Image>()->color = {1, 1, 1, 0.55f};
  };
}

// Makes slot k's button the first time the map needs it, with the scroll value that brings it into view.
LevelScript* MakeSlot(MapSelectionScript* map, const SetLevels& generator, int k) {
  LevelScript*& level = map->Ls[static_cast<size_t>(k)];
  if (level) return level;
  level = generator.Make(k);
  level->scrollValue =
      std::clamp((level->node()->localPosition.x + kLevelsMaxX) / (kLevelsMaxX - kLevelsMinX), 0.0f, 1.0f);
  return level;
}

// The levels layer is made in pieces of this many slots (one piece of path) as they come into view.
constexpr int kPieceSlots = 4;

// Piece `piece` of the levels layer: what stands at its slots besides the restaurants' rows of levels. The
// path the buttons sit on, the buttons of the slots that show no level (locked for good), and the trees,
// flowers and houses between the buttons (above the path, clear of the restaurant signs), so that the map
// reads as a place.
void MakeLevelsPiece(Node* scenery, MapSelectionScript* map, const SetLevels& generator, int piece) {
  const int first = piece * kPieceSlots;
  Node* path = AddImage(scenery, "Path" + std::to_string(piece), "rect",
                        {SlotX(static_cast<float>(first) + (kPieceSlots - 1) / 2.0f), SetLevels::kY, 0},
                        {SetLevels::kStepX * kPieceSlots, 70});
  path->GetComponent<engine::Image>()->color = {0.86f, 0.76f, 0.52f, 1};
  struct Decor {
    const char* sprite;
    float y, size;
  };
  // Between each pair of buttons one thing above (its y and size from a pattern of twelve) and, every
  // other pair, a flower beside the path; the upper ones leave the air above a restaurant's sign free.
  constexpr Decor kUpper[] = {{"tree", 60, 170},      {"emoji:🌲", 250, 150}, {"emoji:🏡", 40, 150},
                              {"butterfly", 300, 60}, {"emoji:🌳", 180, 190}, {"emoji:⛲", 20, 140},
                              {"bird", 320, 60},      {"emoji:🌲", 90, 130},  {"emoji:🌳", 260, 150},
                              {"emoji:🏠", 60, 140},   {"emoji:🌲", 200, 170}, {"tree", 20, 130}};
  constexpr const char* kFlowers[] = {"flower", "emoji:🌷", "emoji:🌼", "emoji:🍄", "emoji:🌻"};
  constexpr int kSignSlots = 4;  // a restaurant's first slots keep the air above them for its sign
  for (int s = first; s < first + kPieceSlots && s < kMapSlotCount; ++s) {
    const MapSlot slot = MapSlotAt(s);
    if (!slot.isLevel()) MapSelectionScript::LockButton(MakeSlot(map, generator, s));
    if (s + 1 == kMapSlotCount) continue;
    const float x = SlotX(static_cast<float>(s) + 0.5f);
    if (slot.record < 0 || slot.offset >= kSignSlots) {
      const Decor& d = kUpper[static_cast<size_t>(s) % std::size(kUpper)];
      AddImage(scenery, "Decor" + std::to_string(s), d.sprite, {x, d.y, 0}, {d.size, d.size});
    }
    if (s % 2 == 0)
      AddImage(scenery, "Flower" + std::to_string(s), kFlowers[static_cast<size_t>(s / 2) % std::size(kFlowers)],
               {x, -110, 0}, {56, 56});
  }
}

Node* AddPanelRoot(Node* canvas, const std::string& name) {
  Node* root = canvas->CreateChild(name);
  root->SetActive(false);
  return root;
}

// The map picture and its drag layers: the grass stays in place; the far tree line behind the levels
// drifts slower than they do.
struct DragLayers {
  PositionScript* drag;
  Node* levels;
};
DragLayers AddDragLayers(Node* canvas) {
  Node* mapNode = canvas->CreateChild("Map");
  mapNode->size = {1920, 1080};
  auto* drag = mapNode->AddComponent<PositionScript>();
  AddImage(mapNode, "Grass", "rect_green", {0, 0, 0}, {1920, 1080});
  Node* background = mapNode->CreateChild("Background");
  background->size = {1920 + kLevelsWidth * kBackgroundSpeed, 1080};
  background->localPosition.x = background->size.x / 2 - 960;
  AddTreeLine(background);
  Node* levels = mapNode->CreateChild("Levels");
  levels->localPosition = {kLevelsMaxX, 0, 0};
  drag->layers.push_back({background, kBackgroundSpeed, -(background->size.x / 2 - 960), background->size.x / 2 - 960});
  drag->layers.push_back({levels, 1, kLevelsMinX, kLevelsMaxX});
  return {drag, levels};
}

// The level buttons, each under its restaurant's row or with the locked slots. A restaurant's row (only
// the first shows at first) is made when the map first shows it; the locked slots and the scenery come
// with the pieces of the layer as they come into view.
void AddLevelButtons(Node* levels, MapSelectionScript* map) {
  for (int r = 1; r <= kMapRestaurants; ++r) {
    Node* parent = levels->CreateChild("Restaurant" + std::to_string(r));
    parent->SetActive(r == 1);
    map->levelsParent.push_back(parent);
  }
  Node* lockedSlots = levels->CreateChild("LockedSlots");

  auto* generator = levels->CreateChild("Generator")->AddComponent<SetLevels>();
  // Each button is made in its restaurant's row (or among the locked slots) at once: moving it there
  // afterwards would shift the whole list of buttons left behind, once per button.
  generator->levelTemplate = [map, lockedSlots](int k) {
    const MapSlot slot = MapSlotAt(k);
    return MakeLevelButton(slot.isLevel() ? map->levelsParent[static_cast<size_t>(slot.record)] : lockedSlots, map);
  };
  map->Ls.assign(kMapSlotCount, nullptr);
  map->makeRow = [map, generator](int record) {
    const int first = FirstSlotOfRecord(record);
    if (first < 0) return;
    for (int k = first; k < first + kLevelsPerRestaurant; ++k) MakeSlot(map, *generator, k);
  };
  map->makeRow(0);

  Node* scenery = levels->CreateChild("Scenery");
  scenery->SetAsFirstSibling();  // beneath the buttons and signs
  auto* strip = levels->AddComponent<RevealStrip>();
  strip->firstLeft = SetLevels::kStartX - SetLevels::kStepX / 2;
  strip->pieceWidth = SetLevels::kStepX * kPieceSlots;
  strip->overhang = SetLevels::kStepX / 2;  // a decor stands between two slots and is narrower than one
  strip->SetPieceCount((kMapSlotCount + kPieceSlots - 1) / kPieceSlots);
  strip->makePiece = [scenery, map, generator](int piece) { MakeLevelsPiece(scenery, map, *generator, piece); };
}

// Per restaurant: its name board, its shop sign and, from the second on, the stars it asks for.
// Returns the shop signs, in restaurant order.
std::vector<Node*> AddRestaurantBoards(Node* levels) {
  std::vector<Node*> shopSigns;
  for (int record = 0; record < kMapRestaurants; ++record) {
    AddRestaurantSign(levels, record);
    const float x = SetLevels::kStartX + SetLevels::kStepX * static_cast<float>(FirstSlotOfRecord(record));
    // The shop stands right of the name board, clear of the buttons down the map's left edge.
    const float shopX = SlotX(static_cast<float>(FirstSlotOfRecord(record)) + kShopSlotsIn);
    Node* sign = AddImage(levels, "Shop" + std::to_string(record + 1), "restaurant", {shopX, 170, 0}, {200, 200}, true);
    sign->AddComponent<engine::Button>();
    shopSigns.push_back(sign);
    if (record == 0) continue;
    Node* lock = AddImage(levels, "UnlockStars" + std::to_string(record + 1), "lock", {x, -40, 0}, {90, 90});
    auto* unlock = lock->AddComponent<UnlockCafeText>();
    unlock->CafeNo = record;
    unlock->ReqStars = AddLabel(lock, "Stars", "", {0, -70, 0}, {200, 50}, 36);
  }
  return shopSigns;
}

// The scroll bar under the map: its value moves every drag layer between its ends.
void AddScrollBar(Node* canvas, MapSelectionScript* map, PositionScript* drag) {
  engine::Node* scroll = AddImage(canvas, "ScrollBar", "bar_grey", {0, -515, 0}, {1800, 20}, true);
  map->scrollBar = scroll->AddComponent<engine::Scrollbar>();
  map->scrollBar->onValueChanged.AddListener([drag](float value) { drag->ScrollTo(value); });
}

// The header's counters (XP, coins, gems, supplies, stars) and the supplies' refill timer.
struct HeaderNodes {
  Node* root;
  Node* supplies;  // the supplies counter, which the "+" button and the flying bags aim at
};
HeaderNodes AddHeader(Node* canvas, MapSelectionScript* map) {
  Node* header = canvas->CreateChild("Header");
  header->localPosition = {0, 480, 0};
  struct Item {
    const char* name;
    const char* icon;
    engine::Label** label;
  };
  const Item items[] = {{"XP", "xp", &map->header.xP},
                        {"Coins", "coins", &map->header.coins},
                        {"Gems", "gem", &map->header.daimonds},
                        {"Supplies", "supplies", &map->header.vegitables},
                        {"Stars", "star", &map->header.stars}};
  Node* suppliesItem = nullptr;
  for (int i = 0; i < 5; ++i) {
    // Evenly spaced, with room after the supplies for their "+" button before the stars.
    constexpr float kItemX[] = {-680, -360, -40, 280, 680};
    Node* item = AddImage(header, items[i].name, "bar_cream", {kItemX[i], 0, 0}, {260, 70});
    AddImage(item, "Icon", items[i].icon, {-110, 0, 0}, {70, 70});
    *items[i].label = AddLabel(item, "Value", "0", {20, 0, 0}, {180, 60}, 40);
    if (std::string(items[i].name) == "Supplies") suppliesItem = item;
  }
  Node* timer = AddImage(suppliesItem, "Timer", "bar_dark", {0, -60, 0}, {140, 44});
  map->timerText = AddLabel(timer, "Text", "", {0, 0, 0}, {140, 44}, 30);
  map->timerText->color = engine::Color::white();
  timer->SetActive(false);
  return {header, suppliesItem};
}

// The panel a tap on a level opens: its number, stars, goals, boosters, and the play and store buttons.
struct LevelInfo {
  engine::Button* storeButton;
  Node* boosters;  // filled by the boosters feature
};
LevelInfo AddLevelInfoPanel(Node* canvas, MapSelectionScript* map) {
  Panel info = AddPanel(canvas, "LevelInfoPanel", {1000, 720}, kMapPanelLook);
  map->levelinfo.panel = info.root;
  map->levelinfo.levelNo = AddLabel(info.frame, "LevelNo", "", {0, 290, 0}, {900, 80}, 56);
  map->levelinfo.levelNo->bold = true;
  for (int i = 0; i < 3; ++i) {
    AddImage(info.frame, "StarSlot" + std::to_string(i + 1), "star_empty",
             {-110.0f + 110.0f * static_cast<float>(i), 190, 0}, {90, 90});
    Node* star = AddImage(info.frame, "Star" + std::to_string(i + 1), "star",
                          {-110.0f + 110.0f * static_cast<float>(i), 190, 0}, {90, 90});
    star->SetActive(false);
    map->levelinfo.stars.push_back(star);
  }
  map->levelinfo.progressbar = AddFillBar(info.frame, "Progress", {0, 115, 0}, {500, 30});
  map->levelinfo.coinText = AddLabel(info.frame, "Coins", "", {0, 40, 0}, {900, 60}, 40);
  map->levelinfo.customersText = AddLabel(info.frame, "Customers", "", {0, -20, 0}, {900, 60}, 40);
  map->levelinfo.timeText = AddLabel(info.frame, "Time", "", {0, -80, 0}, {900, 60}, 40);
  map->levelinfo.extraMissionText = AddLabel(info.frame, "ExtraMission", "", {0, -140, 0}, {900, 60}, 34);
  map->levelinfo.extraMissionText->node()->SetActive(false);
  Node* boosters = info.frame->CreateChild("Boosters");
  boosters->localPosition = {0, -215, 0};
  boosters->SetActive(false);
  map->levelinfo.PlayBtn = AddButton(
      info.frame, "PlayButton", "button_green", {200, -300, 0}, {280, 100},
      [map] { map->OnLevelsPanelPlayBtnClicked(); }, "PLAY");
  map->levelinfo.PlayBtn->node()->AddComponent<engine::Animator>()->SetEnabled(false);
  engine::Button* storeButton = AddButton(
      info.frame, "StoreButton", "button_blue", {-200, -300, 0}, {280, 100},
      [map] { map->OnLevelsPanelStoreBtnClicked(); }, "STORE");
  map->levelinfo.storeBtnIndigater =
      AddImage(storeButton->node(), "StoreIndicator", "arrow_down", {0, 90, 0}, {70, 70});
  map->levelinfo.storeBtnIndigater->AddComponent<engine::Animator>()->SetEnabled(false);
  AddCloseButton(map, info);
  return {storeButton, boosters};
}

// The map's own buttons: play, free gems, and the buttons of the features other parts of the game bring.
struct FeatureButtons {
  Node* achievements;
  Node* spinWheel;
  Node* customization;
  Node* settings;
  Node* facebook;
};
FeatureButtons AddMainButtons(Node* canvas, MapSelectionScript* map) {
  engine::Button* play = AddButton(
      canvas, "PlayButton", "button_green", {760, -420, 0}, {300, 110}, [map] { map->ClickOnPlayBtn(); }, "PLAY");
  auto* pulse = play->node()->AddComponent<NewLevelBoardScript>();
  pulse->board = play->node();
  pulse->value = {1.08f, 1.08f, 1};
  AddButton(canvas, "FreeGemsButton", "video", {-860, -420, 0}, {110, 110}, [map] { map->ShowRewardedVideo(); });
  Node* achievements = AddButton(canvas, "AchievementsButton", "trophy", {-860, 330, 0}, {110, 110}, nullptr)->node();
  achievements->AddComponent<engine::Animator>()->SetEnabled(false);
  Node* spinWheel = AddButton(canvas, "SpinWheelButton", "wheel", {-860, 190, 0}, {110, 110}, nullptr)->node();
  Node* customization =
      AddButton(canvas, "CustomizationButton", "restaurant", {-860, 50, 0}, {110, 110}, nullptr)->node();
  customization->SetActive(false);
  Node* settings = AddButton(canvas, "SettingsButton", "settings", {860, 330, 0}, {110, 110}, nullptr)->node();
  Node* facebook =
      AddButton(canvas, "FacebookButton", "profile", {860, 190, 0}, {110, 110}, [map] { map->FbLogin(); })->node();
  return {achievements, spinWheel, customization, settings, facebook};
}

// Out of supplies, buying supplies with gems (also from the header's "+" button), and not enough gems.
void AddSupplyPanels(Node* canvas, MapSelectionScript* map, Node* suppliesItem) {
  Panel finish = AddPanel(canvas, "SupplyFinishPanel", {900, 520}, kMapPanelLook, "OUT OF SUPPLIES");
  map->supplyFinishPanle = finish.root;
  AddLabel(finish.frame, "Text", "A level takes 10 supplies. Wait for them to come back, or get more.", {0, 40, 0},
           {800, 120}, 36);
  Panel buy = AddPanel(canvas, "SupplyBuyPanel", {1100, 560}, kMapPanelLook, "SUPPLIES");
  map->supplyBuyPanle = buy.root;
  AddButton(
      finish.frame, "GetMoreButton", "button_green", {0, -160, 0}, {320, 100},
      [map, buyRoot = buy.root] { map->ShowPanle(buyRoot); }, "GET MORE");
  AddCloseButton(map, finish);
  const int offers[] = {3, 5, 10, 18};
  const int packs[] = {10, 20, 50, 100};
  for (int i = 0; i < 4; ++i) {
    engine::Button* offer = AddButton(buy.frame, "Buy" + std::to_string(packs[i]), "button_blue",
                                      {-390.0f + 260.0f * static_cast<float>(i), -40, 0}, {230, 260},
                                      [map, gems = offers[i]] { map->BuySupplyies(gems); });
    AddImage(offer->node(), "Icon", "supplies", {0, 50, 0}, {100, 100});
    AddLabel(offer->node(), "Supplies", std::to_string(packs[i]), {0, -30, 0}, {200, 50}, 40);
    AddLabel(offer->node(), "Gems", std::to_string(offers[i]) + " gems", {0, -90, 0}, {200, 50}, 32);
  }
  AddCloseButton(map, buy);
  AddButton(
      suppliesItem, "AddButton", "button_green", {165, 0, 0}, {60, 60},
      [map, buyRoot = buy.root] { map->ShowPanle(buyRoot); }, "+");
  Panel notEnough = AddPanel(canvas, "NotEnoughPanel", {800, 420}, kMapPanelLook, "NOT ENOUGH GEMS");
  map->NotEnought = notEnough.root;
  AddCloseButton(map, notEnough);
}

// The map's notices: a new restaurant, every level played, congratulations, and leaving the game.
void AddNotices(Node* canvas, MapSelectionScript* map) {
  Panel newRestaurant = AddPanel(canvas, "NewRestaurantDialog", {900, 460}, kMapPanelLook, "NEW RESTAURANT!");
  AddLabel(newRestaurant.frame, "Text", "A new restaurant is open on the map.", {0, 0, 0}, {800, 100}, 40);
  map->NewRestorentDailoge = newRestaurant.root;
  AddCloseButton(map, newRestaurant);

  // After the last level of the last restaurant the map says that every level is played.
  map->allLevelsPlayed = AddImage(canvas, "AllLevelsPlayed", "bar_cream", {0, -300, 0}, {1300, 90});
  AddLabel(map->allLevelsPlayed, "Text", "Every level of every restaurant is played. More are on the way!", {0, 0, 0},
           {1260, 80}, 38);
  map->allLevelsPlayed->SetActive(false);

  Panel congrats = AddPanel(canvas, "CongratsDialog", {900, 460}, kMapPanelLook, "CONGRATULATIONS");
  map->CongratsDialog = congrats.root->AddComponent<CongratulationDialog>();
  map->CongratsDialog->popUp = congrats.root;
  map->CongratsDialog->text = AddLabel(congrats.frame, "Text", "", {0, 0, 0}, {800, 160}, 38);
  AddCloseButton(map, congrats);

  Panel exit = AddPanel(canvas, "ExitPanel", {800, 420}, kMapPanelLook, "LEAVE THE GAME?");
  AddButton(
      exit.frame, "YesButton", "button_red", {-150, -100, 0}, {240, 100}, [map] { map->OnExitPanelYesBtnClicked(); },
      "YES");
  AddButton(
      exit.frame, "NoButton", "button_green", {150, -100, 0}, {240, 100},
      [map, root = exit.root] { map->HidePanel(root); }, "NO");
  AddButton(canvas, "ExitButton", "back", {-890, 480, 0}, {90, 90}, [map, root = exit.root] { map->ShowPanle(root); });
}

// The supply bags that fly from the play button to the header's supplies at a level start.
void AddSupplyBags(Node* canvas, MapSelectionScript* map, const HeaderNodes& header) {
  Node* bagStart = canvas->CreateChild("BagStart");
  bagStart->localPosition = {200, -300, 0};
  Node* bagEnd = canvas->CreateChild("BagEnd");
  bagEnd->localPosition = header.supplies->localPosition + header.root->localPosition;
  map->position1 = bagStart;
  map->position2 = bagEnd;
  for (int i = 0; i < kSupplyBags; ++i) {
    Node* bag = AddImage(canvas, "SupplyBag" + std::to_string(i + 1), "supplies", {200, -300, 0}, {80, 80});
    bag->localScale = {0, 0, 0};
    map->Bag.push_back(bag);
  }
}

// The loading panel of each level scene.
void AddLoadingPanels(Node* canvas, MapSelectionScript* map) {
  for (int r = 1; r <= kMapRestaurants; ++r) {
    Node* panel = AddImage(canvas, "LoadingPanel" + std::to_string(r), "wall_cream", {0, 0, 0}, {1920, 1080}, true);
    AddLabel(panel, "Text", "Loading...", {0, 0, 0}, {800, 100}, 60);
    map->FillBar.push_back(AddFillBar(panel, "Bar", {0, -200, 0}, {1000, 48}));
    panel->SetActive(false);
    map->loadingPanel.push_back(panel);
  }
}

// The tutorial's pointer and bubble.
void AddTutorialPointer(Node* canvas, MapSelectionScript* map, Node* header) {
  map->tutorialImage = AddImage(canvas, "TutorialHand", "hand", {0, 0, 0}, {100, 100});
  map->tutorialImage->SetActive(false);
  Node* bubble = AddImage(canvas, "TutorialBubble", "bubble", {-380, -240, 0}, {900, 220});
  map->TutorialPopUp = bubble->AddComponent<TutorialPopUp>();
  map->TutorialPopUp->TutorialText = AddLabel(bubble, "Text", "", {0, 0, 0}, {840, 200}, 32);
  map->tutorialCheck = bubble->AddComponent<TutorialCheck>();
  map->tutorialCheck->Tutorial_Dialog = bubble;
  map->tutorialCheck->Hud = header;
  bubble->SetActive(false);
}

// The panels brought by other parts of the game, each given its buttons and an empty panel node; the
// buttons of a feature nobody installed are hidden.
void InstallFeatures(Node* canvas, MapSelectionScript* map, const std::vector<Node*>& shopSigns, const LevelInfo& info,
                     const FeatureButtons& buttons) {
  if (!InstallFeature(MapFeature::UpgradeShop, map, shopSigns, AddPanelRoot(canvas, "ShopPanels")))
    info.storeButton->node()->SetActive(false);
  map->AcheivementButton =
      InstallFeature(MapFeature::Achievements, map, {buttons.achievements}, AddPanelRoot(canvas, "AchievementsPanel"))
          ? buttons.achievements
          : nullptr;
  InstallFeature(MapFeature::SpinWheel, map, {buttons.spinWheel}, AddPanelRoot(canvas, "SpinWheelPanel"));
  InstallFeature(MapFeature::Boosters, map, {}, info.boosters);
  map->customizationBtn = InstallFeature(MapFeature::Customization, map, {buttons.customization},
                                         AddPanelRoot(canvas, "CustomizationPanel"))
                              ? buttons.customization
                              : nullptr;
  InstallFeature(MapFeature::Settings, map, {buttons.settings}, AddPanelRoot(canvas, "SettingsPanel"));
  InstallFeature(MapFeature::FacebookSignIn, map, {buttons.facebook}, AddPanelRoot(canvas, "SignInPanel"));
}
}  // namespace

void BuildMapScene(engine::Scene& scene) {
  AddSessionServices(scene);
  Node* canvas = scene.CreateNode("Canvas");
  canvas->size = {engine::Screen::width, engine::Screen::height};
  auto* map = canvas->AddComponent<MapSelectionScript>();

  const DragLayers layers = AddDragLayers(canvas);
  AddLevelButtons(layers.levels, map);
  const std::vector<Node*> shopSigns = AddRestaurantBoards(layers.levels);
  AddScrollBar(canvas, map, layers.drag);
  const HeaderNodes header = AddHeader(canvas, map);
  const LevelInfo info = AddLevelInfoPanel(canvas, map);
  const FeatureButtons buttons = AddMainButtons(canvas, map);
  AddSupplyPanels(canvas, map, header.supplies);
  AddNotices(canvas, map);
  AddSupplyBags(canvas, map, header);
  AddLoadingPanels(canvas, map);
  AddTutorialPointer(canvas, map, header.root);
  InstallFeatures(canvas, map, shopSigns, info, buttons);
  layers.drag->ScrollTo(0);  // the map opens at its left end, with the pieces that shows
}
