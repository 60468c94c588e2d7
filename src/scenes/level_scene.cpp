/*
 * Assembles a playable restaurant level in a scene: the kitchen, the HUD, the customers with their
 * order bubbles, and the pop-up panels. BuildLevelScene loads the dining layout and the look, adds
 * the kitchen, then lets LevelSceneBuilder create the remaining nodes and wire them to one
 * EprisodeManager, whose UI structure receives pointers to the parts it will drive. Buttons call
 * back into that manager. Decor and passers-by come last, since dressing the room needs the
 * finished kitchen and customers. If a load fails, an error screen is built instead and the reason
 * is returned.
 */
#include "scenes/level_scene.h"

#include "engine/animation.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/customers/OrderBubbleLayout.h"
#include "game/customers/TipScript.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/tutorial/TipTutorial.h"
#include "game/tutorial/TutorialScript.h"
#include "game/upgrades/PopUpItems.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"
#include "scenes/dining_layout.h"
#include "scenes/economy/side_offers_panel.h"
#include "scenes/loading_scene.h"
#include "scenes/meta/restaurant_decor.h"
#include "scenes/passers_by.h"
#include "scenes/restaurant_look.h"
#include "scenes/settings_panel.h"
#include "scenes/tutorial_overlay.h"
#include "scenes/widgets.h"

using engine::Node;
using engine::Vector2;
using engine::Vector3;

// Joins the number on without padding or a range check: 3 gives "Restaurant3".
std::string LevelSceneName(int restaurant) {
  return "Restaurant" + std::to_string(restaurant);
}

// --- Building the scene ---

namespace {

// A higher order draws on top, so the HUD canvas at 60 covers the order bubbles at 19 and the
// waiter's front line at 20.
constexpr int kHudSortingOrder = 60;
constexpr int kBubbleSortingOrder = 19;
// An alpha of 0.55 lets 45 percent of the scene's brightness through behind an open pop-up.
const engine::Color kDim{0, 0, 0, 0.55f};
const engine::Color kTextDark{0.25f, 0.14f, 0.07f, 1};

// The level's buttons: the "button" picture with a 40-point caption.
constexpr Vector2 kButtonSize{320, 110};
constexpr int kButtonCaption = 40;

// The win and fail panels stand left of centre: the medium rectangle shown with them fills the
// bottom-right corner (300 x 250 dp, about 790 x 660 canvas units) and must cover none of their buttons.
constexpr Vector3 kEndPanelPosition{-380, 0, 0};

// The level's pop-ups: a dimmed backdrop that blocks taps, and the "panel" frame.
const PanelLook kLevelPanel{"rect", kDim, "panel"};
// Children are placed from the centre of the frame, so this size allows y from -320 to 320. The
// instruction panel's Play button at y -240 is 110 high and ends at -295, just inside; check this
// sum when moving a button down.
constexpr Vector2 kPanelSize{900, 640};

// Creates the nodes of one level and stores what the game code needs in the LevelScene passed in.
// It is used as a temporary that ends right after Build, so button callbacks capture the manager
// pointer by value and never the builder itself.
class LevelSceneBuilder {
 public:
  LevelSceneBuilder(engine::Scene& scene, const DiningLayout& dining, LevelScene& out)
      : scene_(scene), dining_(dining), out_(out) {}

  // Expects the kitchen in the LevelScene to be filled already. The manager comes first because
  // the later steps write into its UI structure and bind their buttons to it. The canvas must
  // exist before the HUD, and the HUD before the dining room, because tips are given the HUD's
  // coin label as their end point.
  void Build() {
    Node* levelNode = scene_.CreateNode("Level");
    level_ = levelNode->AddComponent<EprisodeManager>();
    auto* tutorial = levelNode->AddComponent<TutorialScript>();
    out_.level = level_;
    level_->currentWaiter = out_.kitchen.waiter;
    // A kitchen without a waiter is accepted: currentWaiter is then null and the waiters list
    // keeps its default, rather than holding a null entry.
    if (out_.kitchen.waiter) level_->waiters = {out_.kitchen.waiter};

    canvas_ = scene_.CreateNode("Canvas");
    canvas_->size = {engine::Screen::width, engine::Screen::height};
    canvas_->overrideSorting = true;
    canvas_->sortingOrder = kHudSortingOrder;
    BuildHud();
    BuildDining();
    AddTutorialOverlay(canvas_, *tutorial, out_.kitchen, dining_.restaurant);
    BuildSideOffers(canvas_);
    BuildInstructionPanel();
    BuildPausePanel();
    BuildOfferPanel();
    BuildWinPanel();
    BuildFailPanel();
    BuildShopPanels();
    BuildRatePanels();
    BuildLoadingPanel();
  }

