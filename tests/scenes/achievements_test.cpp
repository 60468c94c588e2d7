// The profile panel on the map: each achievement's measured value and stages, collecting a reward once,
// the counter on the trophy button, the achievement tutorial, and the analytics of the whole game.
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/achievements/SetProfileValues.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/analytics/FacebookManager.h"
#include "game/data/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "meta_map_fixture.h"
#include "scenes/bot/tap.h"
#include "scenes/build_list.h"
#include "services/sandboxes.h"

namespace {

const std::string kPanel = "Canvas/AchievementsPanel/Profile";
const std::string kRows = kPanel + "/Frame/Achievements/";
// The position is the achievement's number, as passed to MeasuredValue, and the id is also the
// name of its row. Reordering the list breaks both the expected values and the numbers used in the
// tests below.
const char* kIds[SetProfileValues::kAchievementCount] = {
    "customers_served", "spins",        "orders_delivered", "upgrades",          "coins_spent", "gems_spent",
    "items_binned",     "items_burned", "coins_earned",     "customers_regular", "stars",       "supplies_used",
    "angry_customers"};

// The constructor only fills `defaults`; a test changes them further before it opens the map,
// since the map starts from what they hold at that moment.
class AchievementsTest : public MetaMapTest {
 protected:
  AchievementsTest() {
    for (const char* id : kIds) {
      Achievement a;
      a.id = id;
      a.name = id;
      // Each pair is a target and the gems it pays: reaching 10 pays 2, 50 pays 5 and 100 pays 8.
      a.stage_targets = {{10, 2}, {50, 5}, {100, 8}};
      defaults.playerData.achievements.push_back(a);
    }
    engine::PlayerPrefs::SetInt("IsDailySpinForFirstTime", 5);  // the wheel does not open by itself
    // Marks the tutorial as already shown, so closing the wheel locks no buttons. The tutorial's
    // own test sets this back to 0.
    engine::PlayerPrefs::SetInt("AchievementTutorial", 1);
  }
  // Loads the map anew each time, so a second call in one test also checks what was saved. The
  // wait lets the panel open before its rows are read.
  void OpenProfile() {
    OpenMap(1.0);
    ASSERT_TRUE(Tap("Canvas/AchievementsButton"));
    rt.advance(0.7);
  }
  std::string Row(int i, const std::string& child) { return kRows + kIds[i] + "/" + child; }
  // Reads the saved game rather than the header, so a reward that is shown but not saved does not
  // pass.
  int Gems() { return Saved().playerData.stats.currentJems; }
};

TEST_F(AchievementsTest, EachAchievementMeasuresItsOwnStatisticAndShowsItAgainstItsTarget) {
  Stats& s = defaults.playerData.stats;
  s.custmersServed = 3;
  s.spinWheelCount = 4;
  s.orderDlivers = 5;
  s.UpdateCount = 6;
  s.TotalCoins = 100;
  s.currentCoins = 30;
  s.TotalJems = 40;
  s.currentJems = 9;
  s.itemsInBin = 7;
  s.burnItems = 8;
  s.totalStars = 11;
  s.suppliesUse = 12;
  s.angryCustmers = 13;
  // Spent amounts are earned minus held: 100 - 30 = 70 coins and 40 - 9 = 31 gems. Entry 9 repeats
  // the 3 of entry 0 because both count customers served; the other inputs differ, so a mixed-up
  // statistic shows.
  const int expected[] = {3, 4, 5, 6, 70, 31, 7, 8, 100, 3, 11, 12, 13};
  // A single target far above every value, so that no reward waits and no shown value is cut to
  // its target.
  for (Achievement& a : defaults.playerData.achievements) a.stage_targets = {{1000, 1}};
  OpenProfile();
  for (int i = 0; i < SetProfileValues::kAchievementCount; ++i) {
    SCOPED_TRACE(kIds[i]);
    EXPECT_EQ(SetProfileValues::MeasuredValue(s, i), expected[i]);
    EXPECT_EQ(Text(Row(i, "Progress/Value")), std::to_string(expected[i]) + " / 1000");
    EXPECT_FALSE(Active(Row(i, "CollectButton")));
  }
  // 13 is one past the last achievement; a number out of range measures 0.
  EXPECT_EQ(SetProfileValues::MeasuredValue(s, 13), 0);
  EXPECT_EQ(Text(Row(0, "Description")), "Serve 1000 customers");
  EXPECT_FALSE(Active("Canvas/AchievementsButton/Counter")) << "no reward waits";
  ASSERT_TRUE(Tap(kPanel + "/Frame/StatisticsTab"));
  EXPECT_EQ(Text(kPanel + "/Frame/Statistics/Stat1/Value"), "3");
  EXPECT_EQ(Text(kPanel + "/Frame/Statistics/Stat2/Value"), "100");
}

TEST_F(AchievementsTest, AReachedStageIsCollectedOnceASecondAfterTheTapAndOpensTheNextStage) {
  // Sixty customers reach the targets 10 and 50 but not 100, so exactly two rewards can be
  // collected in turn.
  defaults.playerData.stats.custmersServed = 60;
  defaults.playerData.stats.currentJems = 20;
  OpenMap(1.0);
  // Achievements 0 and 9 both count customers served.
  EXPECT_TRUE(Active("Canvas/AchievementsButton/Counter"));
  // The counter counts achievements, not stages: both have two stages reached, yet it shows 2 and
  // not 4.
  EXPECT_EQ(Text("Canvas/AchievementsButton/Counter/Text"), "2");
  ASSERT_TRUE(Tap("Canvas/AchievementsButton"));
  rt.advance(0.7);
  // The shown value stops at the current target, so 60 customers read as 10 of 10.
  EXPECT_EQ(Text(Row(0, "Progress/Value")), "10 / 10");
  EXPECT_EQ(Text(Row(0, "Reward")), "2");
  ASSERT_TRUE(Tap(Row(0, "CollectButton")));
  // The result is ignored on purpose: the tap may be taken or refused, as long as the reward is
  // paid once.
  Tap(Row(0, "CollectButton"));  // a second quick tap
  rt.advance(0.5);
  EXPECT_EQ(Gems(), 20) << "paid before its second";
  // Brings the time since the tap to 1.1 seconds, just past the one-second delay of the payment.
  rt.advance(0.6);
  EXPECT_EQ(Gems(), 22);
  EXPECT_EQ(Saved().playerData.achievements[0].stage, 1);
  EXPECT_EQ(Text(Row(0, "Progress/Value")), "50 / 50");
  EXPECT_EQ(Text(Row(0, "Description")), "Serve 50 customers");
  EXPECT_TRUE(Active(Row(0, "CollectButton"))) << "the next stage is reached too";
  // Achievement 0 still waits, now for its stage of 50, and achievement 9 has not been collected.
  EXPECT_EQ(Text("Canvas/AchievementsButton/Counter/Text"), "2");
  EXPECT_EQ(Text("Canvas/Header/Gems/Value"), "22");

  ASSERT_TRUE(Tap(Row(0, "CollectButton")));
  rt.advance(1.1);
  // The second stage adds its 5 gems to the 22.
  EXPECT_EQ(Gems(), 27);
  EXPECT_EQ(Saved().playerData.achievements[0].stage, 2);
  EXPECT_EQ(Text(Row(0, "Progress/Value")), "60 / 100");
  EXPECT_FALSE(Active(Row(0, "CollectButton")));
  // Only achievement 9 is left, as 60 is short of the 100 that achievement 0 now needs.
  EXPECT_EQ(Text("Canvas/AchievementsButton/Counter/Text"), "1");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AchievementCollectCounter"), 2);
}

TEST_F(AchievementsTest, TheLastStageEndsWithTheTrophyAndTheCompletedMarkAndATargetOfOneIsLeftOutOfTheText) {
  defaults.playerData.stats.custmersServed = 150;
  // Stages count from 0, so 2 is the last one, with target 100 and reward 8; 150 customers have
  // reached it.
  defaults.playerData.achievements[0].stage = 2;
  defaults.playerData.achievements[1].stage_targets = {{1, 3}};
  defaults.playerData.stats.currentJems = 0;
  OpenProfile();
  // With a target of one the number is dropped from the sentence, which leaves exactly this
  // wording.
  EXPECT_EQ(Text(Row(1, "Description")), "Spin the wheel times");
  ASSERT_TRUE(Tap(Row(0, "CollectButton")));
  rt.advance(1.1);
  const Achievement a = Saved().playerData.achievements[0];
  // The stage moves one past the last target, so it equals the number of targets and must not be
  // used as an index into them any more.
  EXPECT_EQ(a.stage, 3);
  EXPECT_EQ(a.collect_achive, 1);
  EXPECT_EQ(a.no_collection, 0);
  EXPECT_EQ(Gems(), 8);
  EXPECT_TRUE(Active(Row(0, "Completed")));
  for (const char* part : {"Progress", "CollectButton", "Reward"}) EXPECT_FALSE(Active(Row(0, part))) << part;
  EXPECT_EQ(Find(Row(0, "Icon"))->GetComponent<engine::Image>()->sprite, "trophy");
  // Reopened later, the row stays completed and pays nothing more.
  OpenProfile();
  EXPECT_TRUE(Active(Row(0, "Completed")));
  EXPECT_FALSE(Active(Row(0, "CollectButton")));
  EXPECT_EQ(Gems(), 8);
}

TEST_F(AchievementsTest, RowsWithARewardWaitingComeFirst) {
  // Exactly the first target: a value equal to its target counts as reached.
  defaults.playerData.stats.totalStars = 10;  // achievement 10 (stars)
  OpenProfile();
  EXPECT_EQ(Find(kRows + kIds[10])->GetSiblingIndex(), 0);
  // The order among the siblings alone does not prove where the row is drawn, so its height is
  // compared as well.
  EXPECT_GT(Find(kRows + kIds[10])->localPosition.y, Find(kRows + kIds[0])->localPosition.y);
}

TEST_F(AchievementsTest, AProfileFirstOpenedAfterASpinShowsTheSpinAndTheWaitingRewards) {
  defaults.playerData.stats.custmersServed = 10;  // achievements 0 and 9 wait
  OpenMap(1.0);
  const std::string wheel = "Canvas/SpinWheelPanel/Wheel/";
  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  rt.advance(0.7);
  ASSERT_TRUE(Tap(wheel + "Frame/SpinButton"));
  // The claim button is tapped next, so the wheel must have come to rest and shown its prize by
  // then.
  rt.advance(5.2);
  ASSERT_TRUE(Tap(wheel + "Prize/Frame/ClaimButton"));  // which closes the wheel too
  rt.advance(0.7);
  ASSERT_TRUE(Tap("Canvas/AchievementsButton"));
  rt.advance(0.7);
  EXPECT_EQ(Text(Row(1, "Progress/Value")), "1 / 10") << "the spin after the map's start counts";
  EXPECT_EQ(Text(Row(0, "Progress/Value")), "10 / 10");
  EXPECT_EQ(Text(kPanel + "/Frame/AchievementsTab/Counter/Text"), "2");
  EXPECT_TRUE(Active(kPanel + "/Frame/AchievementsTab/Counter"));
  // Among rows that wait, the higher number comes first here: 9 stands above 0.
  EXPECT_EQ(Find(kRows + kIds[9])->GetSiblingIndex(), 0);
  EXPECT_EQ(Find(kRows + kIds[0])->GetSiblingIndex(), 1);
}

TEST_F(AchievementsTest, ClosingTheWheelTheFirstTimePointsAtTheTrophyAndLocksTheRestUntilItIsTapped) {
  // Undoes the fixture's setting before the map is loaded, so that the tutorial is still due.
  engine::PlayerPrefs::SetInt("AchievementTutorial", 0);
  OpenMap(1.0);
  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  rt.advance(0.7);
  ASSERT_TRUE(Tap("Canvas/SpinWheelPanel/Wheel/Frame/CloseButton"));
  rt.advance(0.8);
  EXPECT_TRUE(Active("Canvas/TutorialHand"));
  EXPECT_EQ(Text("Canvas/TutorialBubble/Text"),
            "Hey You can get get free gems by completing the acheivements. Tap on trophy icon to know more about it. ");
  // Tap returns false for a locked button, which is how the lock is seen; the same tap succeeds
  // once the profile has been opened and closed.
  EXPECT_FALSE(Tap("Canvas/Map/Levels/Restaurant1/1")) << "the level buttons are locked";
  ASSERT_TRUE(Tap("Canvas/AchievementsButton"));
  rt.advance(0.7);
  EXPECT_TRUE(Active(kPanel));
  EXPECT_FALSE(Active("Canvas/TutorialHand"));
  EXPECT_FALSE(Active("Canvas/TutorialBubble"));
  ASSERT_TRUE(Tap(kPanel + "/Frame/CloseButton"));
  rt.advance(0.7);
  EXPECT_TRUE(Tap("Canvas/Map/Levels/Restaurant1/1"));
  // Shown once ever.
  OpenMap(1.0);
  ASSERT_TRUE(Tap("Canvas/SpinWheelButton"));
  rt.advance(0.7);
  ASSERT_TRUE(Tap("Canvas/SpinWheelPanel/Wheel/Frame/CloseButton"));
  rt.advance(0.8);
  EXPECT_FALSE(Active("Canvas/TutorialHand"));
}

// Goes through the real start-up scenes instead of the fixture's map. The session is reset at both
// ends so that no state passes between this test and its neighbours.
TEST(AchievementsInTheGame, AWaitingRewardAndItsCollectionAreReportedToAnalytics) {
  GameManager::ResetSession();
  testing_support::TestRuntime rt;
  engine::PlayerPrefs::SetInt("GameStart", 1);
  engine::PlayerPrefs::SetInt("AchievementTutorial", 1);
  engine::PlayerPrefs::SetInt("IsDailySpinForFirstTime", 5);
  RegisterBuildList();
  engine::SceneManager::LoadScene(0);
  // Steps up to 1800 frames until the map, build index 2, is the active scene. Running out of
  // frames is not reported here; the steps after it fail instead.
  for (int i = 0; i < 60 * 30 && !(rt.runtime().activeScene() && rt.runtime().activeScene()->buildIndex() == 2); ++i)
    rt.frame();
  rt.advance(1.0);
  ASSERT_TRUE(AnswerConsentLikeAPlayer());  // a new player's first question
  // The game's Facebook component (its place in the start-up scenes comes with the analytics wiring).
  rt.runtime().activeScene()->CreateNode("Facebook")->AddComponent<FacebookManager>();
  rt.advance(5.0);
  GameDataManager* store = GameDataManager::Instance();
  ASSERT_TRUE(store);
  // Loaded first so that the edit is made on the latest saved game, and saved before the map is
  // loaded again so that the new map finds the reward reached.
  store->LoadJson();
  store->data.playerData.stats.custmersServed = 10;
  store->SaveJson();
  engine::SceneManager::LoadScene(2);  // the map again, with the reward reached
  rt.advance(1.0);
  ASSERT_TRUE(TapAtPath(rt.runtime().activeScene(), "Canvas/AchievementsButton"));
  rt.advance(0.7);
  ASSERT_TRUE(TapAtPath(rt.runtime().activeScene(), kRows + "customers_served/CollectButton"));
  rt.advance(1.1);
  const auto& log = ServiceSandboxHost::Instance()->sandboxes().hub.analytics();
  // The waiting reward may be reported more than once, but its collection exactly once. Event
  // names count from 1, so achievement 0 appears as Achievement_1.
  EXPECT_FALSE(log.events("facebook", "Achievement_1_Complete").empty());
  EXPECT_EQ(log.events("facebook", "Achievement_1_Collected").size(), 1u);
  GameManager::ResetSession();
}

}  // namespace
