// Boosters: the row of the map's level-info panel (locked, chosen, bought, announced), the choice
// carried into the real level scene, and the no-burn effect on a station.
#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/map/MapFeatures.h"
#include "kitchen_fixture.h"
#include "map_fixture.h"
#include "scenes/build_list.h"
#include "scenes/economy/booster_row.h"
#include "scenes/loading_scene.h"

namespace {

const std::string kRow = "Canvas/LevelInfoPanel/Frame/Boosters/";
const std::string kDialog = "Canvas/BoosterBuyDialog/Frame/";

// Adds the booster row to the map through MapFeatures. Registration has to come before OpenMap,
// and the destructor takes it back so that later tests get a map without the row.
class BoosterRowTest : public MapSceneTest {
 protected:
  BoosterRowTest() {
    MapFeatures::Register(MapFeature::Boosters, InstallBoosterRow);
    defaults.restorent[0].unlockLevels = 7;  // double coins (4) and no burn (6) open, the others not
    // The first count is No Burn: one is owned, and none of the others.
    defaults.playerData.bosters = {1, 0, 0, 0, 0};
    // Names the newest open booster as already announced. Without it the announcement would hold
    // the other buttons when the panel opens.
    engine::PlayerPrefs::SetString("LastUnlockBoost", "NOBurn");
  }
  ~BoosterRowTest() override { MapFeatures::Unregister(MapFeature::Boosters); }