 private:
  // Returns a reference into the manager, so writes through it take effect there. Calling it
  // before Build has set level_ would dereference null.
  UiItems& ui() { return level_->UI; }

  void BuildHud() {
    Node* hud = AddChild(canvas_, "Hud", {0, 480, 0});
    HudUi& h = ui().hudUi;
    AddImage(hud, "CoinIcon", "coin", {-840, 0, 0}, {70, 70});
    h.coin_blink = AddImage(hud, "CoinBlink", "sparkle", {-840, 0, 0}, {110, 110});
    h.coin_blink->SetActive(false);
    h.coinsText = AddLabel(hud, "Coins", "0", {-720, 0, 0}, {180, 70}, 44, kTextDark, true);
    AddImage(hud, "TimerIcon", "timer", {-120, 0, 0}, {70, 70});
    h.timerText = AddLabel(hud, "Timer", "", {20, 0, 0}, {200, 70}, 44, kTextDark, true);
    AddImage(hud, "CustmersIcon", "customer", {520, 0, 0}, {70, 70});
    h.custmerCountText = AddLabel(hud, "Custmers", "", {620, 0, 0}, {120, 70}, 44, kTextDark, true);
    h.specialTaskImage = AddImage(hud, "SpecialTask", "", {-430, 0, 0}, {80, 80})->GetComponent<engine::Image>();
    h.specialTaskImage->node()->SetActive(false);
    h.specialTaskSprites = {"angry", "burned", "bin", "customer", "star"};
    // Pairs each booster picture with the HudUi field that receives its node, so one loop can
    // build and store all the markers. A new booster needs only a new row here and a field in
    // HudUi, provided the row of markers still fits.
    const std::pair<const char*, Node * HudUi::*> markers[] = {{"booster_noBurn", &HudUi::noBurn},
                                                               {"booster_noAngery", &HudUi::noAngery},
                                                               {"booster_instantCook", &HudUi::instantCook},
                                                               {"booster_speedUp", &HudUi::speedUp},
                                                               {"booster_doubleCoins", &HudUi::doubleCoin}};
    float x = 180;
    for (const auto& [sprite, field] : markers) {
      // Dropping the first 8 characters removes "booster_", so "booster_noBurn" gives a node named
      // "noBurn". A sprite name shorter than 8 characters would make substr throw.
      h.*field = AddImage(hud, std::string(sprite).substr(8), sprite, {x, 0, 0}, {60, 60});
      (h.*field)->SetActive(false);
      // The five markers stand at 180, 245, 310, 375 and 440. The last one ends at 470, and the
      // customer icon begins at 485, so a sixth would run into it.
      x += 65;
    }
    // The picture is swapped once the button exists, so the "button" sprite passed in is not the
    // one that stays.
    AddButton(hud, "Pause", "button", {860, 0, 0}, {90, 90}, [level = level_] { level->OnPause(); })
        ->node()
        ->GetComponent<engine::Image>()
        ->sprite = "pause";
  }

