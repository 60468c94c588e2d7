// The end of a level: second chances, the decision and the stars, the saved result, the end panels,
// the double-coins reward and the rate prompt.
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/data/GameConstants.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/level/FeedbackMail.h"
#include "game/level/NextItemTable.h"
#include "game/level/level_fixture.h"

namespace {

using level_fixture::LevelTest;

class LevelEnd : public LevelTest {
 protected:
  // Plays until both customers of the level have ordered, serves them and collects their payments.
  void ServeEveryone() {
    // The guard stops a level that never finishes. Each round takes 2 seconds, so 40 rounds are at
    // most 80, within the 120 seconds of the fixture's levels, and the countdown cannot end the
    // level here.
    for (int guard = 0; guard < 40 && customers->remainingCustmers > 0; ++guard) {
      // Ordering returns a new list, so serving a customer cannot disturb the loop.
      for (CustmersScript* c : Ordering()) ServeAll(c);
      Advance(1.5);
      // Taps each seat without asking whether it holds a payment. A customer counts as remaining
      // until the payment is collected, so without these taps the outer loop would run to its
      // guard.
      for (int s = 0; s < static_cast<int>(seats.size()); ++s) TapPile(s);
      Advance(0.5);
    }
  }
  // The end sequence's decision has run and the panel is up.
  void FinishEnd() { Advance(4); }
};

// Level 4 is the last open level in the fixture's data, so winning it also has to open level 5.
TEST_F(LevelEnd, AllPaidAtTargetWinsThreeStarsAndOpensTheNextLevel) {
  StartLevel({.level = 4});
  Play();
  ServeEveryone();
  // Coffee pays 12 and orange 8, which makes exactly the target of 20: reaching the target is
  // enough, it need not be passed.
  EXPECT_EQ(level->eprisodeEarnedCoins, 20);
  EXPECT_TRUE(level->isEprisodeEnd);
  EXPECT_TRUE(GameManager::Instance().isGameComplete);
  // StarRule below places the decision between 2.0 and 3.5 seconds after the end request, so the 4
  // seconds here get past it.
  FinishEnd();
  EXPECT_EQ(level->earnedStars, 3);
  EXPECT_TRUE(Shown("Canvas/WinPanel"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown("Canvas/WinPanel/Frame/Star" + std::to_string(i)));
  EXPECT_EQ(level->rewardedVideoType, RewardedVideoType::DoubleCoins);
  EXPECT_TRUE(level->LevelEnded);
  EXPECT_EQ(Text("Canvas/WinPanel/Frame/Earned/Coins"), "20");
  EXPECT_TRUE(Shown("Canvas/WinPanel/Frame/DoubleCoins"));
  Advance(2.1);
  EXPECT_TRUE(Shown("Canvas/WinPanel/Frame/Buttons"));
  // Orange unlocks at level 5, the first unlock after the level just played.
  EXPECT_EQ(Text("Canvas/WinPanel/Frame/NextItemText"), "Next Item Unlock On Level 5");
  EXPECT_EQ(level->UI.winPanelItems.nextUnlockItemImage->sprite, "orange");

  const GameData saved = Saved();
  const Resturant& r = saved.restorent[0];
  // Level numbers count from 1 and the vector from 0: the level played is eprisode[3] and the one
  // it opens is eprisode[4].
  EXPECT_EQ(r.unlockLevels, 5);
  EXPECT_TRUE(r.eprisode[4].isUnlocked);
  EXPECT_EQ(r.eprisode[3].eprisodeStars, 3);
  EXPECT_EQ(r.eprisode[3].eprisodeEarnedCoins, 20);
  EXPECT_EQ(saved.playerData.stats.totalStars, 3);
  EXPECT_EQ(saved.playerData.stats.currentCoins, 20);
  EXPECT_EQ(saved.playerData.stats.TotalCoins, 20);
  EXPECT_EQ(saved.playerData.stats.currentSupplies, 30) << "a level that opens the next one refunds nothing";

  // Late end requests change nothing: the result was saved once.
  level->OnLevelCheck(true, false, "");
  level->OnLevelCheck(false, true, "");
  Advance(5);
  EXPECT_EQ(Saved(), saved);
}

TEST_F(LevelEnd, AllPaidBelowTargetLosesButKeepsTheCoins) {
  // Must be changed before StartLevel, which hands the store a copy of the data.
  data.restorent[0].eprisode[3].targetCoins = 25;
  StartLevel({.level = 4});
  Play();
  ServeEveryone();
  FinishEnd();
  EXPECT_EQ(level->earnedStars, 0);
  EXPECT_TRUE(Shown("Canvas/FailPanel"));
  EXPECT_FALSE(Shown("Canvas/WinPanel"));
  EXPECT_EQ(Text("Canvas/FailPanel/Frame/Earned"), "20");
  EXPECT_EQ(Text("Canvas/FailPanel/Frame/Required"), "/25");
  EXPECT_EQ(Text("Canvas/FailPanel/Frame/Reason"), "5 coins short");
  // 20 of 25 coins fill 0.8 of the bar. The handle follows the same share along a track of 430
  // that begins at -205: 0.8 * 430 - 205 = 139.
  EXPECT_FLOAT_EQ(level->UI.failPanelItems.Bar->fillAmount, 0.8f);
  EXPECT_FLOAT_EQ(level->UI.failPanelItems.Handle->localPosition.x, 0.8f * 430 - 205);
  const GameData saved = Saved();
  EXPECT_EQ(saved.playerData.stats.currentCoins, 20);
  EXPECT_EQ(saved.playerData.stats.levelFailed, 1);
  EXPECT_EQ(saved.restorent[0].unlockLevels, 4);
}

// Win and stars when the end is asked for with the given flags.
struct StarCase {
  // Becomes the last part of the test's name, so it may hold only letters and digits.
  const char* name;
  LevelExtaraMission mission;
  // Passed on as the first argument of OnLevelCheck; false also sets the remaining time to 0.
  bool allServed;
  int earned;
  int remaining;  // customers whose payment is still to collect
  bool burned, angry;
  int stars;  // 0: lost
};

// LevelTest is already the fixture, so only the parameter interface is added to it.
class StarRule : public LevelTest, public ::testing::WithParamInterface<StarCase> {};

// Sets the controller's state by hand and asks for the end, so each case tests the decision alone
// and not the serving that leads to it.
TEST_P(StarRule, DecidesTheResult) {
  const StarCase& c = GetParam();
  data.restorent[0].eprisode[3].levelExtraMission = c.mission;
  StartLevel({.level = 4});
  Play();
  // Written after Play, so that starting the level cannot overwrite these values.
  level->eprisodeEarnedCoins = c.earned;
  customers->remainingCustmers = c.remaining;
  level->isItemBurn = c.burned;
  level->isCustmerAngery = c.angry;
  if (!c.allServed) level->remainingTime = 0;  // the end comes from the countdown
  level->OnLevelCheck(c.allServed, false, "");
  Advance(2.0);
  EXPECT_EQ(level->earnedStars, 0) << "stars are decided after the second wait";
  Advance(1.5);
  EXPECT_EQ(level->earnedStars, c.stars);
  Advance(2);
  EXPECT_EQ(Shown("Canvas/WinPanel"), c.stars > 0);
  EXPECT_EQ(Shown("Canvas/FailPanel"), c.stars == 0);
  EXPECT_EQ(Saved().restorent[0].eprisode[3].eprisodeStars, c.stars);
}

// A win starts from three stars; running out of time costs one and a burned item or an angry
// customer costs one, so TimeUpAngry gets 3 - 1 - 1 = 1. A payment left at time-up loses even with
// 30 coins against a target of 20. Under serveAllCustomer the coins do not count: 5 coins win
// three stars, but an angry customer or time-up loses.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarRule,
    ::testing::Values(StarCase{"AllServedClean", LevelExtaraMission::none, true, 20, 0, false, false, 3},
                      StarCase{"AllServedBurned", LevelExtaraMission::none, true, 20, 0, true, false, 2},
                      StarCase{"TimeUpClean", LevelExtaraMission::none, false, 20, 0, false, false, 2},
                      StarCase{"TimeUpAngry", LevelExtaraMission::none, false, 20, 0, false, true, 1},
                      StarCase{"TimeUpWithPaymentLeft", LevelExtaraMission::none, false, 30, 1, false, false, 0},
                      StarCase{"ServeAllBelowTarget", LevelExtaraMission::serveAllCustomer, true, 5, 0, false, false,
                               3},
                      StarCase{"ServeAllAngry", LevelExtaraMission::serveAllCustomer, true, 50, 0, false, true, 0},
                      StarCase{"ServeAllTimeUp", LevelExtaraMission::serveAllCustomer, false, 50, 0, false, false, 0}),
    [](const ::testing::TestParamInfo<StarCase>& param) { return std::string(param.param.name); });

TEST_F(LevelEnd, FirstBreachOffersASecondChanceAndTheSecondLoses) {
  data.restorent[0].eprisode[3].levelExtraMission = LevelExtaraMission::noItemTrash;
  StartLevel({.level = 4});
  Play();
  Advance(5);
  level->ItemBurn();  // not this level's mission
  EXPECT_FALSE(Shown("Canvas/RewardedVideoPanel"));
  level->ThrowItemInBin();
  EXPECT_TRUE(Shown("Canvas/RewardedVideoPanel"));
  EXPECT_EQ(Text("Canvas/RewardedVideoPanel/Frame/Title"), "OOPS!");
  EXPECT_EQ(Text("Canvas/RewardedVideoPanel/Frame/Timer"), "00:10");
  EXPECT_EQ(level->rewardedVideoType, RewardedVideoType::OnExtraMissionFail);
  // By now the panel has opened and the game's time stands still.
  Advance(0.7);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // With the 0.7 above, 3.7 real seconds have passed, so three whole seconds are gone from the
  // ten.
  Advance(3);
  EXPECT_EQ(Text("Canvas/RewardedVideoPanel/Frame/Timer"), "00:07") << "the offer counts in real time";

  level->OnRewardedVideoComplete();  // the ad layer: video watched
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Longer than the ten seconds of the offer, so a countdown still running would have ended the
  // level by now.
  Advance(12);
  EXPECT_FALSE(Shown("Canvas/RewardedVideoPanel"));
  EXPECT_FALSE(level->isEprisodeEnd) << "the stopped countdown never declines";

  // The second chance is spent, so the same breach now ends the level without another offer.
  level->ThrowItemInBin();
  EXPECT_TRUE(level->isEprisodeEnd);
  FinishEnd();
  EXPECT_TRUE(Shown("Canvas/FailPanel"));
  EXPECT_EQ(Text("Canvas/FailPanel/Frame/Reason"), "The level's mission was broken");
  EXPECT_EQ(level->earnedStars, 0);
}

TEST_F(LevelEnd, TimeUpWithAWatchedVideoAddsHalfTheLevelTime) {
  StartLevel({.level = 4});
  Play();
  // The clock already shows zero here, but the offer is not up yet; it opens during the following
  // second.
  Advance(120.5);
  EXPECT_EQ(Text("Canvas/Hud/Timer"), "00:00");
  EXPECT_FALSE(Shown("Canvas/RewardedVideoPanel"));
  Advance(1);
  EXPECT_TRUE(Shown("Canvas/RewardedVideoPanel"));
  EXPECT_EQ(Text("Canvas/RewardedVideoPanel/Frame/Title"), "TIMES UP!");
  EXPECT_EQ(level->rewardedVideoType, RewardedVideoType::OnTimeUp);
  Advance(2);
  level->OnRewardedVideoComplete();
  // Half of the level's 120 seconds.
  EXPECT_EQ(level->remainingTime, 60);
  Advance(1.01);
  EXPECT_EQ(Text("Canvas/Hud/Timer"), "00:59");
  EXPECT_FALSE(level->isEprisodeEnd);
}

// The offer counts down from ten and is declined a moment after reaching zero, so the end falls
// between the two checks, 10.9 and 11.2 seconds after the panel was seen.
TEST_F(LevelEnd, AnUntouchedOfferEndsTheLevelAboutElevenRealSecondsLater) {
  StartLevel({.level = 4});
  Play();
  Advance(121.05);
  ASSERT_TRUE(Shown("Canvas/RewardedVideoPanel"));
  Advance(10.9);
  EXPECT_FALSE(level->isEprisodeEnd);
  Advance(0.3);
  EXPECT_TRUE(level->isEprisodeEnd);
  // The type goes back to none, so a video that finishes late has no offer left to answer.
  EXPECT_EQ(level->rewardedVideoType, RewardedVideoType::none);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  FinishEnd();
  EXPECT_TRUE(Shown("Canvas/FailPanel"));
  const int unserved = level->custmerManager->remainingCustmers;
  // The expected sentence uses the plural, so it needs at least two customers. Nothing was served
  // or earned, which is why the shortfall is the full target.
  ASSERT_GT(unserved, 1);
  EXPECT_EQ(Text("Canvas/FailPanel/Frame/Reason"), std::to_string(unserved) + " customers not served, " +
                                                       std::to_string(level->CurrentEprisode().targetCoins) +
                                                       " coins short");
}

TEST_F(LevelEnd, SkippingTheOfferEndsAtOnce) {
  data.restorent[0].eprisode[3].levelExtraMission = LevelExtaraMission::noCustomerAngery;
  StartLevel({.level = 4});
  Play();
  level->CustomerAngery();
  // Gives the panel time to open and the game to pause; the time scale check below then shows that
  // skipping lets time run again.
  Advance(1);
  ASSERT_TRUE(Press("Canvas/RewardedVideoPanel/Frame/Skip"));
  EXPECT_TRUE(level->isEprisodeEnd);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelEnd, ReplayedWonLevelRefundsSuppliesAndOnlyRaisesStars) {
  // The level's stars and the total are set together, because the total has to agree with the sum
  // over the levels.
  data.restorent[0].eprisode[1].eprisodeStars = 2;
  data.playerData.stats.totalStars = 2;
  StartLevel({.level = 2});
  Play();
  // The burned item costs one star, so this run earns 2, the same as the saved result. The total
  // must stay at 2 and not become 4.
  level->isItemBurn = true;
  ServeEveryone();
  FinishEnd();
  EXPECT_EQ(level->earnedStars, 2);
  GameData saved = Saved();
  // Level 3 is already open, so winning level 2 again opens nothing and gives back 5 supplies: 30
  // + 5.
  EXPECT_EQ(saved.playerData.stats.currentSupplies, 35);
  EXPECT_EQ(saved.restorent[0].unlockLevels, 4);
  EXPECT_EQ(saved.restorent[0].eprisode[1].eprisodeStars, 2);
  EXPECT_EQ(saved.playerData.stats.totalStars, 2);
}

TEST_F(LevelEnd, DoubleCoinsVideoDoublesOnce) {
  StartLevel({.level = 4});
  Play();
  ServeEveryone();
  FinishEnd();
  Advance(3);
  level->OnRewardedVideoComplete();
  EXPECT_FALSE(Shown("Canvas/WinPanel/Frame/DoubleCoins"));
  EXPECT_TRUE(level->isrewardedVideoCompleted);
  // The fixture puts four coins under CoinsParent.
  EXPECT_EQ(level->coin.size(), 4u);
  Advance(1);
  EXPECT_EQ(Text("Canvas/WinPanel/Frame/Earned/Coins"), "40");
  // A second completion must add nothing: the saved coins stay at 20 + 20 = 40.
  level->OnRewardedVideoComplete();
  EXPECT_EQ(Saved().playerData.stats.currentCoins, 40);
  EXPECT_EQ(Saved().playerData.stats.TotalCoins, 40);
}

struct RateCase {
  int level;
  bool prompt;
};

class NextButton : public LevelTest, public ::testing::WithParamInterface<RateCase> {};

// Next leads either to the rate panel or straight to the map, and the saved counter goes up only
// in the first case.
TEST_P(NextButton, ShowsTheRatePromptAfterCertainLevels) {
  // The fixture opens just four levels; all twelve are opened here so that levels 10 and 11 can be
  // played.
  for (auto& e : data.restorent[0].eprisode) e.isUnlocked = true;
  data.restorent[0].unlockLevels = 12;
  StartLevel({.level = GetParam().level});
  Play();
  level->OnLevelCheck(true, false, "");  // the level is over; its result does not matter here
  Advance(6);
  level->OnNextEprisodeBtnPressed();
  EXPECT_TRUE(GameManager::Instance().restartData.ComingBackFrom);
  Advance(1.2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameConstants::rateUsCount), GetParam().prompt ? 1 : 0);
  if (GetParam().prompt) {
    EXPECT_TRUE(Shown("Canvas/RateUsPanel"));
  } else {
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MapScene");
  }
}

