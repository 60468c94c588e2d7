// Restaurant customization: paging through a restaurant's themes, buying and selecting them on the
// map's customization screen, and the chosen pictures in the restaurant's level scene after a restart.
#include <gtest/gtest.h>

#include <memory>

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customization/CustomizationManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "meta_map_fixture.h"
#include "scenes/bot/tap.h"
#include "scenes/build_list.h"
#include "scenes/meta/restaurant_themes.h"

namespace {

const std::string kScreen = "Canvas/CustomizationPanel/Screen";
const std::string kFrame = kScreen + "/Frame/";

// Restaurants count from 1 in node paths, preference keys and RestaurantThemes(), but from 0 in
// Chosen() and defaults.restorent: restaurant 1 is Chosen(0), and restaurant 2 is restorent[1].
// The balances set in the constructor are starting values that a test may replace before it opens
// the map.
class CustomizationTest : public MetaMapTest {
 protected:
  CustomizationTest() {
    engine::PlayerPrefs::SetInt("IsDailySpinForFirstTime", 5);  // the wheel does not open by itself
    defaults.playerData.stats.currentCoins = 1000;
    defaults.playerData.stats.currentJems = 5;
  }
  // Opens the screen from the level-info panel of level 1.
  void OpenScreen(bool openMap = true) {
    // Passing false keeps the map that is already open, for a test that edits the saved balances
    // after the map has loaded. The pause after each tap lets the panel open before the next tap.
    if (openMap) OpenMap(1.0);
    ASSERT_TRUE(Tap("Canvas/Map/Levels/Restaurant1/1"));
    rt.advance(0.7);
    ASSERT_TRUE(Tap("Canvas/LevelInfoPanel/Frame/DecorateButton"));
    rt.advance(0.7);
  }
  bool ThemeShown(int restaurant, int k) {
    return Active(kFrame + "Restaurant" + std::to_string(restaurant) + "/Theme" + std::to_string(k));
  }
  // Joins the names of the visible buttons, so one comparison also proves the other button hidden:
  // "" means neither, and both at once would give "buyselect".
  std::string Buttons() {
    return std::string(Active(kFrame + "BuyButton") ? "buy" : "") + (Active(kFrame + "SelectButton") ? "select" : "");
  }
  // Reads keys such as "Restaurant1FrontTable". The default of -1 tells a key that was never
  // written from a stored theme 0.
  static int Pref(const std::string& part) { return engine::PlayerPrefs::GetInt("Restaurant1" + part, -1); }
};

TEST_F(CustomizationTest, PagingWrapsBothWaysAndShowsBuyForALockedThemeAndNothingForTheOneInUse) {
  OpenScreen();
  EXPECT_TRUE(ThemeShown(1, 0));
  EXPECT_EQ(Buttons(), "");
  EXPECT_EQ(Text(kFrame + "Coins/Value"), "1000");
  const std::vector<RestaurantTheme>& themes = RestaurantThemes(1);
  ASSERT_GE(themes.size(), 3u);
  struct Step {
    bool next;
    int shown;
    const char* buttons;
  };
  // From theme 0, three taps on Next go 1, 2, 0 and two on Previous go 2, 1. The wraps between 2
  // and 0 tie these rows to a catalogue of exactly three themes, so adding a theme means changing
  // them.
  const Step steps[] = {{true, 1, "buy"}, {true, 2, "buy"}, {true, 0, ""}, {false, 2, "buy"}, {false, 1, "buy"}};
  for (const Step& s : steps) {
    ASSERT_TRUE(Tap(kFrame + (s.next ? "NextButton" : "PreviousButton")));
    SCOPED_TRACE(s.shown);
    // Checks each theme, not only the expected one, so a picture left visible from the step before
    // fails as well.
    for (int k = 0; k < static_cast<int>(themes.size()); ++k) EXPECT_EQ(ThemeShown(1, k), k == s.shown) << k;
    EXPECT_EQ(Buttons(), s.buttons);
    if (std::string(s.buttons) == "buy") {
      EXPECT_EQ(Text(kFrame + "BuyButton/Price"), std::to_string(themes[static_cast<size_t>(s.shown)].price.coins));
    }
  }
}

TEST_F(CustomizationTest, BuyingWithExactlyEnoughPutsTheThemeInUseAndAFreeThemeIsSelectedWithoutPaying) {
  // The balance equals the price in both currencies, so the purchase goes through only if an equal
  // amount counts as enough.
  const BuyPrice price = RestaurantThemes(1)[2].price;
  defaults.playerData.stats.currentCoins = price.coins;
  defaults.playerData.stats.currentJems = price.daimonds;
  OpenScreen();
  ASSERT_TRUE(Tap(kFrame + "PreviousButton"));  // theme 2
  ASSERT_TRUE(Tap(kFrame + "BuyButton"));
  EXPECT_EQ(Saved().playerData.stats.currentCoins, 0);
  EXPECT_EQ(Saved().playerData.stats.currentJems, 0);
  EXPECT_EQ(Text(kFrame + "Coins/Value"), "0");
  // A theme is stored part by part: each of these five keys holds the index of the theme in use,
  // here 2.
  for (const char* part : {"FrontTable", "BackTable", "CenterTable", "DinningTable", "BG"}) EXPECT_EQ(Pref(part), 2);
  // Ownership has a key of its own, so theme 2 stays bought after another theme is selected.
  EXPECT_EQ(Pref("Option2"), 1);
  EXPECT_EQ(Buttons(), "");
  EXPECT_EQ(CustomizationManager::Instance()->Chosen(0)->bg, RestaurantThemes(1)[2].bg);

  // Theme 0 is free: select at once, nothing paid; the bought theme 2 then offers select too.
  ASSERT_TRUE(Tap(kFrame + "NextButton"));
  EXPECT_EQ(Buttons(), "select");
  ASSERT_TRUE(Tap(kFrame + "SelectButton"));
  EXPECT_EQ(Pref("FrontTable"), 0);
  ASSERT_TRUE(Tap(kFrame + "PreviousButton"));
  EXPECT_EQ(Buttons(), "select");
  EXPECT_EQ(Saved().playerData.stats.currentCoins, 0);
}

TEST_F(CustomizationTest, NotEnoughCoinsOrGemsOpensThePopUpAndChangesNothing) {
  struct Case {
    int coins, gems;
  };
  const BuyPrice price = RestaurantThemes(1)[2].price;
  // Each case is one short in a single currency and exact in the other: a price of 100 coins and 5
  // gems would give 99 with 5, then 100 with 4. A check of only one balance would let one case
  // through.
  for (const Case c : {Case{price.coins - 1, price.daimonds}, Case{price.coins, price.daimonds - 1}}) {
    OpenMap(1.0);
    EditSaved([&](GameData& d) {
      d.playerData.stats.currentCoins = c.coins;
      d.playerData.stats.currentJems = c.gems;
    });
    OpenScreen(false);
    ASSERT_TRUE(Tap(kFrame + "PreviousButton"));
    ASSERT_TRUE(Tap(kFrame + "BuyButton"));
    rt.advance(0.7);
    EXPECT_TRUE(Active(kScreen + "/NotEnoughPanel"));
    EXPECT_EQ(Saved().playerData.stats.currentCoins, c.coins);
    EXPECT_EQ(Saved().playerData.stats.currentJems, c.gems);
    // -1 means the key is still absent, so neither ownership nor a choice was written.
    EXPECT_EQ(Pref("Option2"), -1);
    EXPECT_EQ(Pref("FrontTable"), -1);
    ASSERT_TRUE(Tap(kScreen + "/NotEnoughPanel/Frame/CloseButton"));
    rt.advance(0.7);
    EXPECT_FALSE(Active(kScreen + "/NotEnoughPanel"));
  }
}

TEST_F(CustomizationTest, WithoutALevelTappedTheScreenOpensOnTheNewestUnlockedRestaurant) {
  defaults.restorent[0].unlockLevels = 3;  // the map's own customization button shows under its rule
  defaults.restorent[1].isUnlocked = true;
  engine::PlayerPrefs::SetInt("LastCustmizationDailougeShowOnLevel", 3);
  OpenMap(1.0);
  ASSERT_TRUE(Tap("Canvas/CustomizationButton"));
  rt.advance(0.7);
  EXPECT_TRUE(Active(kFrame + "Restaurant2"));
  EXPECT_FALSE(Active(kFrame + "Restaurant1"));
  EXPECT_TRUE(ThemeShown(2, 0));
}

TEST_F(CustomizationTest, AStoredChoiceTheCatalogueLacksShowsThemeZero) {
  // One index lies above the catalogue and one below zero, in two different parts, so both ends of
  // the range are covered.
  engine::PlayerPrefs::SetInt("Restaurant1BG", 99);
  engine::PlayerPrefs::SetInt("Restaurant1FrontTable", -4);
  OpenScreen();
  EXPECT_TRUE(ThemeShown(1, 0));
  const CustomRestaurant* chosen = CustomizationManager::Instance()->Chosen(0);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->bg, RestaurantThemes(1)[0].bg);
  EXPECT_EQ(chosen->frontTable, RestaurantThemes(1)[0].frontTable);
}

