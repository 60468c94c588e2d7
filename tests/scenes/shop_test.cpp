// The upgrade shop in the map scene: opened on a level's required upgrade, bought through its pop-up,
// the not-enough path, the first levels' store tutorial and the locked entries.
#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/map/MapFeatures.h"
#include "game/map/MapSelectionScript.h"
#include "map_fixture.h"
#include "scenes/economy/shop_panel.h"

namespace {

// Builds a small shop in the default save data, opens the map on it and presses buttons by node
// path, then compares the labels on screen with the data that was saved. The fixture sets the
// stock, the level requirements and the purse before OpenMap, and a test that needs other values
// changes the defaults first as well. The shop is reached either by its sign on the map or through
// a level's info panel, and the second way brings the recommendation and, in level 4, the
// tutorial.
const std::string kShop = "Canvas/ShopPanels/Shop1/";
const std::string kPopUp = kShop + "BuyPopUp/Frame/";
const std::string kStove = kShop + "Frame/AppliancesPage/stove";
const std::string kInfo = "Canvas/LevelInfoPanel/Frame/";

class ShopTest : public MapSceneTest {
 protected:
  ShopTest() {
    MapFeatures::Register(MapFeature::UpgradeShop, InstallUpgradeShops);
    Resturant& r = defaults.restorent[0];
    r.unlockLevels = 20;
    // The price pairs are coins and gems, and each pair is the cost of reaching that level: 150
    // coins for level 2, 450 for level 3, 900 coins and 2 gems for level 4. The juicer's 25 is
    // above the 20 unlocked levels, which keeps its entry locked.
    r.shop.appliances = {{"stove", 1, 4, 1, {6, 5, 4, 3}, {{0, 0}, {150, 0}, {450, 0}, {900, 2}}},
                         {"juicer", 1, 2, 25, {6, 4}, {{0, 0}, {300, 0}}}};
    r.shop.foodItems = {{"bread", 1, 3, true, 1, false, {10, 14, 18}, {{0, 0}, {250, 0}, {600, 2}}}};
    // Levels count from 1 and the array from 0, so level 4 is entry 3. The stove starts at level
    // 1, so the required level 2 is still to be bought.
    for (int level : {4, 12})
      r.eprisode[static_cast<size_t>(level - 1)].updateRequiredOnLevel = {true, "stove", false, 2};
    defaults.playerData.stats.currentCoins = 500;
  }
  ~ShopTest() override { MapFeatures::Unregister(MapFeature::UpgradeShop); }