  void BuildDining() {
    Node* dining = scene_.CreateNode("Dining");
    auto* manager = dining->AddComponent<CustmerManager>();
    out_.customers = manager;
    level_->custmerManager = manager;
    manager->isOwnImagesUse = false;  // order pictures from the waiter's map of every kitchen id
    manager->Hello = dining->AddComponent<engine::AudioSource>();
    manager->Hello->clip = dining_.greeting;
    // Needs BuildHud to have run: coinsText is set there, and its node becomes the end point of
    // every tip pile.
    Node* hudCoins = ui().hudUi.coinsText->node();

    // Gives each kitchen seat a tip pile and hands the seat to the customer manager, in kitchen
    // order. The TipScript sits on the seat itself, while the tap area is a child moved by
    // pileOffset, so the pile can lie beside the seat's centre and be tapped apart from the seat's
    // own button.
    for (PointScript* seatPlace : out_.kitchen.seats) {
      Node* seat = seatPlace->node();
      if (auto* seatButton = seat->GetComponent<engine::Button>()) seatButton->SetEnabled(false);  // no customer yet
      auto* pile = seat->AddComponent<TipScript>();
      pile->tipSprite = {dining_.smallPile, dining_.largePile};
      pile->tipEndPoint = hudCoins;
      Node* tap = AddChild(seat, "Tip", dining_.pileOffset);
      tap->size = {140, 110};
      auto* tapButton = tap->AddComponent<engine::Button>();
      // The tap button and the pile picture both start disabled, so a seat without a tip shows no
      // pile and takes no tap for one.
      tapButton->SetEnabled(false);
      tap->AddComponent<TipTutorial>();
      tapButton->onClick.AddListener([pile] { pile->CollectTip(); });
      pile->tipImage = AddImage(tap, "Pile", dining_.smallPile, {}, {120, 100})->GetComponent<engine::Image>();
      pile->tipImage->SetEnabled(false);
      // The coins hang under the pile picture and start at zero scale, which keeps them invisible
      // until something scales them up. A count of zero in the layout simply adds none.
      for (int c = 0; c < dining_.coins; ++c) {
        engine::Image* coin = AddImage(pile->tipImage->node(), "Coin" + std::to_string(c), dining_.coin, {}, {50, 50})
                                  ->GetComponent<engine::Image>();
        coin->node()->localScale = {0, 0, 0};
      }
      manager->seats.push_back(seat);
    }

    // Builds one customer per figure in the layout. The figure hangs under its own start node with
    // no offset, so that node alone decides where it begins, and StartPosition keeps pointing
    // there when the figure moves.
    for (size_t i = 0; i < dining_.figures.size(); ++i) {
      const DiningFigure& look = dining_.figures[i];
      Node* start = AddChild(dining, "Start" + std::to_string(i));
      start->SetPosition(look.start);
      Node* figureNode = AddChild(start, look.look, {}, false);
      figureNode->size = dining_.figureSize;
      auto* figure = figureNode->AddComponent<CustmersScript>();
      figure->custmerManager = manager;
      figure->StartPosition = start;
      figure->myCanves = figureNode;
      figure->sG = figureNode->AddComponent<engine::SkeletonAnimation>();
      figure->myAudioSource = figureNode->AddComponent<engine::AudioSource>();
      figure->happy = dining_.happy;
      figure->sad = dining_.sad;
      figure->newcustmer = dining_.arrival;
      figure->orderpopup = dining_.order;
      Node* bubble = AddChild(figureNode, "Bubble", dining_.bubbleOffset, false);
      // The scale applies to everything inside the bubble, whose parts are therefore sized in
      // unscaled units. With a scale of 0.25, for instance, the 800 x 40 time bar shows as 200 x
      // 40 * 0.25 = 10 units.
      bubble->localScale = {dining_.bubbleScale, dining_.bubbleScale, 1};
      // Under the waiter on the front line (20), who stands right above the seat to serve.
      bubble->overrideSorting = true;
      bubble->sortingOrder = kBubbleSortingOrder;
      auto* bubbleImage = bubble->AddComponent<engine::Image>();
      bubbleImage->sprite = "bubble";
      // Keeps the bubble's picture from catching taps meant for what lies beneath it.
      bubbleImage->raycastTarget = false;
      figure->orderBoxItems.OrderPanel = bubble;
      auto* layout = bubble->AddComponent<OrderBubbleLayout>();
      layout->pictures = AddChild(bubble, "Orders");
      // Three hidden pictures are made up front, which sets the number of order slots a figure
      // has. They are created with an empty sprite name, so a picture has to be assigned before
      // one is shown.
      for (int k = 0; k < 3; ++k) {
        Node* order = AddImage(layout->pictures, "Order" + std::to_string(k), "", {}, {100, 100});
        order->SetActive(false);
        figure->orderBoxItems.OrderImage.push_back(order->GetComponent<engine::Image>());
      }
      // Copied only after the loop has filled the list. The layout and the customer then refer to
      // the same pictures, and likewise to the same time bar below, so a change made by one is
      // seen by the other.
      layout->slots = figure->orderBoxItems.OrderImage;
      engine::Image* bar = AddImage(bubble, "TimeBar", "bar", {0, -200, 0}, {800, 40})->GetComponent<engine::Image>();
      bar->filled = true;
      figure->orderBoxItems.timeBar = bar;
      layout->bar = bar;
      manager->Custmers.push_back(figure);
    }
  }

