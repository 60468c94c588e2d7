/*
 * Drives the map scene as a player would and checks both what it shows and what it saves: level
 * buttons and their panel, restaurants opening, level starts, dragging, the tutorial lock,
 * plugged-in features and supplies. A test usually prepares `defaults` or the preferences, opens
 * the map, presses buttons, lets simulated time pass, then reads nodes and the saved game. The
 * first open starts from `defaults`; a later open in the same test continues from what was saved,
 * which is why changes between opens go through EditSaved. Slots in `Ls` count from 0 across the
 * whole map, while levels count from 1 within a restaurant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/map/GrouceryHandler.h"
#include "game/map/LevelScript.h"
#include "game/map/MapFeatures.h"
#include "game/map/MapSelectionScript.h"
#include "game/map/PositionScript.h"
#include "map_fixture.h"

namespace {

// Both prefixes end in a slash so that node names can be appended directly.
const std::string kLevels = "Canvas/Map/Levels/";
const std::string kInfo = "Canvas/LevelInfoPanel/Frame/";

// Looks at each node's own flag, not its parents', so stars in a panel that is not shown yet are
// still counted.
int VisibleCount(const std::vector<engine::Node*>& nodes) {
  int n = 0;
  for (engine::Node* node : nodes) n += node->activeSelf() ? 1 : 0;
  return n;
}

// Whether a player could tap the button of a slot: it is made, shown and takes taps.
bool Tappable(const LevelScript* level) {
  // A slot that has not been in view may have no button yet; such a null counts as not tappable.
  return level && level->node()->activeInHierarchy() && level->node()->GetComponent<engine::Button>()->interactable;
}

// Presses the last level of restaurant 1 and the first and last of restaurant 2. Buttons are
// numbered on across restaurants, so restaurant 2's level 1 is button 41 (40 + 1), while
// GameManager gets the restaurant and the level within it.
TEST_F(MapSceneTest, LevelInfoPanelShowsWhatTheTappedLevelAsksFor) {
  defaults.restorent[1].isUnlocked = true;
  defaults.restorent[0].unlockLevels = 40;
  defaults.restorent[1].unlockLevels = 40;
  // The time shown drops the fraction: 125.7 seconds is 2 x 60 + 5, so 02:05 and not 02:06.
  defaults.restorent[0].eprisode[39].eprisodeTime = 125.7f;
  defaults.restorent[1].eprisode[0].eprisodeTime = 59;
  defaults.restorent[1].eprisode[39].levelExtraMission = LevelExtaraMission::noItemBurn;
  OpenMap();
  const struct {
    std::string button;
    int restaurant, level;
    std::string coins, customers, time, mission;
  } cases[] = {
      {"Restaurant1/40", 1, 40, "Earn 139 Coins", "Serve 5 Customers", "Level Time 02:05", ""},
      {"Restaurant2/41", 2, 1, "Earn 100 Coins", "Serve 1 Customers", "Level Time 00:59", ""},
      {"Restaurant2/80", 2, 40, "Earn 139 Coins", "Serve 5 Customers", "Level Time 01:39", " STAY ALERT NO ITEM BURN"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(ButtonAt(kLevels + c.button)->Press()) << c.button;
    rt.advance(0.7);
    EXPECT_TRUE(Active("Canvas/LevelInfoPanel")) << c.button;
    EXPECT_EQ(GameManager::Instance().CurrentRestorent, c.restaurant) << c.button;
    EXPECT_EQ(GameManager::Instance().CurrentLevel, c.level) << c.button;
    // The panel's title carries the map-wide number, taken here from the button path after the
    // slash.
    EXPECT_EQ(Text(kInfo + "LevelNo"), "LEVEL - " + c.button.substr(c.button.find('/') + 1));
    EXPECT_EQ(Text(kInfo + "Coins"), c.coins);
    EXPECT_EQ(Text(kInfo + "Customers"), c.customers);
    EXPECT_EQ(Text(kInfo + "Time"), c.time);
    // A level without an extra mission hides the line instead of showing it empty.
    EXPECT_EQ(Active(kInfo + "ExtraMission"), !c.mission.empty()) << c.button;
    if (!c.mission.empty()) {
      EXPECT_EQ(Text(kInfo + "ExtraMission"), c.mission);
    }
  }
  EXPECT_TRUE(GameManager::Instance().iSLevelBtnClicked);
}

// Levels 1 to 3 get 1 to 3 stars and level 4 is open but unplayed. The panel's bar fills by (stars
// - 1) / 2, so one star leaves it empty, two fill half and three fill it.
TEST_F(MapSceneTest, StarsOfALevelOnItsButtonAndInThePanel) {
  defaults.restorent[0].unlockLevels = 4;
  for (int i = 0; i < 3; ++i) defaults.restorent[0].eprisode[static_cast<size_t>(i)].eprisodeStars = i + 1;
  MapSelectionScript* map = OpenMap();
  const float fills[] = {0, 0.5f, 1};
  for (int stars = 1; stars <= 3; ++stars) {
    LevelScript* button = map->Ls[static_cast<size_t>(stars - 1)];
    EXPECT_EQ(button->starEarned, stars);
    EXPECT_EQ(VisibleCount(button->Stars), stars);
    ASSERT_TRUE(button->node()->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(VisibleCount(map->levelinfo.stars), stars);
    EXPECT_FLOAT_EQ(map->levelinfo.progressbar->fillAmount, fills[stars - 1]) << stars << " stars";
  }
  // Open levels show their number, locked ones a lock instead.
  for (size_t slot : {0u, 3u, 4u, 39u}) {
    // With four levels open, slots 3 and 4 lie on either side of the border between open and
    // locked.
    const bool open = slot <= 3;
    EXPECT_EQ(map->Ls[slot]->lockIcon->activeSelf(), !open) << slot;
    EXPECT_EQ(map->Ls[slot]->LevelNo[1]->node()->activeSelf(), open) << slot;
  }
  // The newest open level carries the player marker and is what the main play button opens.
  EXPECT_TRUE(map->Ls[3]->ProPic->activeSelf());
  // Slots count from 0, so slot 3 is the level that the play button opens as level 4.
  EXPECT_EQ(map->newestUnlockedSlot(), 3);
  ASSERT_TRUE(ButtonAt("Canvas/PlayButton")->Press());
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
}

TEST_F(MapSceneTest, EachRestaurantHasItsNamedSignAndTheHeaderItemsStandApart) {
  OpenMap();
  EXPECT_EQ(Text(kLevels + "Sign1/Name"), "Restaurant 1");
  EXPECT_EQ(Text(kLevels + "Sign2/Name"), "Restaurant 2");
  EXPECT_TRUE(Active(kLevels + "Sign2")) << "a locked restaurant shows what is to come";

  // Every picture and button of the header, on the canvas: none comes near another item's.
  constexpr float kApart = 20;
  struct Box {
    std::string item;
    float left, right;
  };
  std::vector<Box> boxes;
  for (const char* item : {"XP", "Coins", "Gems", "Supplies", "Stars"})
    for (const char* part : {"", "/Icon", "/AddButton"}) {
      // Asks the scene directly, because not every item has all three parts and the fixture's Find
      // would fail the test for a missing one.
      engine::Node* n = rt.runtime().activeScene()->Find(std::string("Canvas/Header/") + item + part);
      if (!n) continue;
      const float half = n->size.x * n->lossyScale().x / 2;
      boxes.push_back({item, n->position().x - half, n->position().x + half});
    }
  // Up to 15 parts could be found; without this lower bound, renamed nodes would leave nothing to
  // compare and the test would pass.
  ASSERT_GE(boxes.size(), 11u);
  for (const Box& a : boxes)
    for (const Box& b : boxes)
      if (a.item != b.item) {
        // Parts of the same item may touch, so pairs within one item are skipped. Different items
        // need 20 units between them, whichever stands on the left.
        EXPECT_TRUE(a.right + kApart <= b.left || b.right + kApart <= a.left) << a.item << " touches " << b.item;
      }
}

// Stars alone do not open a restaurant: the last level of the one before must have been won too.
// The map checks this as it starts, so each change to the saved game needs a new OpenMap to take
// effect.
TEST_F(MapSceneTest, ARestaurantWaitsForAStarOnThePreviousLastLevelThenOpensWithItsPopUpOnce) {
  defaults.playerData.stats.totalStars = 50;  // far more than the 10 restaurant 2 asks for
  OpenMap();
  EXPECT_FALSE(Saved().restorent[1].isUnlocked);
  // The row exists but is hidden; Active would fail the test if the node were missing.
  EXPECT_FALSE(Active(kLevels + "Restaurant2"));
  EXPECT_FALSE(Active("Canvas/NewRestaurantDialog"));

  EditSaved([](GameData& data) { data.restorent[0].eprisode[39].eprisodeStars = 1; });
  OpenMap();
  EXPECT_TRUE(Saved().restorent[1].isUnlocked);
  EXPECT_TRUE(Active(kLevels + "Restaurant2"));
  EXPECT_TRUE(Active("Canvas/NewRestaurantDialog"));

  // Restaurant 2 was saved as unlocked by the previous open, so this one has nothing new to
  // announce.
  OpenMap();
  EXPECT_TRUE(Active(kLevels + "Restaurant2"));
  EXPECT_FALSE(Active("Canvas/NewRestaurantDialog"));
}

// Takes a locked restaurant through both conditions in turn: first the star count is short (4 of
// 10), then the stars suffice but level 40 is unwon, then both hold and the label goes.
TEST_F(MapSceneTest, ALockedRestaurantsLabelSaysWhatItStillWaitsFor) {
  const std::string label = kLevels + "UnlockStars2";
  defaults.playerData.stats.totalStars = 4;
  OpenMap(1);
  EXPECT_EQ(Text(label + "/Stars"), "4/10");
  // The stars are there, the last level of restaurant 1 is not won: the label names that level.
  EditSaved([](GameData& data) { data.playerData.stats.totalStars = 12; });
  OpenMap(1);
  EXPECT_TRUE(Active(label));
  EXPECT_EQ(Text(label + "/Stars"), "Win level 40");
  EditSaved([](GameData& data) { data.restorent[0].eprisode[39].eprisodeStars = 2; });
  OpenMap(1);
  EXPECT_TRUE(Saved().restorent[1].isUnlocked);
  EXPECT_FALSE(Active(label));
}

TEST_F(MapSceneTest, AfterTheLastLevelOfTheLastRestaurantTheMapSaysEveryLevelIsPlayed) {
  OpenMap();
  EXPECT_FALSE(Active("Canvas/AllLevelsPlayed"));
  // The last level here is that of the saved game, which has two restaurants, though the map has
  // slots for more.
  EditSaved([](GameData& data) { data.restorent.back().eprisode.back().eprisodeStars = 1; });
  OpenMap();
  EXPECT_TRUE(Active("Canvas/AllLevelsPlayed"));
}

// Restaurant 3 asks for 20 stars and a win on restaurant 2's last level. With 30 stars and both
// last levels won, one start has to open restaurant 2 and go on to restaurant 3.
TEST_F(MapSceneTest, TwoRestaurantsOpenInOneStartAndTheSlotsBetweenStayLocked) {
  defaults = MakeMapGameData(3);
  defaults.playerData.stats.totalStars = 30;
  defaults.restorent[0].eprisode[39].eprisodeStars = 1;
  defaults.restorent[1].eprisode[39].eprisodeStars = 1;
  defaults.restorent[1].unlockLevels = 40;
  defaults.restorent[2].unlockLevels = 1;
  MapSelectionScript* map = OpenMap();
  EXPECT_TRUE(Saved().restorent[1].isUnlocked);
  EXPECT_TRUE(Saved().restorent[2].isUnlocked);
  // Restaurant 3's first level sits at slot 120, named for the level it opens; the map opens scrolled to it.
  LevelScript* first = map->Ls[120];
  // Level numbers skip the locked slots 80 to 119: two restaurants of 40 levels come before, so
  // slot 120 is level 81.
  EXPECT_EQ(first->node()->name(), "81");
  EXPECT_GT(first->scrollValue, 0);
  EXPECT_FLOAT_EQ(map->scrollBar->value(), first->scrollValue);
  // Scrolling brings the slots between into view, so their buttons are made before the loop
  // asserts that they exist.
  ScrollAcrossTheMap();
  for (int slot = 80; slot < 120; ++slot) {
    const LevelScript* locked = map->Ls[static_cast<size_t>(slot)];
    ASSERT_TRUE(locked) << slot;
    EXPECT_FALSE(Tappable(locked)) << slot;
    EXPECT_TRUE(locked->lockIcon->activeSelf()) << slot;
  }
  EXPECT_TRUE(first->isUnlocked);
  // Restaurant 3 has unlockLevels 1, so the slot after its first level stays locked.
  EXPECT_FALSE(map->Ls[121]->isUnlocked);
  ASSERT_TRUE(first->node()->GetComponent<engine::Button>()->Press());
  EXPECT_EQ(GameManager::Instance().CurrentRestorent, 3);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  // The marker moved on from restaurant 2's newest level to restaurant 3's.
  EXPECT_FALSE(map->Ls[79]->ProPic->activeSelf());
  EXPECT_TRUE(first->ProPic->activeSelf());
}

TEST_F(MapSceneTest, ARestaurantWithoutALevelSceneStaysLockedWhateverItsStars) {
  defaults = MakeMapGameData(3);
  defaults.playerData.stats.totalStars = 30;
  defaults.restorent[0].eprisode[39].eprisodeStars = 1;
  defaults.restorent[1].eprisode[39].eprisodeStars = 1;
  // Set before OpenMap, which registers the level scenes. Restaurants 1 and 2 get build indices 3
  // and 4, and nothing is registered at 5 for restaurant 3.
  restaurantsWithLevelScenes = 2;
  OpenMap();
  EXPECT_TRUE(Saved().restorent[1].isUnlocked);
  EXPECT_FALSE(Saved().restorent[2].isUnlocked);
  EXPECT_FALSE(Active(kLevels + "Restaurant3"));
}

TEST_F(MapSceneTest, SlotsOfRestaurantsMissingFromTheSavedGameStayLocked) {
  MapSelectionScript* map = OpenMap();
  ScrollAcrossTheMap();
  // Slot 120 is where restaurant 3 begins, and the saved game has just two restaurants, so these
  // slots have no level data behind them.
  for (int slot = 120; slot < static_cast<int>(map->Ls.size()); ++slot)
    EXPECT_FALSE(Tappable(map->Ls[static_cast<size_t>(slot)])) << slot;
  EXPECT_FALSE(
      map->Ls[1]->node()->GetComponent<engine::Button>()->interactable);  // restaurant 1, level 2: not open yet
  EXPECT_FALSE(map->Ls[1]->LevelNo[1]->node()->activeSelf());
}

// Tries both sides of the price: 10 supplies are just enough and leave 0, while 9 bring up the
// panel instead and change nothing.
TEST_F(MapSceneTest, ALevelStartTakesTenSuppliesAndLoadsTheRestaurantsScene) {
  const struct {
    int supplies;
    bool starts;
  } cases[] = {{10, true}, {9, false}};
  for (const auto& c : cases) {
    // The record of loaded scenes grows over the whole test, so each case starts it afresh.
    levelScenesLoaded.clear();
    defaults.playerData.stats.currentSupplies = c.supplies;
    OpenMap();
    // Set once the map is open, because opening it can refill the supplies: few supplies and no
    // time stamp give 100. The second case also continues from the first one's save, where
    // `defaults` no longer counts.
    EditSaved([&](GameData& data) { data.playerData.stats.currentSupplies = c.supplies; });
    MapSelectionScript* map = MapSelectionScript::Instance();
    // The first case already spent 10, so the total is compared with its value just before the
    // press.
    const int suppliesUseBefore = Saved().playerData.stats.suppliesUse;
    ASSERT_TRUE(map->Ls[0]->node()->GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(map->levelinfo.PlayBtn->Press());
    rt.advance(1.0);
    const Stats stats = Saved().playerData.stats;
    if (c.starts) {
      EXPECT_EQ(stats.currentSupplies, 0);
      EXPECT_EQ(stats.suppliesUse, suppliesUseBefore + 10);
      EXPECT_EQ(levelScenesLoaded, std::vector<int>{3});
    } else {
      EXPECT_TRUE(Active("Canvas/SupplyFinishPanel"));
      EXPECT_EQ(stats.currentSupplies, 9);
      EXPECT_EQ(stats.suppliesUse, suppliesUseBefore);
      EXPECT_TRUE(levelScenesLoaded.empty());
    }
  }
}

TEST_F(MapSceneTest, PressingPlayTwiceWhileTheLevelLoadsPaysOnce) {
  MapSelectionScript* map = OpenMap();
  ASSERT_TRUE(map->Ls[0]->node()->GetComponent<engine::Button>()->Press());
  // Both calls come without a frame between them, before the level scene can replace the map. A
  // second payment would leave 80 supplies and a second load would record another 3.
  map->OnLevelsPanelPlayBtnClicked();
  map->OnLevelsPanelPlayBtnClicked();
  rt.advance(1.0);
  EXPECT_EQ(Saved().playerData.stats.currentSupplies, 90);
  EXPECT_EQ(levelScenesLoaded, std::vector<int>{3});
}

// A GameStart of 0 marks a first run. The map then starts level 1 unasked, pays the usual 10
// supplies and sets the preference to 1, which keeps the next open from doing the same.
TEST_F(MapSceneTest, TheFirstRunStartsLevelOneByItselfAndTheNextRunDoesNot) {
  engine::PlayerPrefs::SetInt("GameStart", 0);
  OpenMap(1.0);
  EXPECT_EQ(levelScenesLoaded, std::vector<int>{3});
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GameStart"), 1);
  EXPECT_EQ(Saved().playerData.stats.currentSupplies, 90);

  // Waits longer than the first open did, so a second automatic start would have time to show up
  // as another 3.
  OpenMap(3.0);
  EXPECT_EQ(levelScenesLoaded, std::vector<int>{3});
  EXPECT_FALSE(MapSelectionScript::Instance()->isFirstRun());
}

TEST_F(MapSceneTest, ARestartReopensTheSameLevelsPanel) {
  defaults.restorent[1].isUnlocked = true;
  defaults.restorent[1].unlockLevels = 5;
  // A reference, so the checks at the end see what the map did to the request. It has to be filled
  // in before the map opens.
  auto& restart = GameManager::Instance().restartData;
  restart = {true, 2, 5, false};
  OpenMap(0.5);
  EXPECT_FALSE(Active("Canvas/LevelInfoPanel"));  // one second after start-up
  rt.advance(1.5);
  EXPECT_TRUE(Active("Canvas/LevelInfoPanel"));
  // Level 5 of restaurant 2 has the map-wide number 40 + 5 = 45.
  EXPECT_EQ(Text(kInfo + "LevelNo"), "LEVEL - 45");
  EXPECT_EQ(GameManager::Instance().CurrentRestorent, 2);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
  // The request is used up, so a later open would not bring the panel back for it.
  EXPECT_FALSE(restart.isRestart);
  EXPECT_TRUE(restart.ComingBackFrom);
}

// Jumps to the far end and then drags back, checking at each stop that slots, path and background
// trees are there to be seen.
TEST_F(MapSceneTest, WhatTheMapIsMovedToIsThere) {
  OpenMap();
  auto* drag = Find("Canvas/Map")->GetComponent<PositionScript>();
  engine::Node* levels = Find("Canvas/Map/Levels");
  engine::Node* background = Find("Canvas/Map/Background");
  // Whether the scene holds a node at `path` whose centre lies on the screen.
  const auto onScreen = [&](const std::string& path) {
    // A node that does not exist and one outside the screen both give false, without failing the
    // test inside the lookup.
    engine::Node* node = rt.runtime().activeScene()->Find(path);
    return node && std::abs(node->position().x) < 960;
  };
  EXPECT_TRUE(onScreen(kLevels + "Scenery/Path0"));
  EXPECT_TRUE(onScreen("Canvas/Map/Background/FarTree0"));

  // Far more than the map's length, so the scroll has to stop at its end.
  drag->Scroll(-1e6f);  // the mouse wheel, to the right end of the map
  // Trees stand 150 units apart and are numbered from 0: a background 3000 wide would have 20, the
  // last being FarTree19.
  const int lastTree = static_cast<int>(background->size.x / 150) - 1;
  EXPECT_TRUE(onScreen(kLevels + "LockedSlots/Locked 300"));
  EXPECT_TRUE(onScreen(kLevels + "Scenery/Path74"));
  EXPECT_TRUE(onScreen("Canvas/Map/Background/FarTree" + std::to_string(lastTree)));
  const LevelScript* lastSlot = MapSelectionScript::Instance()->Ls.back();
  ASSERT_TRUE(lastSlot);
  EXPECT_FALSE(Tappable(lastSlot));
  EXPECT_FLOAT_EQ(lastSlot->scrollValue, 1);

  // A drag back by a screen and a half, a frame at a time.
  drag->PointerDown(0);
  drag->PointerMove(480);
  // The map moves once a frame by the pointer's distance from where it went down: 6 frames of 480
  // make 2880, one and a half screens of 1920.
  for (int i = 0; i < 6; ++i) rt.frame();
  drag->PointerUp();
  // The first two terms are the map's position at its right end; the drag adds 2880 to it.
  EXPECT_FLOAT_EQ(levels->localPosition.x, engine::Screen::width / 2.0f - 66020 + 2880);
  EXPECT_TRUE(onScreen(kLevels + "LockedSlots/Locked 287"));
  EXPECT_TRUE(onScreen(kLevels + "Scenery/Decor285"));
}

// A small slip of the finger still counts as a tap: 8 units leave the map in place and the shop
// opens. At 30 units it is a drag, which moves the map and blocks the shop until the pointer goes
// down anew.
TEST_F(MapSceneTest, AShortDragNeitherMovesTheMapNorBlocksAShopTap) {
  OpenMap();
  auto* drag = Find("Canvas/Map")->GetComponent<PositionScript>();
  engine::Node* levels = Find("Canvas/Map/Levels");
  engine::Node* panel = Find("Canvas/NotEnoughPanel");  // any panel: the shop's comes with the shop
  const float x = levels->localPosition.x;

  drag->PointerDown(500);
  drag->PointerMove(492);
  rt.frame();
  EXPECT_FLOAT_EQ(levels->localPosition.x, x);
  drag->OnShopClick(panel);
  EXPECT_TRUE(panel->activeSelf());
  // Closed again so that the next check can tell a blocked tap from a panel left open.
  panel->SetActive(false);

  drag->PointerMove(470);  // 30 to the left: every frame moves the map 30 more
  rt.frame();
  rt.frame();
  EXPECT_FLOAT_EQ(levels->localPosition.x, x - 60);
  drag->OnShopClick(panel);
  EXPECT_FALSE(panel->activeSelf());

  drag->PointerUp();
  // A new press starts a new gesture, so the earlier drag no longer blocks the shop.
  drag->PointerDown(100);
  rt.frame();
  drag->OnShopClick(panel);
  EXPECT_TRUE(panel->activeSelf());
}

// The five totals all differ, so a value written to the wrong item would be noticed.
TEST_F(MapSceneTest, HeaderShowsTheTotals) {
  defaults.playerData.stats.xP = 7;
  defaults.playerData.stats.totalStars = 12;
  OpenMap();
  EXPECT_EQ(Text("Canvas/Header/XP/Value"), "7");
  EXPECT_EQ(Text("Canvas/Header/Coins/Value"), "50");
  EXPECT_EQ(Text("Canvas/Header/Gems/Value"), "20");
  EXPECT_EQ(Text("Canvas/Header/Supplies/Value"), "100");
  EXPECT_EQ(Text("Canvas/Header/Stars/Value"), "12");
}

// The tutorial switches buttons off and later restores them. Restoring must not open what was
// locked before, so level 2 stays off while level 1 and the play button come back.
TEST_F(MapSceneTest, TutorialLockTakesEveryButtonAndGivesThemBackWithTheLevelLocks) {
  MapSelectionScript* map = OpenMap();
  map->ButtonSetForTutorial();
  EXPECT_FALSE(ButtonAt("Canvas/PlayButton")->interactable);
  EXPECT_FALSE(map->Ls[0]->node()->GetComponent<engine::Button>()->interactable);
  // A locked button that goes away before the lock ends is passed over when the rest are given back.
  engine::Node* shop = Find("Canvas/Map/Levels/Shop1");
  ASSERT_NE(shop, nullptr);
  shop->Destroy();
  // Lets the destruction take effect before the lock ends.
  rt.frame();
  map->OnCompleteTutorial();
  EXPECT_TRUE(ButtonAt("Canvas/PlayButton")->interactable);
  EXPECT_TRUE(map->Ls[0]->node()->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(map->Ls[1]->node()->GetComponent<engine::Button>()->interactable);
}

TEST_F(MapSceneTest, PanelsOfPartsNotInTheGameHaveNoButtonAndAnInstalledOneGetsItsPlace) {
  OpenMap();
  for (const char* button : {"Canvas/AchievementsButton", "Canvas/SpinWheelButton", "Canvas/SettingsButton",
                             "Canvas/FacebookButton", "Canvas/CustomizationButton"})
    EXPECT_FALSE(Active(button)) << button;
  // The level panel is closed, so Active would be false whatever the button's state; its own flag
  // is what counts.
  EXPECT_FALSE(Find(kInfo + "StoreButton")->activeSelf());
  EXPECT_EQ(MapSelectionScript::Instance()->AcheivementButton, nullptr);

  int installs = 0;
  // Registered before the next OpenMap, since a feature is installed while the map starts. The
  // handler receives the buttons and the panel root kept for it.
  MapFeatures::Register(MapFeature::SpinWheel, [&](MapFeatureSlot& slot) {
    ++installs;
    ASSERT_EQ(slot.buttons.size(), 1u);
    EXPECT_EQ(slot.buttons[0]->name(), "SpinWheelButton");
    EXPECT_EQ(slot.map, MapSelectionScript::Instance());
    // The listener keeps its own copy of the panel pointer, because it runs at a later press,
    // after the slot reference is gone.
    slot.buttons[0]->GetComponent<engine::Button>()->onClick.AddListener(
        [panel = slot.panelRoot] { panel->SetActive(true); });
  });
  OpenMap();
  // The handler refers to the local `installs`, so it must not stay registered after this test.
  MapFeatures::Unregister(MapFeature::SpinWheel);
  EXPECT_EQ(installs, 1);
  ASSERT_TRUE(ButtonAt("Canvas/SpinWheelButton")->Press());
  EXPECT_TRUE(Active("Canvas/SpinWheelPanel"));
}

// Supplies.

TEST_F(MapSceneTest, AtAHundredSuppliesNoCountdownAndNoRegeneration) {
  OpenMap(2.0);
  EXPECT_FALSE(Active("Canvas/Header/Supplies/Timer"));
  EXPECT_FALSE(GrouceryHandler::Instance()->isRunning());
}

TEST_F(MapSceneTest, FiftyMinutesClosedAt99SuppliesFillsToAHundred) {
  defaults.playerData.stats.currentSupplies = 99;
  // Supplies come back one every two minutes, so 50 minutes would bring 25. From 99 that would
  // make 124, but regeneration stops at 100.
  engine::PlayerPrefs::SetString("LastMiliSec", std::to_string(engine::Clock::LocalNowMs() - int64_t{50} * 60'000));
  OpenMap();
  EXPECT_EQ(Saved().playerData.stats.currentSupplies, 100);
  EXPECT_FALSE(GrouceryHandler::Instance()->isRunning());
}

// Without a time stamp there is nothing to measure the absence by, and the map fills the supplies
// up.
TEST_F(MapSceneTest, NoStampAndFewSuppliesFillsToAHundredAtTheFirstCheck) {
  defaults.playerData.stats.currentSupplies = 30;
  OpenMap();
  EXPECT_EQ(Saved().playerData.stats.currentSupplies, 100);
}

// Follows the regenerator from the payment on, through the change to the level scene, where it
// keeps counting. The start takes 100 down to 90, and each two minutes give one back.
TEST_F(MapSceneTest, ALevelStartAtAHundredStampsNowAndTenMinutesLaterFiveAreBack) {
  MapSelectionScript* map = OpenMap();
  ASSERT_TRUE(map->Ls[0]->node()->GetComponent<engine::Button>()->Press());
  ASSERT_TRUE(map->levelinfo.PlayBtn->Press());
  // No time passes between the press and this reading, so the stamp must match to the millisecond.
  const int64_t started = engine::Clock::LocalNowMs();
  EXPECT_EQ(engine::PlayerPrefs::GetString("LastMiliSec"), std::to_string(started));
  EXPECT_TRUE(GrouceryHandler::Instance()->isRunning());
  rt.advance(1.05);
  EXPECT_EQ(GrouceryHandler::Instance()->time, "01:59");
  // Brings the clock to 118.95 seconds, just short of the first two-minute check; the next 2
  // seconds cross it.
  rt.advance(117.9);
  EXPECT_EQ(Saved().playerData.stats.currentSupplies, 90);
  rt.advance(2.0);
  EXPECT_EQ(Saved().playerData.stats.currentSupplies, 91);
  rt.advance(600.5 - 121.0, 0.25);  // the fifth check falls at 600 s
  EXPECT_EQ(Saved().playerData.stats.currentSupplies, 95);
}

TEST_F(MapSceneTest, CountdownShowsBelowAHundred) {
  defaults.playerData.stats.currentSupplies = 40;
  // A stamp of now keeps the 40 supplies from being filled up at the first check, so there is a
  // countdown to show.
  engine::PlayerPrefs::SetString("LastMiliSec", std::to_string(engine::Clock::LocalNowMs()));
  OpenMap(1.5);
  EXPECT_TRUE(Active("Canvas/Header/Supplies/Timer"));
  EXPECT_EQ(Text("Canvas/Header/Supplies/Timer/Text"), "01:59");
}

// A purchase that can be paid closes the buy panel and updates the header at once; one that cannot
// leaves gems, supplies and buy panel as they were and shows the other panel as well.
TEST_F(MapSceneTest, BuyingSuppliesForGems) {
  const struct {
    const char* button;
    int gems, supplies;
    int gemsAfter, suppliesAfter;
    bool notEnough;
  } cases[] = {
      {"Buy100", 18, 95, 0, 195, false},  // 18 gems: exactly enough; supplies may pass 100
      {"Buy10", 3, 20, 0, 30, false},
      {"Buy50", 20, 20, 10, 70, false},
      {"Buy20", 4, 20, 4, 20, true},  // 5 gems asked: one too few
  };
  for (const auto& c : cases) {
    OpenMap();
    // Sets the case's amounts after the map is open, so that neither regeneration at the start nor
    // the previous case's purchase alters them.
    EditSaved([&](GameData& data) {
      data.playerData.stats.currentJems = c.gems;
      data.playerData.stats.currentSupplies = c.supplies;
    });
    MapSelectionScript* map = MapSelectionScript::Instance();
    map->ShowPanle(map->supplyBuyPanle);
    rt.advance(0.7);
    ASSERT_TRUE(ButtonAt(std::string("Canvas/SupplyBuyPanel/Frame/") + c.button)->Press());
    rt.advance(0.7);
    const Stats stats = Saved().playerData.stats;
    EXPECT_EQ(stats.currentJems, c.gemsAfter) << c.button;
    EXPECT_EQ(stats.currentSupplies, c.suppliesAfter) << c.button;
    EXPECT_EQ(Active("Canvas/NotEnoughPanel"), c.notEnough) << c.button;
    EXPECT_EQ(Active("Canvas/SupplyBuyPanel"), c.notEnough) << c.button;
    EXPECT_EQ(Text("Canvas/Header/Supplies/Value"), std::to_string(c.suppliesAfter));
  }
}

TEST_F(MapSceneTest, SuppliesBoughtPastAHundredStopTheRegenerator) {
  defaults.playerData.stats.currentSupplies = 95;
  // Without a stamp the supplies would be filled to 100 at once and the regenerator would not be
  // running for the purchase to stop.
  engine::PlayerPrefs::SetString("LastMiliSec", std::to_string(engine::Clock::LocalNowMs()));
  MapSelectionScript* map = OpenMap();
  EXPECT_TRUE(GrouceryHandler::Instance()->isRunning());
  // The argument is the price in gems: 18 of the player's 20 buy 100 supplies, making 95 + 100 =
  // 195.
  map->BuySupplyies(18);
  // Runs past the two-minute check: the total must neither grow to 196 nor be cut back to 100.
  rt.advance(125.0, 0.25);
  EXPECT_EQ(Saved().playerData.stats.currentSupplies, 195);
  EXPECT_FALSE(GrouceryHandler::Instance()->isRunning());
  EXPECT_FALSE(Active("Canvas/Header/Supplies/Timer"));
}

}  // namespace
