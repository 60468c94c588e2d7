/*
 * Builds kitchens from a layout plus a GameData with chosen levels, then reads back what the
 * stations, sources and CheckUpdate components show. Most tests use the small shop made here; one
 * reads the shipped data and kitchen files. Levels owned travel in the GameData, while the level
 * and restaurant being played sit in the GameManager singleton. That singleton outlives a Kitchen,
 * so loops reset the session first, then set the level, then build the Kitchen.
 */
#include <gtest/gtest.h>

#include "build_info.h"
#include "engine/json_record.h"
#include "game/kitchen/StorageLocationsScript.h"
#include "game/upgrades/CheckUpdate.h"
#include "kitchen_fixture.h"

namespace {
using kitchen_fixture::Kitchen;
using UpgradeTest = kitchen_fixture::KitchenTest;

// Throws with the parser's own message when the fixture does not parse, so a test stops there
// instead of reading an empty layout.
KitchenLayout UpgradeLayout() {
  auto loaded = ParseKitchenLayout(kitchen_fixture::FixtureText("upgrades.json"), "upgrades.json");
  if (!loaded.layout) throw std::runtime_error(loaded.error);
  return *loaded.layout;
}

// One restaurant of six levels; level 3 asks for the stove at level 2.
GameData Shop(int stoveLevel, int storageLevel = 1, int fruiteLevel = 1) {
  GameData data;
  Resturant r;
  // The number lists are read by owned level: processing times at level - 1, so a stove at level 2
  // takes 7, and prices at the current level, so going from level 1 to 2 costs buyPrice[1], 20
  // coins.
  r.shop.appliances = {Appliances{"stove", stoveLevel, 4, 1, {8, 7, 6, 5}, {{10, 0}, {20, 0}, {30, 1}, {40, 1}}},
                       Appliances{"grill", 1, 2, 5, {9, 8}, {{0, 0}, {10, 0}}},
                       Appliances{"storage", storageLevel, 4, 1, {}, {}}};
  r.shop.foodItems = {FoodItems{"fruite", fruiteLevel, 3, false, 1, false, {5}, {}}};
  r.eprisode.resize(6);
  // Levels count from 1 and the list from 0, so index 2 is level 3. The other five entries keep
  // their defaults.
  r.eprisode[2].updateRequiredOnLevel = {true, "stove", false, 2};
  data.restorent.push_back(r);
  // Enough for one stove step: 25 - 20 leaves 5, which is below the 30 coins of the next one.
  data.playerData.stats.currentCoins = 25;
  return data;
}

// Has to run after ResetSession and before the Kitchen is built.
void AtLevel(int level) {
  GameManager::Instance().CurrentLevel = level;
}

TEST_F(UpgradeTest, StoveSlotsAndTimesFollowTheOwnedLevel) {
  // Processing is Shop's list {8, 7, 6, 5} at level - 1, so level 3 expects 6. The second slot is
  // open from level 2 on.
  const struct {
    int level;
    bool secondSlot;
    int processing, burn;
  } cases[] = {{1, false, 8, 15}, {2, true, 7, 15}, {3, true, 6, 20}, {4, true, 5, 25}};
  for (const auto& c : cases) {
    GameManager::ResetSession();
    Kitchen kitchen(UpgradeLayout(), Shop(c.level));
    auto* slot1 = kitchen.station("stove1");
    auto* slot2 = kitchen.station("stove2");
    EXPECT_TRUE(slot1->node()->activeSelf() && slot1->isunlocked) << c.level;
    EXPECT_EQ(slot2->node()->activeSelf() && slot2->isunlocked, c.secondSlot) << c.level;
    // Both slots are checked in every case: at level 1 the second one is closed but still carries
    // the stove's times.
    for (auto* slot : {slot1, slot2}) {
      EXPECT_EQ(slot->ProcessingTime, c.processing) << c.level;
      EXPECT_EQ(slot->burnTime, c.burn) << c.level;
    }
  }
}

// The storage is at level 3 of 4 and the fruite at level 2 of 3, so neither the lowest nor the
// highest level could give these results by accident.
TEST_F(UpgradeTest, StorageOpensOneSpotPerLevelAndFruiteTimesByLevel) {
  Kitchen kitchen(UpgradeLayout(), Shop(1, 3, 2));
  std::vector<bool> open;
  for (const char* id : {"s1", "s2", "s3", "s4"}) open.push_back(kitchen.at<StorageLocationsScript>(id)->isunlocked);
  EXPECT_EQ(open, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(kitchen.source("fruite")->ReadyTime, 7);
  EXPECT_EQ(kitchen.source("fruite")->Maxitems, 2);
  EXPECT_EQ(kitchen.source("fruite")->ItemId, "fruite") << "not upgradeable: the plain id";
}

TEST_F(UpgradeTest, ApplianceStaysHiddenBeforeItsUnlockLevel) {
  // The two levels on either side of the grill's unlock level, 5. Its owned level is 1 in both
  // rounds, so the level being played alone decides.
  for (int level : {4, 5}) {
    GameManager::ResetSession();
    AtLevel(level);
    Kitchen kitchen(UpgradeLayout(), Shop(1));
    auto* grill = kitchen.place("grill1")->node();
    EXPECT_EQ(grill->activeSelf(), level >= 5) << level;
    EXPECT_EQ(grill->GetComponentInParent<CheckUpdate>()->isAvalable, level >= 5) << level;
  }
}

// A source that holds an item from the start (ready time 0) shows it only once the source is open:
// before its unlock level nothing of it is drawn and nothing of it takes a tap.
TEST_F(UpgradeTest, FoodSourceAndTheItemItHoldsStayHiddenBeforeItsUnlockLevel) {
  KitchenLayout layout = UpgradeLayout();
  for (auto& appliance : layout.appliances)
    for (auto& source : appliance.sources) source.ReadyTime = 0;
  for (int level : {2, 3}) {
    GameManager::ResetSession();
    AtLevel(level);
    GameData data = Shop(1);
    // The rounds play levels 2 and 3, the last one before this unlock level and the unlock level
    // itself.
    data.restorent[0].shop.foodItems[0].unlockOnLevel = 3;
    Kitchen kitchen(layout, data);
    engine::Node* bowl = kitchen.source("fruite")->node();
    int drawn = 0, tappable = 0;
    // Judged by what the player would see: an image counts only if it is active, enabled, has a
    // sprite and is not fully transparent. The source may therefore hide its pictures in more than
    // one way.
    for (const engine::Image* image : bowl->GetComponentsInChildren<engine::Image>(true))
      if (image->node()->activeInHierarchy() && image->enabled() && !image->sprite.empty() && image->color.a > 0)
        ++drawn;
    for (const engine::Button* button : bowl->GetComponentsInChildren<engine::Button>(true))
      if (button->isActiveAndEnabled() && button->interactable) ++tappable;
    if (level < 3) {
      EXPECT_EQ(drawn, 0) << "pictures of a source that is not open yet";
      EXPECT_EQ(tappable, 0);
    } else {
      EXPECT_GE(drawn, 2) << "the open source and the item it holds";
      EXPECT_GE(tappable, 1);
    }
  }
}

TEST_F(UpgradeTest, RequirementMarksTheStoveFromItsLevelUntilBought) {
  // Only level 3 carries a requirement, yet level 5 with a level 1 stove is still marked: an unmet
  // requirement stays on in later levels. At level 3 a stove already at level 2 meets it, so
  // nothing is marked.
  const struct {
    int level, stoveLevel;
    bool marked;
  } cases[] = {{2, 1, false}, {3, 1, true}, {5, 1, true}, {3, 2, false}};
  for (const auto& c : cases) {
    GameManager::ResetSession();
    AtLevel(c.level);
    Kitchen kitchen(UpgradeLayout(), Shop(c.stoveLevel));
    auto* check = kitchen.station("stove1")->node()->GetComponentInParent<CheckUpdate>();
    EXPECT_EQ(check->isUpdateRequired, c.marked) << c.level << " " << c.stoveLevel;
    EXPECT_EQ(check->recommended->activeSelf(), c.marked) << c.level << " " << c.stoveLevel;
  }
}

TEST_F(UpgradeTest, BuyingTheRequiredLevelOpensTheSecondSlotAtOnce) {
  AtLevel(3);
  Kitchen kitchen(UpgradeLayout(), Shop(1));
  auto* check = kitchen.station("stove1")->node()->GetComponentInParent<CheckUpdate>();
  // This is a static member, so it is cleared first; otherwise a value left by an earlier purchase
  // could satisfy the check below.
  CheckUpdate::levelUpdatedItem = {};
  check->OnBuyApplinces();
  // Reads the store back from its save, so the checks that follow prove that the purchase was
  // written and not just changed in memory.
  GameDataManager::Instance()->LoadJson();
  const GameData& saved = GameDataManager::Instance()->data;
  EXPECT_EQ(saved.restorent[0].shop.appliances[0].CurrentLevel, 2);
  EXPECT_EQ(saved.playerData.stats.currentCoins, 5);  // 25 - buyPrice[1].coins
  EXPECT_EQ(saved.playerData.stats.UpdateCount, 1);
  EXPECT_TRUE(CheckUpdate::levelUpdatedItem.isUpdateAnyThing);
  EXPECT_FALSE(check->isUpdateRequired);
  // Still the kitchen built before the purchase: the slot opens and takes the level 2 time without
  // a rebuild.
  EXPECT_TRUE(kitchen.station("stove2")->isunlocked);
  EXPECT_EQ(kitchen.station("stove2")->ProcessingTime, 7);
  check->OnBuyApplinces();  // a second, stacked listener buys nothing
  GameDataManager::Instance()->LoadJson();
  EXPECT_EQ(GameDataManager::Instance()->data.playerData.stats.currentCoins, 5);
}
}  // namespace

namespace {
GameData ShippedData() {
  GameData data;
  std::string error;
  const auto text = engine::ReadFile(std::string(emberfold::build::kAssetsDir) + "/GameData.json");
  if (!text || !engine::json::Parse(*text, data, &error)) throw std::runtime_error("GameData: " + error);
  return data;
}

// Takes the restaurant number counted from 1, as in the file name; the same restaurant is
// restorent[restaurant - 1] in the game data.
KitchenLayout ShippedLayout(int restaurant) {
  const auto text = engine::ReadFile(std::string(emberfold::build::kAssetsDir) + "/kitchens/restaurant" +
                                     std::to_string(restaurant) + ".json");
  auto loaded = ParseKitchenLayout(text.value_or(""), "restaurant" + std::to_string(restaurant));
  if (!loaded.layout) throw std::runtime_error(loaded.error);
  return *loaded.layout;
}

// Looks through appliances and foods alike and compares names exactly, case included. A name found
// in neither list changes nothing and raises no error.
void SetLevel(Restorentshop& shop, const std::string& name, int level) {
  for (auto& a : shop.appliances)
    if (a.itemName == name) a.CurrentLevel = level;
  for (auto& f : shop.foodItems)
    if (f.itemName == name) f.CurrentLevel = level;
}
}  // namespace

// A board adds its food at the owned level, ready cooked when the food is cooked (the pork of a burger);
// a machine hands out its product food at that food's level and works at its own level's speed, an oven
// in every one of its boxes.
TEST_F(UpgradeTest, BoardsMachinesAndOvensOfTheShippedKitchensFollowTheOwnedLevels) {
  GameData data = ShippedData();
  SetLevel(data.restorent[2].shop, "Icecream", 3);
  SetLevel(data.restorent[2].shop, "icecreammaker", 2);
  SetLevel(data.restorent[2].shop, "pratzeloven", 3);
  SetLevel(data.restorent[3].shop, "pork", 2);
  SetLevel(data.restorent[3].shop, "pancakemaker", 3);
  SetLevel(data.restorent[3].shop, "coffeemachine", 2);
  GameManager::Instance().CurrentLevel = 20;
  GameManager::Instance().CurrentRestorent = 3;
  {
    Kitchen kitchen(ShippedLayout(3), data);
    EXPECT_EQ(kitchen.source("icecream")->ItemId, "IcecreamL3");
    EXPECT_EQ(kitchen.source("icecream")->ReadyTime, 5);
    for (const char* oven : {"pratzelOven1", "pratzelOven2"})
      EXPECT_EQ(kitchen.station(oven)->ProcessingTime, 5) << oven;
    // The food's level was left alone, so its id stays at L1 although the oven is at level 3: the
    // oven's level changes the time, not the product.
    EXPECT_EQ(kitchen.source("pratzel")->ItemId, "pratzelL1");
  }
  // The first kitchen is destroyed with its block before the session is reset, and both session
  // values are then set again for the next restaurant.
  GameManager::ResetSession();
  GameManager::Instance().CurrentLevel = 20;
  GameManager::Instance().CurrentRestorent = 4;
  Kitchen kitchen(ShippedLayout(4), data);
  // The added id is put together from a plus sign, the food's name, L with its owned level, and
  // "cooked" for food that comes ready cooked.
  EXPECT_EQ(kitchen.station("pork")->AddId, "+porkL2cooked");
  EXPECT_EQ(kitchen.station("bun")->AddId, "+bunL1");
  // By level the pancake maker's picture sits higher, the coffee machine's picture and fill move and
  // its first cup trades places with the second.
  EXPECT_EQ(kitchen.k.root->Find("pancakeMaker/Picture")->localPosition.y, 8);
  engine::Node* coffee = kitchen.place("coffee")->node();
  EXPECT_EQ(kitchen.k.root->Find("coffeeMachine/Picture")->localPosition.x, -8);
  EXPECT_EQ(coffee->Find("Fill")->localPosition.y, 6);
  EXPECT_EQ(coffee->Find("Point0")->position().x, coffee->Find("CupPlace1")->position().x);
  EXPECT_EQ(coffee->Find("Point1")->position().x, coffee->Find("CupPlace0")->position().x);
}