  void BuildInstructionPanel() {
    Node* panel = AddPanel(canvas_, "InstructionPanel", kPanelSize, kLevelPanel).root;
    ui().panels.instructionPanel = panel;
    // The code for the pop-ups relies on AddPanel making the frame the first child of the root.
    // Contents go into the frame, while the root is what the manager gets.
    Node* frame = panel->GetChild(0);
    InstructionPanelItems& items = ui().instructionPanelItems;
    // The level number is read once, and the label is not kept, so the title stays as it is for
    // the life of this scene. The goal labels below start empty and are handed to the manager
    // instead.
    AddLabel(frame, "Title", "LEVEL " + std::to_string(GameManager::Instance().CurrentLevel), {0, 250, 0}, {800, 80},
             56, kTextDark, true);
    items.instructionCoinsText = AddLabel(frame, "Coins", "", {0, 150, 0}, {800, 70}, 44, kTextDark);
    items.instructionTimeText = AddLabel(frame, "Time", "", {0, 70, 0}, {800, 70}, 44, kTextDark);
    items.instructionCustmersText = AddLabel(frame, "Custmers", "", {0, -10, 0}, {800, 70}, 44, kTextDark);
    items.specialTaskImage =
        AddImage(frame, "SpecialTask", "", {-340, -110, 0}, {90, 90})->GetComponent<engine::Image>();
    items.specialTaskImage->node()->SetActive(false);
    items.extraMissionText = AddLabel(frame, "ExtraMission", "", {40, -110, 0}, {700, 90}, 30, kTextDark);
    AddButton(
        frame, "Play", "button", {0, -240, 0}, kButtonSize, [level = level_] { level->ShowHideInstructions(false); },
        "PLAY", kButtonCaption);
    // Stands on the canvas and not in the instruction frame, so it can be shown while that panel
    // is closed. It is hidden until the manager needs it.
    ui().otherPanelsItems.StoreSkipBtn = AddButton(
                                             canvas_, "StoreSkip", "button", {760, -440, 0}, kButtonSize,
                                             [level = level_] { level->OnStoreSkip(); }, "SKIP", kButtonCaption)
                                             ->node();
    ui().otherPanelsItems.StoreSkipBtn->SetActive(false);
  }

  void BuildPausePanel() {
    Node* panel = AddPanel(canvas_, "PausePanel", kPanelSize, kLevelPanel).root;
    ui().panels.pausePanel = panel;
    Node* frame = panel->GetChild(0);
    AddLabel(frame, "Title", "PAUSED", {0, 220, 0}, {800, 80}, 60, kTextDark, true);
    AddButton(
        frame, "Resume", "button", {0, 60, 0}, kButtonSize, [level = level_] { level->OnResume(); }, "RESUME",
        kButtonCaption);
    AddButton(
        frame, "Restart", "button", {0, -70, 0}, kButtonSize,
        [level = level_] { level->OnRestartEprisodeBtnPressed(); }, "RESTART", kButtonCaption);
    AddButton(
        frame, "Menu", "button", {0, -200, 0}, kButtonSize, [level = level_] { level->OnMenuBtnPressed(); }, "MENU",
        kButtonCaption);
    // The settings panel is created under the canvas, next to the pause panel and not inside it,
    // so the pause panel's own visibility does not carry over to it.
    AddButton(frame, "Settings", "settings", {360, 230, 0}, {100, 100},
              OpenSettingsIn(AddChild(canvas_, "SettingsPanel", {}, false)));
  }

  void BuildOfferPanel() {
    Node* panel = AddPanel(canvas_, "RewardedVideoPanel", kPanelSize, kLevelPanel).root;
    ui().panels.RewardedVideoPanel = panel;
    Node* frame = panel->GetChild(0);
    // The title and the countdown are left empty for the manager to fill; only the offer line and
    // the button captions are fixed here. The Watch button makes the same call as the win panel's
    // double-coins button, so what the video earns is not decided in this place.
    ui().rewardedVideoPanelItems.title = AddLabel(frame, "Title", "", {0, 220, 0}, {800, 90}, 64, kTextDark, true);
    AddLabel(frame, "Offer", "Watch a video to go on", {0, 110, 0}, {800, 60}, 38, kTextDark);
    ui().rewardedVideoPanelItems.timer = AddLabel(frame, "Timer", "", {0, 10, 0}, {300, 90}, 60, kTextDark, true);
    AddButton(
        frame, "Watch", "button", {-180, -200, 0}, kButtonSize, [level = level_] { level->ShowRewardedVideo(); },
        "WATCH", kButtonCaption);
    AddButton(
        frame, "Skip", "button", {180, -200, 0}, kButtonSize,
        [level = level_] { level->OnRewardedVideoDialougeskip(); }, "NO THANKS", kButtonCaption);
  }