  void OpenLevel(int level) {
    ASSERT_TRUE(ButtonAt("Canvas/Map/Levels/Restaurant1/" + std::to_string(level))->Press());
    rt.advance(0.7);
  }
  // Looks at the saved data and not at the labels; entry 0 is the stove.
  int SavedStove() { return Saved().restorent[0].shop.appliances[0].CurrentLevel; }
};

TEST_F(ShopTest, ALevelsRequiredUpgradeOpensTheShopOnItsBadgedEntryAndBuyingTakesThePrice) {
  OpenMap();
  OpenLevel(12);
  ASSERT_TRUE(ButtonAt(kInfo + "StoreButton")->Press());
  rt.advance(0.7);
  EXPECT_TRUE(Active(kStove + "/Recommended"));
  EXPECT_TRUE(Active(kShop + "Frame/AppliancesPage"));
  EXPECT_FALSE(Active(kShop + "Frame/FoodPage"));
  ASSERT_TRUE(Active(kPopUp + "Buy")) << "the shop opens on the recommended item";
  // What a step improves changes with the level: going from 1 to 2 adds a space, while the next
  // step, checked further down, shortens the processing time from 6 to 5 seconds.
  EXPECT_EQ(Text(kPopUp + "BarName"), "Space");
  EXPECT_EQ(Text(kPopUp + "Description"), "+ 1");
  EXPECT_EQ(Text(kPopUp + "CoinsPrice/Value"), "150");
  EXPECT_FALSE(Active(kPopUp + "GemsPrice"));

  ASSERT_TRUE(ButtonAt(kPopUp + "Buy")->Press());
  EXPECT_EQ(SavedStove(), 2);
  // 500 coins less the price of 150. The purchase is already in the saved data before any time
  // passes.
  EXPECT_EQ(Saved().playerData.stats.currentCoins, 350);
  EXPECT_EQ(Saved().playerData.stats.UpdateCount, 1);
  EXPECT_FALSE(Active(kStove + "/Recommended"));
  EXPECT_EQ(Text(kShop + "Frame/Coins"), "350");
  EXPECT_EQ(Text("Canvas/Header/Coins/Value"), "350");
  EXPECT_FALSE(ButtonAt(kPopUp + "Buy")->Press()) << "no second purchase before the pop-up refreshes";
  rt.advance(1.1);
  EXPECT_EQ(Text(kPopUp + "BarName"), "Processing Time");
  EXPECT_EQ(Text(kPopUp + "Description"), "6Sec to 5Sec");
  EXPECT_EQ(Text(kStove + "/Level"), "Lv 2/4");
  EXPECT_EQ(Text(kStove + "/Price"), "450");
  // The level asked for stove level 2, which is now owned, so the recommendation ends with the
  // purchase.
  EXPECT_FALSE(MapSelectionScript::Instance()->shops[0]->CheckRecomended());
}

TEST_F(ShopTest, TooFewCoinsOrGemsOpensTheNotEnoughPanelAndChangesNothing) {
  // From level 3 the next step costs 900 coins and 2 gems. With 899 and 1 both are short by one,
  // which is why the message names coins and gems together.
  defaults.restorent[0].shop.appliances[0].CurrentLevel = 3;
  defaults.playerData.stats.currentCoins = 899;
  defaults.playerData.stats.currentJems = 1;
  OpenMap();
  ASSERT_TRUE(ButtonAt("Canvas/Map/Levels/Shop1")->Press());
  rt.advance(0.7);
  ASSERT_TRUE(Active(kPopUp + "GemsPrice"));
  EXPECT_EQ(Text(kPopUp + "GemsPrice/Value"), "2");
  // The button still accepts the press when the purse is too small; the press leads to the panel
  // instead of a purchase.
  ASSERT_TRUE(ButtonAt(kPopUp + "Buy")->Press());
  rt.advance(0.7);
  EXPECT_TRUE(Active(kShop + "NotEnoughPanel"));
  EXPECT_EQ(Text(kShop + "NotEnoughPanel/Frame/Text"),
            "You are short of coins and gems, purchase pack of coins and gems to update");
  EXPECT_EQ(SavedStove(), 3);
  EXPECT_EQ(Saved().playerData.stats.currentCoins, 899);
  EXPECT_TRUE(Active(kShop + "NotEnoughPanel/Frame/FreeGems"));
}

TEST_F(ShopTest, InTheFirstLevelsTheStoreTutorialLeadsThroughThePurchaseThenGivesTheButtonsBack) {
  OpenMap();
  OpenLevel(4);
  engine::Button* store = ButtonAt(kInfo + "StoreButton");
  EXPECT_FALSE(ButtonAt(kInfo + "PlayButton")->interactable);
  EXPECT_FALSE(store->interactable) << "the pointer comes first";
  // The store button is locked until the tutorial pointer has arrived, so the press below needs
  // this wait.
  rt.advance(2.0);
  ASSERT_TRUE(store->Press());
  rt.advance(0.7);
  EXPECT_FALSE(Active(kPopUp + "Buy")) << "the tutorial bubble holds the pop-up back";
  EXPECT_FALSE(ButtonAt(kShop + "Frame/Close")->interactable);
  rt.advance(2.0);
  EXPECT_EQ(Text("Canvas/TutorialBubble/Text"), "Hey Tap on the item to upgrade");
  EXPECT_TRUE(Active(kShop + "TutorialHand"));
  // During the tutorial the pop-up comes from this tap on the entry, whereas a normal visit opens
  // it on the recommended item by itself.
  ASSERT_TRUE(ButtonAt(kStove)->Press());
  rt.advance(0.7);
  EXPECT_EQ(Text("Canvas/TutorialBubble/Text"), "Hey Tap on Buy Button to Upgrade the item");
  ASSERT_TRUE(ButtonAt(kPopUp + "Buy")->Press());
  EXPECT_EQ(SavedStove(), 2);
  EXPECT_FALSE(Active(kShop + "TutorialHand"));
  // The purchase itself gives back both buttons that were locked above, without any further wait.
  EXPECT_TRUE(ButtonAt(kInfo + "PlayButton")->interactable);
  EXPECT_TRUE(ButtonAt(kShop + "Frame/Close")->interactable);
}

TEST_F(ShopTest, AnEntryOpensWithItsRestaurantsLevelAndTheSignOpensTheDefaultTab) {
  OpenMap();
  ASSERT_TRUE(ButtonAt("Canvas/Map/Levels/Shop1")->Press());
  rt.advance(0.7);
  EXPECT_TRUE(Active(kShop + "Frame/AppliancesPage"));
  EXPECT_EQ(Text(kShop + "Frame/AppliancesPage/juicer/Level"), "Locked");
  EXPECT_FALSE(ButtonAt(kShop + "Frame/AppliancesPage/juicer")->interactable);
  ASSERT_TRUE(ButtonAt(kShop + "Frame/FoodTab")->Press());
  rt.advance(0.1);
  EXPECT_TRUE(Active(kShop + "Frame/FoodPage/bread"));
  EXPECT_FALSE(Active(kShop + "Frame/AppliancesPage"));
  EXPECT_EQ(Text(kShop + "Frame/FoodPage/bread/Price"), "250");
  ASSERT_TRUE(ButtonAt(kShop + "Frame/FoodPage/bread")->Press());
  EXPECT_EQ(Text(kPopUp + "BarName"), "Profit");
  // The first two values of the bread's 10, 14, 18: the profit at level 1 and at level 2.
  EXPECT_EQ(Text(kPopUp + "Description"), "10$ to 14$");
}

TEST_F(ShopTest, ARequirementAlreadyOwnedOrNamingNoItemOfTheShopRecommendsNothing) {
  // Entries 12 and 13 are levels 13 and 14. The first names an item the shop does not have, the
  // second a stove level that is already owned.
  defaults.restorent[0].eprisode[12].updateRequiredOnLevel = {true, "toaster", false, 2};
  defaults.restorent[0].eprisode[13].updateRequiredOnLevel = {true, "stove", false, 1};
  OpenMap();
  RestaurantShop* shop = MapSelectionScript::Instance()->shops.at(0);
  for (int level : {13, 14}) {
    OpenLevel(level);
    EXPECT_FALSE(shop->CheckRecomended()) << "level " << level;
    ASSERT_TRUE(ButtonAt(kInfo + "StoreButton")->Press());
    rt.advance(0.7);
    EXPECT_FALSE(Active(kStove + "/Recommended")) << "level " << level;
    // Closed from the innermost panel outwards, so that the next round opens its level from the
    // bare map again.
    ASSERT_TRUE(ButtonAt(kShop + "BuyPopUp/Frame/Close")->Press());
    ASSERT_TRUE(ButtonAt(kShop + "Frame/Close")->Press());
    ASSERT_TRUE(ButtonAt(kInfo + "CloseButton")->Press());
    rt.advance(0.7);
  }
}

}  // namespace
