// The level controller from its instruction panel through play: texts, countdown, boosters, coins,
// pause and leaving.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/level/level_fixture.h"

namespace {

using level_fixture::LevelTest;

class LevelSession : public LevelTest {};

TEST_F(LevelSession, InstructionPanelShowsTheLevelAndTheCountdownStartsWithPlay) {
  // The default level has two customers, so a third, default-built entry shows that the panel text
  // and the HUD both take their number from the length of this list.
  data.restorent[0].eprisode[0].custmer.resize(3);
  StartLevel();
  EXPECT_TRUE(Shown("Canvas/InstructionPanel"));
  EXPECT_FALSE(Shown("Canvas/StoreSkip"));
  EXPECT_EQ(Text("Canvas/InstructionPanel/Frame/Coins"), "Earn 20 Coins");
  EXPECT_EQ(Text("Canvas/InstructionPanel/Frame/Time"), "Level Time 02:00");
  EXPECT_EQ(Text("Canvas/InstructionPanel/Frame/Custmers"), "Serve 3 Customers");
  // The HUD starts with the bare number of seconds; the minutes and seconds form appears with the
  // first tick, so "120" also tells that no tick has happened yet.
  EXPECT_EQ(Text("Canvas/Hud/Timer"), "120");
  EXPECT_EQ(Text("Canvas/Hud/Custmers"), "3");
  EXPECT_EQ(Saved().playerData.stats.levelStart, 1);

  Advance(5);
  EXPECT_EQ(Text("Canvas/Hud/Timer"), "120") << "no countdown before play";
  Play();
  EXPECT_TRUE(level->isGamePlayStart);
  Advance(0.99);
  EXPECT_EQ(Text("Canvas/Hud/Timer"), "120");
  // 0.99 s and 0.02 s make 1.01 s since play, just past the first whole second, so exactly one
  // second has been taken off.
  Advance(0.02);
  EXPECT_EQ(Text("Canvas/Hud/Timer"), "01:59");
  Advance(0.7);
  EXPECT_FALSE(Shown("Canvas/InstructionPanel")) << "closed after its 0.6 s animation";
  // 0.99 + 0.02 + 0.7 + 64 is 65.71 s since play: 65 whole seconds are gone, and 120 - 65 leaves
  // 55.
  Advance(64);
  EXPECT_EQ(Text("Canvas/Hud/Timer"), "00:55");
}

// One mission with the exact text of the instruction panel and the sprite name expected on both
// the HUD and the panel.
struct MissionCase {
  LevelExtaraMission mission;
  const char* text;
  const char* picture;  // nullptr: both pictures hidden
};

class ExtraMissionPanel : public LevelTest, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(ExtraMissionPanel, SetsTextAndPictures) {
  const MissionCase& c = GetParam();
  data.restorent[0].eprisode[0].levelExtraMission = c.mission;
  StartLevel();
  EXPECT_EQ(level->levelExtraMission, c.mission);
  EXPECT_EQ(Text("Canvas/InstructionPanel/Frame/ExtraMission"), c.text);
  EXPECT_EQ(Shown("Canvas/Hud/SpecialTask"), c.picture != nullptr);
  EXPECT_EQ(Shown("Canvas/InstructionPanel/Frame/SpecialTask"), c.picture != nullptr);
  if (c.picture) {
    EXPECT_EQ(level->UI.hudUi.specialTaskImage->sprite, c.picture);
    EXPECT_EQ(level->UI.instructionPanelItems.specialTaskImage->sprite, c.picture);
  }
}

// Text and picture are independent: the special customer mission has a picture but an empty text,
// and two missions share "task_unhappy". Texts are compared character by character, including the
// leading blank of the burn text.
INSTANTIATE_TEST_SUITE_P(
    Missions, ExtraMissionPanel,
    ::testing::Values(
        MissionCase{LevelExtaraMission::none, "", nullptr},
        MissionCase{LevelExtaraMission::noCustomerUnhappy, "STAY ALERT NO CUSTOMER GOING BACK UNSERVED",
                    "task_unhappy"},
        MissionCase{LevelExtaraMission::noItemBurn, " STAY ALERT NO ITEM BURN", "task_burn"},
        MissionCase{LevelExtaraMission::noItemTrash, "NO USE OF TRASH", "task_trash"},
        MissionCase{LevelExtaraMission::noCustomerAngery, "STAY ALERT NO CUSTOMER GOING BACK UNSURVED", "task_unhappy"},
        MissionCase{LevelExtaraMission::serveAllCustomer, "PLAY FAST AND SERVE ALL THE CUSTOMER", "task_serve_all"},
        MissionCase{LevelExtaraMission::specialCusomerServe, "", "task_special"}));

TEST_F(LevelSession, TutorialFreezesTheCountdown) {
  StartLevel();
  // Set after the level has loaded and before play, so the flag is read while the level runs. The
  // 300 s that follow are far more than the 120 s of the level; a running clock would have reached
  // its end.
  GameManager::Instance().isInTutorial = true;
  Play();
  Advance(300);
  // The text has changed from "120" to the minutes form although no second was taken off, so the
  // display is still refreshed during a tutorial.
  EXPECT_EQ(Text("Canvas/Hud/Timer"), "02:00");
  EXPECT_EQ(level->remainingTime, 120);
  EXPECT_FALSE(Shown("Canvas/RewardedVideoPanel"));
}

TEST_F(LevelSession, ChosenBoostersAreConsumedOnceAndShown) {
  // The choices have to be made before the level loads, because starting the level is what takes
  // them from the saved counts: the two chosen boosters are down to 1, the other three still have
  // 2.
  GameManager::Instance().is2XCoinsBoostActive = true;
  GameManager::Instance().isNoBurnBoostActive = true;
  StartLevel();
  const Bosters counts = Saved().playerData.bosters;
  EXPECT_EQ(counts.doubleCoins, 1);
  EXPECT_EQ(counts.noBurn, 1);
  EXPECT_EQ(counts.instantCook, 2);
  EXPECT_EQ(counts.noAngery, 2);
  EXPECT_EQ(counts.speedUp, 2);
  EXPECT_TRUE(Shown("Canvas/Hud/DoubleCoin"));
  EXPECT_TRUE(Shown("Canvas/Hud/NoBurn"));
  EXPECT_FALSE(Shown("Canvas/Hud/InstantCook"));

  // A booster switched on during the level (a side offer) only gets its marker.
  GameManager::Instance().isInstantCookBoostActive = true;
  level->setBoostersImages();
  EXPECT_TRUE(Shown("Canvas/Hud/InstantCook"));
  EXPECT_EQ(Saved().playerData.bosters, counts);
}

// The earned total changes at once, while the shown number follows in steps. The first step comes
// between 0.21 s and 0.26 s, then one about every 0.05 s: 10, 20, and a last step of only 5 that
// stops at 25.
TEST_F(LevelSession, CoinCounterRisesByTenAndEndsOnTheTotal) {
  StartLevel();
  Play();
  level->EarnCoins(25);
  EXPECT_EQ(level->eprisodeEarnedCoins, 25);
  Advance(0.21);
  EXPECT_EQ(Text("Canvas/Hud/Coins"), "0");
  EXPECT_TRUE(Shown("Canvas/Hud/CoinBlink"));
  Advance(0.05);
  EXPECT_EQ(Text("Canvas/Hud/Coins"), "10");
  Advance(0.05);
  EXPECT_EQ(Text("Canvas/Hud/Coins"), "20");
  Advance(0.05);
  EXPECT_EQ(Text("Canvas/Hud/Coins"), "25");
  Advance(0.3);
  EXPECT_FALSE(Shown("Canvas/Hud/CoinBlink"));

  // Quick collections overlap; every counter ends on the total.
  level->EarnCoins(40);
  Advance(0.1);
  level->EarnCoins(7);
  Advance(2);
  EXPECT_EQ(Text("Canvas/Hud/Coins"), "72");
}

TEST_F(LevelSession, PauseFreezesAfterThePanelOpensAndResumeAtOnce) {
  StartLevel();
  Play();
  ASSERT_TRUE(Press("Canvas/Hud/Pause"));
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
  // The game runs on while the panel opens; the freeze comes between 0.55 s and 0.65 s after the
  // tap.
  Advance(0.55);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Advance(0.1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const int frozenAt = level->remainingTime;
  Advance(5);
  EXPECT_EQ(level->remainingTime, frozenAt);
  ASSERT_TRUE(Press("Canvas/PausePanel/Frame/Resume"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Advance(1);
  EXPECT_FALSE(Shown("Canvas/PausePanel"));

  // Resuming before the panel has opened does not freeze the game afterwards.
  ASSERT_TRUE(Press("Canvas/Hud/Pause"));
  Advance(0.2);
  // Called 0.2 s after the tap, when the freeze is still to come. The next second goes past that
  // moment, so a delayed freeze that ignored the resume would show up as a time scale of 0.
  level->OnResume();
  Advance(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelSession, RestartLeavesForTheMapWithTheRequestAndTheLoadingBar) {
  // Level 3 instead of the default 1, so the request checked below can only match if it carries
  // the level being played.
  StartLevel({.level = 3});
  Play();
  ASSERT_TRUE(Press("Canvas/Hud/Pause"));
  // Long enough for the pause to have frozen the game; leaving has to set the time scale back to 1
  // itself.
  Advance(1);
  ASSERT_TRUE(Press("Canvas/PausePanel/Frame/Restart"));
  const RestartData& restart = GameManager::Instance().restartData;
  EXPECT_TRUE(restart.isRestart);
  EXPECT_EQ(restart.restorentNo, 1);
  EXPECT_EQ(restart.LevelNo, 3);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Shown("Canvas/LoadingPanel"));
  // The bar is caught partly filled at 0.3 s, and at 1.3 s the map scene has taken over.
  Advance(0.3);
  const float fill = level->UI.otherPanelsItems.loadingFillBar->fillAmount;
  EXPECT_GT(fill, 0.0f);
  EXPECT_LT(fill, 1.0f);
  Advance(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MapScene");
}

}  // namespace