  void BuildWinPanel() {
    Node* panel = AddPanel(canvas_, "WinPanel", {1000, 760}, kLevelPanel).root;
    ui().panels.winPanel = panel;
    Node* frame = panel->GetChild(0);
    // Only the frame moves, so the dimmed backdrop stays where it is. The Next button at 190 then
    // has its centre at -190 on the canvas, and its right edge at -190 + 160 = -30, left of centre
    // and away from the corner rectangle.
    frame->localPosition = kEndPanelPosition;
    WinPanelItems& win = ui().winPanelItems;
    AddLabel(frame, "Title", "LEVEL COMPLETE", {0, 320, 0}, {900, 90}, 60, kTextDark, true);
    // The stars stand at -170, 0 and 170. Each earned star lies exactly on its empty one and
    // starts hidden, so showing it covers the empty picture; a change of position must be made in
    // both calls.
    for (int i = 0; i < 3; ++i) {
      AddImage(frame, "EmptyStar" + std::to_string(i), "star_empty", {-170.0f + 170.0f * static_cast<float>(i), 200, 0},
               {130, 130});
      win.stars[static_cast<size_t>(i)] = AddImage(frame, "Star" + std::to_string(i), "star",
                                                   {-170.0f + 170.0f * static_cast<float>(i), 200, 0}, {130, 130});
      win.stars[static_cast<size_t>(i)]->SetActive(false);
    }
    Node* earned = AddChild(frame, "Earned", {0, 70, 0}, false);
    win.winPanelEarneCoinText = AddLabel(earned, "Coins", "0", {40, 0, 0}, {300, 90}, 60, kTextDark, true);
    win.Coins = AddImage(earned, "Coin", "coins", {-140, 0, 0}, {90, 90});
    win.coinsParent = AddChild(frame, "CoinsParent", {0, -150, 0});
    // Ten coins run from -225 to 225 in steps of 50, which centres the row on its parent. At zero
    // scale they are in place but not visible.
    for (int i = 0; i < 10; ++i)
      AddImage(win.coinsParent, "Coin" + std::to_string(i), "coin", {-225.0f + 50.0f * static_cast<float>(i), 0, 0},
               {50, 50})
          ->localScale = {0, 0, 0};
    win.nextUnlockItemText = AddLabel(frame, "NextItemText", "", {60, -40, 0}, {700, 60}, 34, kTextDark);
    win.nextUnlockItemImage =
        AddImage(frame, "NextItemImage", "", {-360, -40, 0}, {90, 90})->GetComponent<engine::Image>();
    win.nextUnlockItemImage->node()->SetActive(false);
    // Shares its height with the next-item line and lies over the middle of that text, so the two
    // are alternatives: showing both at once would make them overlap.
    win.UpdatedItemImage =
        AddImage(frame, "UpdatedItemImage", "", {0, -40, 0}, {110, 110})->GetComponent<engine::Image>();
    win.UpdatedItemImage->node()->SetActive(false);
    win.updatedItemText = AddLabel(frame, "UpdatedItemText", "", {0, -110, 0}, {700, 50}, 30, kTextDark);
    win.doubleCoinsBtn = AddButton(
                             frame, "DoubleCoins", "button", {-190, -280, 0}, kButtonSize,
                             [level = level_] { level->ShowRewardedVideo(); }, "2X COINS", kButtonCaption)
                             ->node();
    win.doubleCoinsBtn->SetActive(false);
    // Grouped under one node so that the manager can show the Next button separately from the
    // double-coins button. Centres at -190 and 190 leave a gap of 60 between the two.
    win.buttons = AddChild(frame, "Buttons", {190, -280, 0}, false);
    AddButton(
        win.buttons, "Next", "button", {0, 0, 0}, kButtonSize, [level = level_] { level->OnNextEprisodeBtnPressed(); },
        "NEXT", kButtonCaption);
    win.AcheivementTag = AddImage(frame, "AchievementTag", "trophy", {400, 300, 0}, {90, 90});
    win.AcheivementTag->SetActive(false);
    win.confinitePartical = AddChild(frame, "Confetti", {0, 300, 0}, false)->AddComponent<engine::ParticleSystem>();
    win.coinsParticals = AddChild(frame, "CoinParticles", {0, 70, 0}, false)->AddComponent<engine::ParticleSystem>();
    win.CounterSound = AddChild(frame, "CounterSound")->AddComponent<engine::AudioSource>();
    win.CounterSound->clip = "coinsAddSound";
    // A looping clip does not end by itself, so whoever starts this counter sound must also stop
    // it. The star sound below is not set to loop.
    win.CounterSound->loop = true;
    win.StarSound = AddChild(frame, "StarSound")->AddComponent<engine::AudioSource>();
    win.StarSound->clip = "starsAddSound";
  }