// The whole game: a theme bought on the map survives a restart and dresses the restaurant's level.
TEST(CustomizationInTheGame, TheChosenThemeSurvivesARestartAndDressesTheLevelScene) {
  // Both runtimes use this folder, which carries the purchase from the first run to the second. It
  // is declared first so that it outlives them both.
  testing_support::TempDir folder;
  const RestaurantTheme& rose = RestaurantThemes(1)[2];
  auto toMap = [](testing_support::TestRuntime& rt) {
    GameManager::ResetSession();
    RegisterBuildList();
    engine::SceneManager::LoadScene(0);
    // Waits for build index 2, the map, for at most 1800 frames, or 30 s at 60 frames a second.
    // Running out is not reported here; a later tap on the map then fails.
    for (int i = 0; i < 60 * 30 && !(rt.runtime().activeScene() && rt.runtime().activeScene()->buildIndex() == 2); ++i)
      rt.frame();
    rt.advance(1.0);
    AnswerConsentLikeAPlayer();  // asked until answered once
    rt.advance(0.5);
  };
  // Taps once a finger can reach the button (an app-open ad may cover the map for a while).
  auto tap = [](testing_support::TestRuntime& rt, const std::string& path) {
    bool tapped = false;
    // Tries once a frame for up to 1200 frames and stops at the first success, so the button is
    // tapped once.
    for (int i = 0; i < 60 * 20 && !(tapped = TapAtPath(rt.runtime().activeScene(), path)); ++i) rt.frame();
    rt.advance(0.7);
    return tapped;
  };
  {
    testing_support::TestRuntime rt(folder.path(), 7);
    engine::PlayerPrefs::SetInt("GameStart", 1);
    engine::PlayerPrefs::SetInt("AchievementTutorial", 1);
    toMap(rt);
    GameDataManager* store = GameDataManager::Instance();
    store->LoadJson();
    store->data.playerData.stats.currentCoins = rose.price.coins;
    store->data.playerData.stats.currentJems = rose.price.daimonds;
    store->SaveJson();
    ASSERT_TRUE(tap(rt, "Canvas/Map/Levels/Restaurant1/1"));
    ASSERT_TRUE(tap(rt, "Canvas/LevelInfoPanel/Frame/DecorateButton"));
    ASSERT_TRUE(tap(rt, kFrame + "PreviousButton"));
    ASSERT_TRUE(tap(rt, kFrame + "BuyButton"));
    ASSERT_TRUE(tap(rt, kFrame + "BackButton"));
    rt.advance(3.0);
    EXPECT_EQ(rt.runtime().activeScene()->name(), "MapScene");
    // The runtime ends with this block, and the next one reads the same folder, so the stored
    // choice has to be written out by now.
    engine::PlayerPrefs::Save();
  }
  // The next run, straight to the map (the ad layer's start-up is not what this test is about).
  testing_support::TestRuntime rt(folder.path(), 7);
  // GameManager's session is not part of the runtime, so it is cleared here to keep the first
  // run's state out of this one.
  GameManager::ResetSession();
  RegisterBuildList();
  engine::SceneManager::LoadScene(2);
  rt.advance(1.0);
  ASSERT_TRUE(tap(rt, "Canvas/Map/Levels/Restaurant1/1"));
  ASSERT_TRUE(tap(rt, "Canvas/LevelInfoPanel/Frame/PlayButton"));
  rt.advance(3.0);
  engine::Scene* level = rt.runtime().activeScene();
  ASSERT_EQ(level->name(), "Restaurant1");
  auto sprite = [level](const std::string& path) {
    engine::Node* n = level->Find(path);
    // A missing node yields its path as text, so the comparison fails with the place named.
    return n ? n->GetComponent<engine::Image>()->sprite : "<none at " + path + ">";
  };
  EXPECT_EQ(sprite("Room/Wall"), rose.bg);
  EXPECT_EQ(sprite("Kitchen/seat1/Table"), rose.dinningTable);
  EXPECT_EQ(sprite("Kitchen/seat4/Table"), rose.dinningTable);
  EXPECT_EQ(sprite("Room/FrontTable"), rose.frontTable);
  EXPECT_EQ(sprite("Room/CenterTable"), rose.centerTable);
  EXPECT_EQ(sprite("Room/BackTable"), rose.backTable);
  GameManager::ResetSession();
}

}  // namespace