  void OpenLevelPanel() {
    ASSERT_TRUE(ButtonAt("Canvas/Map/Levels/Restaurant1/1")->Press());
    rt.advance(0.7);
  }
};

// A press on an owned booster switches the choice on or off. That changes the session's flag and
// the badge, while the saved count stays as it was until a level starts.
TEST_F(BoosterRowTest, ALockedBoosterShowsItsLevelAndAnOwnedOneIsChosenWithoutSpendingUntilTheLevel) {
  OpenMap();
  OpenLevelPanel();
  EXPECT_EQ(Find(kRow + "NoAngery")->GetComponent<engine::Image>()->sprite, "lock");
  EXPECT_FALSE(Active(kRow + "NoAngery/Badge"));
  ASSERT_TRUE(ButtonAt(kRow + "NoAngery")->Press());
  EXPECT_EQ(Text(kRow + "UnlockText"), "Unlock at level 12");
  rt.advance(3.1);
  EXPECT_FALSE(Active(kRow + "UnlockText"));
  EXPECT_FALSE(GameManager::Instance().isNoAngeryBoostActive);

  EXPECT_EQ(Text(kRow + "NOBurn/Badge/Count"), "1");
  // A plus sign in place of a count means none is owned, and a press opens the buy dialog.
  EXPECT_EQ(Text(kRow + "doubleCoins/Badge/Count"), "+");
  ASSERT_TRUE(ButtonAt(kRow + "NOBurn")->Press());
  EXPECT_TRUE(GameManager::Instance().isNoBurnBoostActive);
  EXPECT_TRUE(Active(kRow + "NOBurn/Tick"));
  // The badge shows what would be left, 1 owned - 1 chosen = 0, while the saved count checked next
  // is still 1.
  EXPECT_EQ(Text(kRow + "NOBurn/Badge/Count"), "0");
  EXPECT_EQ(Saved().playerData.bosters.noBurn, 1);
  ASSERT_TRUE(ButtonAt(kRow + "NOBurn")->Press());
  EXPECT_FALSE(GameManager::Instance().isNoBurnBoostActive);
  EXPECT_EQ(Text(kRow + "NOBurn/Badge/Count"), "1");

  // Choosing again, then closing and reopening the panel, starts over.
  ASSERT_TRUE(ButtonAt(kRow + "NOBurn")->Press());
  ASSERT_TRUE(ButtonAt("Canvas/LevelInfoPanel/Frame/CloseButton")->Press());
  rt.advance(0.7);
  OpenLevelPanel();
  // Opening the panel clears the choice, so a booster chosen earlier cannot slip into a level
  // unnoticed.
  EXPECT_FALSE(GameManager::Instance().isNoBurnBoostActive);
  EXPECT_FALSE(Active(kRow + "NOBurn/Tick"));
  EXPECT_EQ(Text(kRow + "NOBurn/Badge/Count"), "1");
}

TEST_F(BoosterRowTest, ABoosterCostsTwentyFiveGemsAndTooFewLeaveTheDialogOpen) {
  // One gem short of the price, to test the edge; the second half of the test holds exactly 25 and
  // ends with 0.
  defaults.playerData.stats.currentJems = 24;
  OpenMap();
  OpenLevelPanel();
  ASSERT_TRUE(ButtonAt(kRow + "doubleCoins")->Press());
  rt.advance(0.7);
  ASSERT_TRUE(Active(kDialog + "Buy"));
  EXPECT_EQ(Text(kDialog + "Price"), "25");
  EXPECT_FALSE(GameManager::Instance().is2XCoinsBoostActive) << "a press with none owned never chooses";
  // The press itself succeeds even though nothing is bought, so the refusal has to be read from
  // the open dialog and the unchanged saved game.
  ASSERT_TRUE(ButtonAt(kDialog + "Buy")->Press());
  EXPECT_TRUE(Active(kDialog + "Buy"));
  EXPECT_EQ(Saved().playerData.stats.currentJems, 24);
  EXPECT_EQ(Saved().playerData.bosters.doubleCoins, 0);

  // Changes the saved game while the map is running; the purchase below must work from this new
  // amount.
  EditSaved([](GameData& d) { d.playerData.stats.currentJems = 25; });
  ASSERT_TRUE(ButtonAt(kRow + "doubleCoins")->Press());
  ASSERT_TRUE(ButtonAt(kDialog + "Buy")->Press());
  rt.advance(0.7);
  EXPECT_FALSE(Active(kDialog + "Buy"));
  EXPECT_EQ(Saved().playerData.stats.currentJems, 0);
  EXPECT_EQ(Saved().playerData.bosters.doubleCoins, 1);
  EXPECT_EQ(Text(kRow + "doubleCoins/Badge/Count"), "1");
  EXPECT_EQ(Text("Canvas/Header/Gems/Value"), "0");
}

TEST_F(BoosterRowTest, ABoosterOpeningNowIsAnnouncedOnceWithThePointerHoldingTheOtherButtons) {
  // Level 6 is where No Burn opens, and the last announced booster is the one before it, so
  // exactly this announcement is due.
  defaults.restorent[0].unlockLevels = 6;
  engine::PlayerPrefs::SetString("LastUnlockBoost", "doubleCoins");
  OpenMap();
  OpenLevelPanel();
  EXPECT_TRUE(Active("Canvas/TutorialHand"));
  // Searching backwards from position 0 can match only at the start, so this checks how the text
  // begins and leaves the rest free.
  EXPECT_EQ(Text("Canvas/TutorialBubble/Text").rfind("New booster: No Burn!", 0), 0u);
  EXPECT_FALSE(ButtonAt("Canvas/LevelInfoPanel/Frame/PlayButton")->interactable);
  // Written as soon as the announcement shows, before the booster is pressed.
  EXPECT_EQ(engine::PlayerPrefs::GetString("LastUnlockBoost"), "NOBurn");
  ASSERT_TRUE(ButtonAt(kRow + "NOBurn")->Press());
  EXPECT_TRUE(ButtonAt("Canvas/LevelInfoPanel/Frame/PlayButton")->interactable);
  EXPECT_FALSE(Active("Canvas/TutorialHand"));

  ASSERT_TRUE(ButtonAt("Canvas/LevelInfoPanel/Frame/CloseButton")->Press());
  rt.advance(0.7);
  OpenLevelPanel();
  EXPECT_FALSE(Active("Canvas/TutorialHand"));
}

TEST(BoosterInTheLevel, ABoosterChosenOnTheMapIsTakenOnceAtTheLevelStartAndShownOnTheHud) {
  GameManager::ResetSession();
  testing_support::TestRuntime rt;
  RegisterBuildList();
  // The test needs at least one scene after the map in the build list, and is skipped without it.
  if (engine::SceneManager::sceneCountInBuildSettings() <= kMapSceneIndex + 1)
    GTEST_SKIP() << "restaurant 1 has no level scene in the build list";
  engine::PlayerPrefs::SetInt("GameStart", 1);
  // No Angery opens at level 12, the level set below, so naming it here keeps an announcement from
  // locking the Play button.
  engine::PlayerPrefs::SetString("LastUnlockBoost", "NoAngery");
  engine::SceneManager::LoadScene(kLoadingSceneIndex);
  rt.advance(5.0);
  GameDataManager* store = GameDataManager::Instance();
  ASSERT_EQ(rt.runtime().activeScene()->name(), "MapScene");
  store->LoadJson();
  store->data.restorent[0].unlockLevels = 12;
  const int owned = store->data.playerData.bosters.speedUp;
  // With none owned, the press below would open the buy dialog instead of choosing the booster.
  ASSERT_GE(owned, 1);
  store->SaveJson();
  // Looks the path up in the active scene on every call, because the scene changes during the
  // test. A missing node, a missing button and a refused press all give false.
  auto press = [&](const std::string& path) {
    engine::Node* node = rt.runtime().activeScene()->Find(path);
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
  };
  ASSERT_TRUE(press("Canvas/Map/Levels/Restaurant1/1"));
  rt.advance(0.7);
  ASSERT_TRUE(press(kRow + "WaiterspeedUp"));
  ASSERT_TRUE(press("Canvas/LevelInfoPanel/Frame/PlayButton"));
  rt.advance(5.0);
  ASSERT_TRUE(EprisodeManager::Instance());
  EXPECT_TRUE(GameManager::Instance().isWaiterBoostActive);
  engine::Node* marker = rt.runtime().activeScene()->Find("Canvas/Hud/speedUp");
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->activeInHierarchy());
  // Loads the saved game again, so the count checked is the one the level start wrote and not the
  // one this test left in memory.
  store->LoadJson();
  EXPECT_EQ(store->data.playerData.bosters.speedUp, owned - 1);
  // Relies on a new game starting with two of them.
  EXPECT_EQ(store->data.playerData.bosters.noBurn, 2) << "only the chosen booster is taken";
}

using NoBurnTest = kitchen_fixture::KitchenTest;

TEST_F(NoBurnTest, WithNoBurnAFinishedItemWaitsOnTheStationForever) {
  // Set before the kitchen is built, so the station has the booster from its start.
  GameManager::Instance().isNoBurnBoostActive = true;
  kitchen_fixture::Kitchen kitchen(kitchen_fixture::SmallLayout());
  auto* stove = kitchen.station("stove2");
  stove->OnItemRecive(0);
  // Two minutes stand in for "forever"; the item must still carry its cooked id afterwards,
  // neither burned nor gone.
  kitchen.t.advance(120);
  EXPECT_EQ(stove->CurrntItemID, "eggcooked");
}

}  // namespace