  void BuildFailPanel() {
    Node* panel = AddPanel(canvas_, "FailPanel", kPanelSize, kLevelPanel).root;
    ui().panels.failPanel = panel;
    Node* frame = panel->GetChild(0);
    // Moved like the win panel's frame. The Menu button at 180 ends at 180 + 160 - 380 = -40 on
    // the canvas.
    frame->localPosition = kEndPanelPosition;
    FailanelItems& fail = ui().failPanelItems;
    AddLabel(frame, "Title", "LEVEL FAILED", {0, 230, 0}, {800, 90}, 60, kTextDark, true);
    fail.EarnCoinText = AddLabel(frame, "Earned", "0", {-60, 110, 0}, {200, 80}, 54, kTextDark, true);
    fail.ReqCoinText = AddLabel(frame, "Required", "", {80, 110, 0}, {200, 80}, 54, kTextDark);
    // The back and the filled bar have the same place and size, so the back shows wherever the
    // tinted bar is not filled. Resize them together.
    AddImage(frame, "BarBack", "bar", {0, 0, 0}, {430, 44});
    fail.Bar = AddImage(frame, "Bar", "bar", {0, 0, 0}, {430, 44})->GetComponent<engine::Image>();
    fail.Bar->filled = true;
    fail.Bar->color = {1, 0.75f, 0.2f, 1};
    // The bar is 430 wide and centred, so its left end is at -215; the handle starts at -205, 10
    // units inside it, which matches an empty bar.
    fail.Handle = AddImage(frame, "Handle", "coin", {-205, 0, 0}, {60, 60});
    fail.ReasonText = AddLabel(frame, "Reason", "", {0, -90, 0}, {800, 60}, 34, kTextDark);
    Node* buttons = AddChild(frame, "Buttons", {0, -200, 0});
    AddButton(
        buttons, "Restart", "button", {-180, 0, 0}, kButtonSize,
        [level = level_] { level->OnRestartEprisodeBtnPressed(); }, "RETRY", kButtonCaption);
    AddButton(
        buttons, "Menu", "button", {180, 0, 0}, kButtonSize, [level = level_] { level->OnMenuBtnPressed(); }, "MENU",
        kButtonCaption);
  }