// Levels 3 and 10 prompt, while their neighbours 2, 4 and 11 do not.
INSTANTIATE_TEST_SUITE_P(Levels, NextButton,
                         ::testing::Values(RateCase{3, true}, RateCase{10, true}, RateCase{11, false},
                                           RateCase{2, false}, RateCase{4, false}));

TEST_F(LevelEnd, RatingInTheStoreGivesFiveGemsOnce) {
  StartLevel({.level = 10});
  Play();
  level->OnLevelCheck(true, false, "");
  Advance(6);
  level->OnNextEprisodeBtnPressed();
  Advance(1.7);
  ASSERT_TRUE(Press("Canvas/RateUsPanel/Frame/Like"));
  Advance(1.7);
  ASSERT_TRUE(Shown("Canvas/RateUsPanel2"));
  ASSERT_TRUE(Press("Canvas/RateUsPanel2/Frame/Rate"));
  // The reward must be given once, so the saved gems are 5 and not 10 after both presses.
  level->CLickOnRateUsBtn();  // a second press on the way out
  EXPECT_EQ(Saved().playerData.stats.currentJems, 5);
  EXPECT_EQ(Saved().playerData.stats.TotalJems, 5);
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  EXPECT_EQ(engine::Application::openedUrls().back(),
            "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
  Advance(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MapScene");
}

TEST_F(LevelEnd, FeedbackOpensTheMailAndLeaves) {
  StartLevel({.level = 3});
  // Set on the controller before the feedback button is pressed, since the mail link is built at
  // that moment.
  level->feedbackMailRecipient = "care@emberfold.example";
  Play();
  level->OnLevelCheck(true, false, "");
  Advance(6);
  level->OnNextEprisodeBtnPressed();
  Advance(1.7);
  ASSERT_TRUE(Press("Canvas/RateUsPanel/Frame/Feedback"));
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  // The subject is escaped as a whole, separators included, so a character in the product name
  // cannot end the subject or start another field.
  const std::string expected =
      "mailto:care@emberfold.example?subject=" +
      EscapeUrlText("Feedback :" + engine::Application::productName() + "|" + engine::Application::identifier() + "|" +
                    engine::Application::version() + "|" + engine::Application::platform()) +
      "&body=";
  EXPECT_EQ(engine::Application::openedUrls().back(), expected);
  Advance(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MapScene");
}

// In a mail link a plus sign stands for itself, so a space has to become %20. A plus in the text
// is escaped as %2B, and letters, digits and dots stay as they are.
TEST(FeedbackMail, EscapesSpacesAsPercentTwenty) {
  EXPECT_EQ(EscapeUrlText("Feedback :Emberfold|a.b|1.0 x+y"), "Feedback%20%3AEmberfold%7Ca.b%7C1.0%20x%2By");
  EXPECT_EQ(EscapeUrlText(""), "");
}

TEST(NextItemTable, AnnouncesTheNextFoodOfTheShopByItsGlobalLevel) {
  // Neither restaurant has levels here, so the result depends on the shops alone. Cake (level 8)
  // is listed before coffee (level 3) so that taking the first match would give the wrong item.
  std::vector<Resturant> restaurants(2);
  restaurants[0].shop.foodItems = {FoodItems{"egg", 1, 1, false, 1, true, {5}, {}},
                                   FoodItems{"cake", 1, 1, false, 8, false, {5}, {}},
                                   FoodItems{"coffee", 1, 1, false, 3, false, {5}, {}}};
  restaurants[1].shop.foodItems = {FoodItems{"pratzel", 1, 3, true, 1, true, {5}, {}},
                                   FoodItems{"cookies", 1, 1, false, 4, false, {5}, {}}};
  struct Case {
    int restaurant, level;
    const char* text;  // nullptr: nothing
    const char* picture;
  };
  // The announced level counts on through the restaurants, 40 to each: level 4 of restaurant 2 is
  // 40 + 4 = 44. Only a later unlock counts, so at level 8 cake is no longer next and the next
  // restaurant's first food is named. After the last unlock there is a text without a picture, and
  // an unknown restaurant gives no value.
  const Case cases[] = {{1, 1, "Next Item Unlock On Level 3", "coffee"},
                        {1, 3, "Next Item Unlock On Level 8", "cake"},
                        {1, 8, "Next Item Unlock On Level 41", "pratzel"},  // the next restaurant opens
                        {2, 1, "Next Item Unlock On Level 44", "cookies"},
                        {2, 4, "No Item To Unlock", ""},
                        {3, 1, nullptr, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.restaurant) + "/" + std::to_string(c.level));
    const auto next = NextItemOf(restaurants, c.restaurant, c.level);
    ASSERT_EQ(next.has_value(), c.text != nullptr);
    if (!next) continue;
    EXPECT_EQ(next->text, c.text);
    EXPECT_EQ(next->picture, c.picture);
  }
}

}  // namespace
