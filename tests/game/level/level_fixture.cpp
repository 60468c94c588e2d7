/*
 * Builds a small playable level in code: game data for two restaurants, then a scene whose panels,
 * seats and customers are created node by node and wired to the controller. A test edits the data,
 * calls StartLevel, which boots a store from a copy of it and loads the restaurant scene, and then
 * calls Play to dismiss the instructions. From there it serves customers and taps payments through
 * the helpers, and reads the result from the screen or from the saved file. The pointers to the
 * controller, seats, piles and figures are filled in while the scene is built and belong to its
 * nodes, so they are usable only after StartLevel and while that scene lives.
 */
#include "game/level/level_fixture.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/customers/TipScript.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/level/SoundManager.h"

namespace level_fixture {

using engine::Node;

// The numbers depend on each other and the tests count on them: each level has one coffee (12) and
// one orange (8), which together make the target of 20. Orange unlocks at level 5, so it is the
// item announced after level 4.
GameData Defaults() {
  GameData data;
  for (int r = 0; r < 2; ++r) {
    Resturant restaurant;
    restaurant.name = "Restaurant " + std::to_string(r + 1);
    restaurant.isUnlocked = r == 0;
    restaurant.unlockLevels = r == 0 ? 4 : 1;
    // Only the first restaurant gets food; the second one's shop stays empty.
    if (r == 0)
      restaurant.shop.foodItems = {
          FoodItems{"egg", 2, 3, true, 1, true, {5, 8, 11}, {}},
          FoodItems{"bread", 1, 3, true, 1, false, {3, 4, 5}, {}},
          FoodItems{"cheese", 1, 1, false, 1, false, {2}, {}},
          FoodItems{"coffee", 1, 1, false, 1, false, {12}, {}},
          FoodItems{"orange", 1, 1, false, 5, false, {8}, {}},
      };
    for (int l = 0; l < 12; ++l) {
      Eprisode level;
      level.name = "Level " + std::to_string(l + 1);
      level.custmer = {Custmer{0, {Order::coffee}}, Custmer{0, {Order::orange}}};
      level.targetCoins = 20;
      level.eprisodeTime = 120;
      // Keeps the flags in step with unlockLevels: in the first restaurant l = 0 to 3 are open,
      // which are levels 1 to 4, and in the second only level 1.
      level.isUnlocked = l < restaurant.unlockLevels;
      restaurant.eprisode.push_back(level);
    }
    data.restorent.push_back(restaurant);
  }
  data.playerData.stats.currentSupplies = 30;
  data.playerData.bosters = Bosters{2, 2, 2, 2, 2};
  return data;
}

namespace {

Node* Child(Node* parent, const std::string& name, bool active = true) {
  Node* node = parent->CreateChild(name);
  node->SetActive(active);
  return node;
}

engine::Label* AddLabel(Node* parent, const std::string& name) {
  return Child(parent, name)->AddComponent<engine::Label>();
}

engine::Image* AddImage(Node* parent, const std::string& name, bool active = true) {
  auto* image = Child(parent, name, active)->AddComponent<engine::Image>();
  // Pictures are kept out of tap detection so that they cannot catch a tap meant for a button.
  image->raycastTarget = false;
  return image;
}

engine::Button* AddButton(Node* parent, const std::string& name, std::function<void()> onClick) {
  Node* node = Child(parent, name);
  // The image gives the button an area to tap, so raycastTarget is not switched off here as it is
  // in AddImage.
  node->AddComponent<engine::Image>();
  auto* button = node->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

// A hidden panel whose first child "Frame" is the animated part.
Node* AddPanel(Node* parent, const std::string& name) {
  // The panel begins hidden. Its frame must remain the first child, because StartLevel fetches it
  // with GetChild(0).
  Node* panel = Child(parent, name, false);
  Child(panel, "Frame");
  return panel;
}

}  // namespace

// The session is shared by the whole process, so it is reset before each test as well as after it:
// whatever an earlier test left behind cannot reach this one.
LevelTest::LevelTest() {
  GameManager::ResetSession();
}

LevelTest::~LevelTest() {
  GameManager::ResetSession();
}

// Works in two steps: a boot scene creates the data store and the sounds, then the restaurant
// scene is built on top of them. Edits to data must be made before the call.
void LevelTest::StartLevel(LevelOptions options) {
  GameManager& session = GameManager::Instance();
  // The session is set before any scene loads, so the controller finds the right restaurant and
  // level when it starts. Both count from 1.
  session.CurrentRestorent = options.restaurant;
  session.CurrentLevel = options.level;

  // The scene builder keeps its own copy, so later edits to data change neither the store nor a
  // repeated build.
  const GameData defaults = data;
  engine::SceneManager::RegisterScene(1, "Boot", [defaults](engine::Scene& scene) {
    scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>()->data = defaults;
    scene.CreateNode("SoundManager")->AddComponent<SoundManager>()->restorentSounds = {{"bg1", "win1", "fail1"},
                                                                                       {"bg2", "win2", "fail2"}};
  });
  engine::SceneManager::RegisterScene(2, "MapScene", [](engine::Scene& scene) { scene.CreateNode("Map"); });
  engine::SceneManager::LoadScene(1);
  // The store is asked for only after a frame has run, when the boot scene is in place.
  rt.frame();
  store = GameDataManager::Instance();

  // Indices 1 and 2 belong to the boot and map scenes, so restaurant 1 gets 3 and restaurant 2
  // gets 4.
  const int buildIndex = options.restaurant + 2;
  engine::SceneManager::RegisterScene(
      buildIndex, "Restaurant" + std::to_string(options.restaurant), [this, options](engine::Scene& scene) {
        // The builder runs again if the scene is loaded again, for example on a restart. Without
        // the clearing, the lists would still hold pointers to nodes of the previous scene.
        figures.clear();
        piles.clear();
        seats.clear();
        Node* controllerNode = scene.CreateNode("Level");
        auto* controller = controllerNode->AddComponent<EprisodeManager>();
        UiItems& ui = controller->UI;
        Node* canvas = scene.CreateNode("Canvas");

        Node* hud = Child(canvas, "Hud");
        ui.hudUi.coinsText = AddLabel(hud, "Coins");
        ui.hudUi.timerText = AddLabel(hud, "Timer");
        ui.hudUi.custmerCountText = AddLabel(hud, "Custmers");
        ui.hudUi.specialTaskImage = AddImage(hud, "SpecialTask");
        ui.hudUi.specialTaskSprites = {"task_unhappy", "task_burn", "task_trash", "task_serve_all", "task_special"};
        ui.hudUi.noBurn = Child(hud, "NoBurn", false);
        ui.hudUi.noAngery = Child(hud, "NoAngery", false);
        ui.hudUi.instantCook = Child(hud, "InstantCook", false);
        ui.hudUi.speedUp = Child(hud, "SpeedUp", false);
        ui.hudUi.doubleCoin = Child(hud, "DoubleCoin", false);
        ui.hudUi.coin_blink = Child(hud, "CoinBlink", false);
        // The handlers capture the controller's pointer; buttons and controller belong to the same
        // scene and go away together.
        AddButton(hud, "Pause", [controller] { controller->OnPause(); });

        Node* instruction = AddPanel(canvas, "InstructionPanel");
        ui.panels.instructionPanel = instruction;
        Node* frame = instruction->GetChild(0);
        ui.instructionPanelItems.instructionCoinsText = AddLabel(frame, "Coins");
        ui.instructionPanelItems.instructionTimeText = AddLabel(frame, "Time");
        ui.instructionPanelItems.instructionCustmersText = AddLabel(frame, "Custmers");
        ui.instructionPanelItems.extraMissionText = AddLabel(frame, "ExtraMission");
        ui.instructionPanelItems.specialTaskImage = AddImage(frame, "SpecialTask");
        AddButton(frame, "Play", [controller] { controller->ShowHideInstructions(false); });
        ui.otherPanelsItems.StoreSkipBtn =
            AddButton(canvas, "StoreSkip", [controller] { controller->OnStoreSkip(); })->node();

        ui.panels.pausePanel = AddPanel(canvas, "PausePanel");
        frame = ui.panels.pausePanel->GetChild(0);
        AddButton(frame, "Resume", [controller] { controller->OnResume(); });
        AddButton(frame, "Restart", [controller] { controller->OnRestartEprisodeBtnPressed(); });
        AddButton(frame, "Menu", [controller] { controller->OnMenuBtnPressed(); });

        ui.panels.RewardedVideoPanel = AddPanel(canvas, "RewardedVideoPanel");
        frame = ui.panels.RewardedVideoPanel->GetChild(0);
        ui.rewardedVideoPanelItems.title = AddLabel(frame, "Title");
        ui.rewardedVideoPanelItems.timer = AddLabel(frame, "Timer");
        AddButton(frame, "Watch", [controller] { controller->ShowRewardedVideo(); });
        AddButton(frame, "Skip", [controller] { controller->OnRewardedVideoDialougeskip(); });

        ui.panels.winPanel = AddPanel(canvas, "WinPanel");
        frame = ui.panels.winPanel->GetChild(0);
        WinPanelItems& win = ui.winPanelItems;
        // The tests find nodes by path, such as Canvas/WinPanel/Frame/Star0, so these names cannot
        // change without changing the tests.
        for (int i = 0; i < 3; ++i) win.stars[static_cast<size_t>(i)] = Child(frame, "Star" + std::to_string(i), false);
        win.winPanelEarneCoinText = AddLabel(Child(frame, "Earned", false), "Coins");
        win.Coins = Child(frame, "Coin");
        win.coinsParent = Child(frame, "CoinsParent");
        for (int i = 0; i < 4; ++i) Child(win.coinsParent, "Coin" + std::to_string(i));
        win.nextUnlockItemText = AddLabel(frame, "NextItemText");
        win.nextUnlockItemImage = AddImage(frame, "NextItemImage", false);
        win.UpdatedItemImage = AddImage(frame, "UpdatedItemImage", false);
        // Calls the same method as the Watch button of the offer panel; the controller's
        // rewardedVideoType tells which reward is meant.
        win.doubleCoinsBtn = AddButton(frame, "DoubleCoins", [controller] { controller->ShowRewardedVideo(); })->node();
        win.doubleCoinsBtn->SetActive(false);
        win.buttons = Child(frame, "Buttons", false);
        AddButton(win.buttons, "Next", [controller] { controller->OnNextEprisodeBtnPressed(); });
        win.AcheivementTag = Child(frame, "AchievementTag", false);
        win.confinitePartical = Child(frame, "Confetti", false)->AddComponent<engine::ParticleSystem>();
        win.coinsParticals = Child(frame, "CoinParticles", false)->AddComponent<engine::ParticleSystem>();
        win.CounterSound = Child(frame, "CounterSound")->AddComponent<engine::AudioSource>();
        win.CounterSound->clip = "counter";

        ui.panels.failPanel = AddPanel(canvas, "FailPanel");
        frame = ui.panels.failPanel->GetChild(0);
        ui.failPanelItems.EarnCoinText = AddLabel(frame, "Earned");
        ui.failPanelItems.ReqCoinText = AddLabel(frame, "Required");
        ui.failPanelItems.ReasonText = AddLabel(frame, "Reason");
        ui.failPanelItems.Bar = AddImage(frame, "Bar");
        ui.failPanelItems.Handle = Child(frame, "Handle");

        ui.panels.RateUsPanel = AddPanel(canvas, "RateUsPanel");
        frame = ui.panels.RateUsPanel->GetChild(0);
        AddButton(frame, "Like", [controller] { controller->CLickOnLikeBtn(); });
        AddButton(frame, "Feedback", [controller] { controller->CLickOnFeedBackBtn(); });
        AddButton(frame, "NotNow", [controller] { controller->ClickOnNotNowBtn(1); });
        ui.panels.RateUsPanel2 = AddPanel(canvas, "RateUsPanel2");
        frame = ui.panels.RateUsPanel2->GetChild(0);
        AddButton(frame, "Rate", [controller] { controller->CLickOnRateUsBtn(); });
        AddButton(frame, "NotNow", [controller] { controller->ClickOnNotNowBtn(0); });

        ui.panels.loadingPanel = Child(canvas, "LoadingPanel", false);
        ui.otherPanelsItems.loadingFillBar = AddImage(ui.panels.loadingPanel, "Fill");

        // Dining room.
        Node* dining = scene.CreateNode("Dining");
        auto* manager = dining->AddComponent<CustmerManager>();
        controller->custmerManager = manager;
        manager->isOwnImagesUse = true;
        manager->foodItems = {
            {"pic_coffee", "coffee"}, {"pic_orange", "orange"}, {"pic_toast", "eggL2cooked+breadL1+cheese"}};
        manager->Hello = dining->AddComponent<engine::AudioSource>();
        manager->Hello->clip = "Hello";
        Node* hudCoins = ui.hudUi.coinsText->node();
        for (int s = 0; s < options.seats; ++s) {
          Node* seat = Child(dining, "Seat" + std::to_string(s));
          // Seats stand 400 apart from the left: -600, -200, 200 and so on.
          seat->localPosition = {-600.0f + 400.0f * static_cast<float>(s), -100, 0};
          seat->AddComponent<engine::Image>();
          seat->AddComponent<engine::Button>();  // the waiter's tap place
          // Uses the manager's own constant, so the child's name stays the one the manager knows.
          Child(seat, CustmerManager::kCustmerPosition);
          auto* pile = seat->AddComponent<TipScript>();
          pile->tipSprite = {"tip_small", "tip_large"};
          pile->tipEndPoint = hudCoins;
          Node* tapNode = Child(seat, "Tip");
          auto* tapButton = tapNode->AddComponent<engine::Button>();
          // Off until there is a payment to collect, so tapping an empty seat does not reach
          // CollectTip.
          tapButton->SetEnabled(false);
          tapButton->onClick.AddListener([pile] { pile->CollectTip(); });
          pile->tipImage = AddImage(tapNode, "Pile");
          pile->tipImage->SetEnabled(false);
          // The coins start at scale zero: present, but invisible.
          for (int c = 0; c < 10; ++c)
            Child(pile->tipImage->node(), "Coin" + std::to_string(c))->localScale = {0, 0, 0};
          manager->seats.push_back(seat);
          seats.push_back(seat);
          piles.push_back(pile);
        }
        for (int f = 0; f < options.figures; ++f) {
          Node* start = Child(dining, "Start" + std::to_string(f));
          start->localPosition = {900, -300, 0};
          // A figure begins inactive and as a child of its start node. CustomerOn relies on this
          // parent to tell a waiting figure from a seated one.
          Node* figureNode = Child(start, "Figure" + std::to_string(f), false);
          auto* figure = figureNode->AddComponent<CustmersScript>();
          figure->custmerManager = manager;
          figure->StartPosition = start;
          figure->myCanves = figureNode;
          figure->sG = figureNode->AddComponent<engine::SkeletonAnimation>();
          figure->myAudioSource = figureNode->AddComponent<engine::AudioSource>();
          figure->happy = {"happy1"};
          figure->sad = {"sad1"};
          figure->newcustmer = "newcustmer";
          figure->orderpopup = "orderpopup";
          Node* bubble = Child(figureNode, "Bubble", false);
          figure->orderBoxItems.OrderPanel = bubble;
          for (int i = 0; i < 3; ++i)
            figure->orderBoxItems.OrderImage.push_back(AddImage(bubble, "Order" + std::to_string(i), false));
          figure->orderBoxItems.timeBar = AddImage(bubble, "TimeBar");
          manager->Custmers.push_back(figure);
          figures.push_back(figure);
        }
        customers = manager;
        level = controller;
      });
  engine::SceneManager::LoadScene(buildIndex);
  // Two frames let the scene load and its components start before a test touches the level.
  rt.frame();
  rt.frame();
}

void LevelTest::Play() {
  // A fatal assertion leaves only this function: the failure is recorded, but the calling test
  // carries on.
  ASSERT_TRUE(rt.tap("Canvas/InstructionPanel/Frame/Play"));
}

// Finds the customer being served at a seat, or null. The seat number alone does not decide:
// inactive figures, those with a finished order and those still under their start node are passed
// over.
CustmersScript* LevelTest::CustomerOn(int seat) const {
  for (CustmersScript* figure : figures)
    if (figure->node()->activeSelf() && !figure->isOrderComplete && figure->currentSeatNo == seat &&
        figure->node()->parent() != figure->StartPosition)
      return figure;
  return nullptr;
}

// Lists the customers who have placed an order, by rising seat number, so that tests serve them in
// a fixed order.
std::vector<CustmersScript*> LevelTest::Ordering() const {
  std::vector<CustmersScript*> out;
  for (int s = 0; s < static_cast<int>(seats.size()); ++s)
    if (CustmersScript* c = CustomerOn(s); c && c->isOrderPlaced) out.push_back(c);
  return out;
}

// Hands over the ordered items from the front until the list is empty or the customer is finished.
// If the front entry has not changed after a delivery the loop stops, since it might otherwise
// never end.
void LevelTest::ServeAll(CustmersScript* customer) {
  while (!customer->orders.empty() && !customer->isOrderComplete) {
    // A copy, not a reference: the delivery may remove this entry from the list, and the id is
    // still needed for the comparison afterwards.
    const std::string id = customer->orders.front();
    customer->OnOrderComplete(id, "");
    if (!customer->orders.empty() && customer->orders.front() == id) break;  // no longer takes items
  }
}

bool LevelTest::TapPile(int seat) {
  return rt.tap("Dining/Seat" + std::to_string(seat) + "/Tip");
}

// Reads the file and not the store's memory, so a change that was never saved does not show up.
// The checks are non-fatal because a function that returns a value cannot use fatal ones; on
// failure the caller gets default data.
GameData LevelTest::Saved() const {
  GameData saved;
  if (store) store->FinishSaving();  // the writes of the steps so far have landed
  const auto text = engine::ReadFile(rt.dataDir() / "GameData.json");
  EXPECT_TRUE(text.has_value());
  if (text) {
    EXPECT_TRUE(engine::json::Parse(*text, saved));
  }
  return saved;
}

// A wrong path is reported as a failure with the path in the message, and the result is then an
// empty text. A node without a label also gives an empty text.
std::string LevelTest::Text(const std::string& path) const {
  engine::Node* node = engine::SceneManager::GetActiveScene()->Find(path);
  EXPECT_NE(node, nullptr) << path;
  const auto* label = node ? node->GetComponent<engine::Label>() : nullptr;
  return label ? label->text : "";
}

// A node counts as shown only if its parents are active too: a star that is on inside a hidden
// panel is not shown. A missing node fails the test, so a mistyped path cannot pass as hidden.
bool LevelTest::Shown(const std::string& path) const {
  engine::Node* node = engine::SceneManager::GetActiveScene()->Find(path);
  EXPECT_NE(node, nullptr) << path;
  return node && node->activeInHierarchy();
}

}  // namespace level_fixture