  void BuildShopPanels() {
    Node* info = AddPanel(canvas_, "ShopInstructionPanel", kPanelSize, kLevelPanel).root;
    ui().panels.shopInstructionPanel = info;
    AddLabel(info->GetChild(0), "Text", "Upgrade the marked items before you start", {0, 80, 0}, {800, 120}, 40,
             kTextDark);
    AddButton(
        info->GetChild(0), "Close", "button", {0, -200, 0}, kButtonSize,
        [level = level_] { level->OnShopInstructionPanelClose(); }, "OK", kButtonCaption);

    Node* panel = AddPanel(canvas_, "ShopPanel", kPanelSize, kLevelPanel).root;
    Node* frame = panel->GetChild(0);
    // The script sits on the panel's root and is itself stored as shopPanel, where the other
    // panels are stored as plain nodes.
    auto* popUp = panel->AddComponent<PopUpItems>();
    ui().panels.shopPanel = popUp;
    popUp->item = AddImage(frame, "Item", "", {-250, 120, 0}, {180, 180})->GetComponent<engine::Image>();
    popUp->name = AddLabel(frame, "Name", "", {100, 230, 0}, {500, 70}, 44, kTextDark, true);
    popUp->barName = AddLabel(frame, "BarName", "", {100, 150, 0}, {500, 50}, 32, kTextDark);
    popUp->fillBar = AddImage(frame, "FillBar", "bar", {100, 90, 0}, {400, 44})->GetComponent<engine::Image>();
    popUp->fillBar->filled = true;
    // Lies exactly over fillBar with its own green tint, so two amounts can be read on one bar:
    // whatever the upper one leaves unfilled shows the lower one.
    popUp->fillbarUper = AddImage(frame, "FillBarUpper", "bar", {100, 90, 0}, {400, 44})->GetComponent<engine::Image>();
    popUp->fillbarUper->filled = true;
    popUp->fillbarUper->color = {0.4f, 0.85f, 0.35f, 1};
    popUp->barAnim = AddChild(frame, "BarArrow", {320, 90, 0})->AddComponent<engine::Animator>();
    popUp->dis = AddLabel(frame, "Description", "", {100, 20, 0}, {500, 50}, 30, kTextDark);
    // Two places for the coin price: pos1 at -120 mirrors the gem price at 120, for showing both
    // side by side, and pos2 is the centre, for coins alone. Both are set before CoinsPrice is
    // created because it starts at pos2.
    popUp->pos1 = {-120, -90, 0};
    popUp->pos2 = {0, -90, 0};
    Node* coins = AddChild(frame, "CoinsPrice", popUp->pos2);
    AddImage(coins, "Icon", "coin", {-80, 0, 0}, {60, 60});
    popUp->coins = AddLabel(coins, "Value", "", {40, 0, 0}, {160, 60}, 40, kTextDark);
    Node* gems = AddChild(frame, "GemsPrice", {120, -90, 0}, false);
    AddImage(gems, "Icon", "gem", {-80, 0, 0}, {60, 60});
    popUp->diamonds = AddLabel(gems, "Value", "", {40, 0, 0}, {160, 60}, 40, kTextDark);
    popUp->cCoins = AddLabel(frame, "PlayerCoins", "", {-300, 270, 0}, {200, 50}, 30, kTextDark);
    popUp->cGems = AddLabel(frame, "PlayerGems", "", {300, 270, 0}, {200, 50}, 30, kTextDark);
    popUp->updateBtn = AddButton(
        frame, "Buy", "button", {0, -220, 0}, kButtonSize, [] {}, "UPGRADE", kButtonCaption);
    popUp->updateBtn->onClick.RemoveAllListeners();  // the required-upgrade offer adds its buy listener
    AddButton(frame, "Close", "button", {400, 270, 0}, {80, 80}, [level = level_] { level->OnShopCrosssBtnClick(); })
        ->node()
        ->GetComponent<engine::Image>()
        ->sprite = "close";
    // A panel of its own on the canvas, not a part of the shop frame. Its Close button passes the
    // node along, so OnStorePanelClose is told which panel it is for.
    popUp->notEnoughtPanel = AddPanel(canvas_, "NotEnoughPanel", kPanelSize, kLevelPanel).root;
    popUp->notEnoughtPanelText =
        AddLabel(popUp->notEnoughtPanel->GetChild(0), "Text", "", {0, 60, 0}, {800, 160}, 40, kTextDark);
    Node* notEnough = popUp->notEnoughtPanel;
    AddButton(
        notEnough->GetChild(0), "Close", "button", {0, -200, 0}, kButtonSize,
        [level = level_, notEnough] { level->OnStorePanelClose(notEnough); }, "OK", kButtonCaption);
  }

  void BuildRatePanels() {
    Node* like = AddPanel(canvas_, "RateUsPanel", kPanelSize, kLevelPanel).root;
    ui().panels.RateUsPanel = like;
    AddLabel(like->GetChild(0), "Question", "Do you like " + engine::Application::productName() + "?", {0, 180, 0},
             {800, 90}, 50, kTextDark, true);
    AddButton(
        like->GetChild(0), "Like", "button", {0, 20, 0}, kButtonSize, [level = level_] { level->CLickOnLikeBtn(); },
        "YES!", kButtonCaption);
    AddButton(
        like->GetChild(0), "Feedback", "button", {0, -110, 0}, kButtonSize,
        [level = level_] { level->CLickOnFeedBackBtn(); }, "NOT REALLY", kButtonCaption);
    // The argument tells the manager which of the two panels was dismissed: 1 from this question,
    // 0 from the store request below. Keep the numbers matched to their panels.
    AddButton(
        like->GetChild(0), "NotNow", "button", {0, -240, 0}, kButtonSize,
        [level = level_] { level->ClickOnNotNowBtn(1); }, "NOT NOW", kButtonCaption);

    Node* rate = AddPanel(canvas_, "RateUsPanel2", kPanelSize, kLevelPanel).root;
    ui().panels.RateUsPanel2 = rate;
    AddLabel(rate->GetChild(0), "Question", "Rate us in the store!", {0, 180, 0}, {800, 90}, 50, kTextDark, true);
    // The caption is built from kRateGems, so the promised number follows the constant when it
    // changes.
    AddLabel(rate->GetChild(0), "Reward", "+" + std::to_string(EprisodeManager::kRateGems) + " gems", {0, 90, 0},
             {800, 60}, 40, kTextDark);
    AddButton(
        rate->GetChild(0), "Rate", "button", {0, -60, 0}, kButtonSize, [level = level_] { level->CLickOnRateUsBtn(); },
        "RATE", kButtonCaption);
    AddButton(
        rate->GetChild(0), "NotNow", "button", {0, -200, 0}, kButtonSize,
        [level = level_] { level->ClickOnNotNowBtn(0); }, "NOT NOW", kButtonCaption);
  }

  void BuildLoadingPanel() {
    // Made without AddPanel because it has no frame: one picture covers the whole screen. The fill
    // starts at 0 and lies over a back bar of the same size, and the manager gets it as
    // loadingFillBar to show progress.
    Node* panel = AddChild(canvas_, "LoadingPanel", {}, false);
    panel->size = {engine::Screen::width, engine::Screen::height};
    panel->AddComponent<engine::Image>()->sprite = "rect";
    ui().panels.loadingPanel = panel;
    AddLabel(panel, "Text", "Loading...", {0, 80, 0}, {600, 80}, 48, kTextDark, true);
    AddImage(panel, "Back", "bar", {0, -40, 0}, {800, 50});
    engine::Image* fill = AddImage(panel, "Fill", "bar", {0, -40, 0}, {800, 50})->GetComponent<engine::Image>();
    fill->filled = true;
    fill->fillAmount = 0;
    fill->color = {1, 0.7f, 0.2f, 1};
    ui().otherPanelsItems.loadingFillBar = fill;
  }

  // Both references belong to BuildLevelScene and must stay alive through Build. The two pointers
  // are null until Build sets them, so the other methods cannot be called on their own.
  engine::Scene& scene_;
  const DiningLayout& dining_;
  LevelScene& out_;
  EprisodeManager* level_ = nullptr;
  Node* canvas_ = nullptr;
};

// Shown instead of the level when its content cannot be read: the reason and a way back to the map.
void BuildErrorScreen(engine::Scene& scene, const std::string& error) {
  // Works without an EprisodeManager, since none exists when loading has failed; the button
  // therefore loads the map scene directly and captures nothing. The line break puts the reason
  // under the fixed sentence.
  Node* canvas = scene.CreateNode("Canvas");
  canvas->size = {engine::Screen::width, engine::Screen::height};
  AddLabel(canvas, "Error", "This restaurant could not be opened:\n" + error, {0, 80, 0}, {1600, 300}, 36, kTextDark);
  AddButton(
      canvas, "Menu", "button", {0, -200, 0}, kButtonSize, [] { engine::SceneManager::LoadScene("MapScene"); }, "MAP",
      kButtonCaption);
}

}  // namespace

// Tries the dining layout, the look and the kitchen in that order and stops at the first failure,
// so only one reason is reported. On failure the level is nullopt and the error text is the one
// shown on screen; on success the error is empty. Both layout files are read before the kitchen is
// added, so a fault in them leaves no kitchen nodes behind the error screen.
LevelSceneResult BuildLevelScene(engine::Scene& scene, int restaurant) {
  // The run's data store and sound; already running ones (from the loading scene) keep their place.
  AddSessionServices(scene);
  const DiningLayoutResult dining = LoadDiningLayout(restaurant);
  if (!dining.layout) {
    BuildErrorScreen(scene, dining.error);
    return {std::nullopt, dining.error};
  }
  const RestaurantLookResult look = LoadRestaurantLook(restaurant);
  if (!look.look) {
    BuildErrorScreen(scene, look.error);
    return {std::nullopt, look.error};
  }
  KitchenBuildResult kitchen = AddKitchen(scene, restaurant);
  if (!kitchen.kitchen) {
    BuildErrorScreen(scene, kitchen.error);
    return {std::nullopt, kitchen.error};
  }
  LevelScene out;
  // The kitchen is moved in before the builder runs, because Build reads its waiter and seats. The
  // builder then fills in level and customers, which DressRestaurant needs. As this object is
  // local and is moved out at the end, nothing that outlives the call may keep its address.
  out.kitchen = std::move(*kitchen.kitchen);
  LevelSceneBuilder(scene, *dining.layout, out).Build();
  Node* room = DressRestaurant(scene, out.kitchen, out.customers, *look.look, ChosenTheme(restaurant));
  std::vector<Node*> seats;
  // The decor takes plain nodes, so the seat scripts are turned into their nodes first, in kitchen
  // order.
  for (PointScript* seat : out.kitchen.seats) seats.push_back(seat->node());
  AddRestaurantDecor(scene, room, seats);
  AddPassersBy(scene);
  return {std::move(out), ""};
}
