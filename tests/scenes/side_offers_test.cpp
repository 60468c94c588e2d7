// The rewarded side offers in the first restaurant's level scene as shipped: their schedule, the
// tutorial gate, declining, and what each granted offer gives.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/level/EprisodeManager.h"
#include "game/level/SoundManager.h"
#include "game/rewards/SideOffersHandler.h"
#include "scenes/level_scene.h"
#include "support/test_runtime.h"

namespace {

// Runs the first restaurant's level 4 and watches the handler that shows rewarded offers at the
// side of the screen. SetUp loads a boot scene for the managers, then the level, and keeps the
// handler in offers. Tests either let time pass to follow the schedule, or show and click an offer
// themselves and call the video's completion directly. An offer's state is read from isActive
// while it is on screen and from isNotIntrested once it has expired, been declined or been
// granted.
class SideOffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetSession();
    // The managers made here are used by the level scene later, so the boot scene has to run a
    // frame before scene 3 is loaded.
    engine::SceneManager::RegisterScene(1, "Boot", [](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
      scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
    });
    engine::SceneManager::RegisterScene(3, LevelSceneName(1), [](engine::Scene& scene) { BuildLevelScene(scene, 1); });
    engine::SceneManager::LoadScene(1);
    t.frame();
    GameManager::Instance().CurrentLevel = 4;  // a level without a tutorial script
    engine::SceneManager::LoadScene(3);
    t.frame();
    t.frame();
    engine::Node* holder = engine::SceneManager::GetActiveScene()->Find("Canvas/SideOffers");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use offers
    // without checking it.
    ASSERT_TRUE(holder);
    offers = holder->GetComponent<SideOffersHandler>();
    ASSERT_TRUE(offers);
  }
  // The time scale is global. A test that stops while the game is paused would otherwise leave it
  // at 0 for the next one.
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    GameManager::ResetSession();
  }

  int ActiveOffers() const {
    int active = 0;
    for (const GamePlaySideOffer* offer : offers->sideOffers) active += offer->isActive;
    return active;
  }
  // Gives the first offer of the type, or null if the handler holds none.
  GamePlaySideOffer* Offer(OfferType type) const {
    for (GamePlaySideOffer* offer : offers->sideOffers)
      if (offer->offerType == type) return offer;
    return nullptr;
  }
  // False both for a missing node and for one hidden by itself or by a parent.
  bool Shown(const std::string& path) {
    engine::Node* node = engine::SceneManager::GetActiveScene()->Find(path);
    return node && node->activeInHierarchy();
  }
  // Loads the file again before copying, so the figures are the saved ones and not merely those in
  // memory.
  Stats SavedStats() {
    GameDataManager::Instance()->LoadJson();
    return GameDataManager::Instance()->data.playerData.stats;
  }

  testing_support::TestRuntime t;
  SideOffersHandler* offers = nullptr;
};

TEST_F(SideOffersTest, TheFirstOfferComesAfterTenSecondsAndEachOfferShowsOnceForFortyToSixtyNineSeconds) {
  // 9.9 s and then 0.2 s place the two checks just before and just after the tenth second.
  t.advance(9.9);
  EXPECT_EQ(ActiveOffers(), 0);
  t.advance(0.2);
  ASSERT_EQ(ActiveOffers(), 1);
  const GamePlaySideOffer* first = nullptr;
  for (const GamePlaySideOffer* offer : offers->sideOffers)
    if (offer->isActive) first = offer;
  EXPECT_GE(first->offerTime, 40);
  EXPECT_LE(first->offerTime, 69);
  // One second more than the longest display time of 69 s, so the offer has expired whatever
  // length was drawn.
  t.advance(70);
  EXPECT_FALSE(first->isActive);
  EXPECT_TRUE(first->isNotIntrested);

  // Every call shows one of the offers not yet shown; with all six used up a call shows nothing.
  for (int call = 0; call < 6; ++call) offers->ShowOffer();
  // Collects distinct offers, whether still showing or already used up. Reaching six proves that
  // the calls did not repeat one while another was still waiting.
  std::set<const GamePlaySideOffer*> seen;
  for (const GamePlaySideOffer* offer : offers->sideOffers)
    if (offer->isActive || offer->isNotIntrested) seen.insert(offer);
  EXPECT_EQ(seen.size(), 6u);
  const int before = ActiveOffers();
  offers->ShowOffer();
  EXPECT_EQ(ActiveOffers(), before);
}

TEST_F(SideOffersTest, TheTutorialLevelShowsNoOffer) {
  // Set when the level is already running, so the schedule has to look at the flag at the moment
  // an offer falls due. The 60 s are six times the wait for the first offer.
  GameManager::Instance().isInTutorial = true;
  t.advance(60);
  EXPECT_EQ(ActiveOffers(), 0);
}

TEST_F(SideOffersTest, DecliningTakesTheOfferAwayAndBringsTheNextTenSecondsLater) {
  t.advance(10.1);
  GamePlaySideOffer* shown = nullptr;
  for (GamePlaySideOffer* offer : offers->sideOffers)
    if (offer->isActive) shown = offer;
  ASSERT_TRUE(shown);
  offers->ClickOnOffer(shown);
  t.advance(0.7);
  ASSERT_TRUE(Shown("Canvas/SideOfferDialog/Frame/Watch"));
  ASSERT_TRUE(engine::SceneManager::GetActiveScene()
                  ->Find("Canvas/SideOfferDialog/Frame/Close")
                  ->GetComponent<engine::Button>()
                  ->Press());
  EXPECT_TRUE(shown->isNotIntrested);
  t.advance(10.1);
  EXPECT_EQ(ActiveOffers(), 1) << "the next offer comes before the regular 40 s";
}

TEST_F(SideOffersTest, AWatchedOfferGrantsItsRewardAndPausesUntilTheConfirmationCloses) {
  const Stats before = SavedStats();
  // Taken after SavedStats has loaded the file, so these booster counts belong to the same saved
  // state as the figures above.
  const Bosters countsBefore = GameDataManager::Instance()->data.playerData.bosters;
  struct Case {
    OfferType type;
    std::string confirmation;
  };
  const Case cases[] = {{OfferType::freeCoins, "YOU ARE\nSUCCESSFULLY EARN\n200 COINS"},
                        {OfferType::freeGems, "YOU ARE\nSUCCESSFULLY EARN\n2 GEMS"},
                        {OfferType::noBurn, "YOU ARE\nSUCCESSFULLY ACTIVATED\nNO BURN BOOSTER"},
                        {OfferType::fastCook, "YOU ARE\nSUCCESSFULLY ACTIVATED\nINSTANT COOK BOOSTER"}};
  for (const Case& c : cases) {
    GamePlaySideOffer* offer = Offer(c.type);
    // Shows the chosen offer without waiting for the schedule, which would pick one itself; 50
    // lies within the usual 40 to 69 s.
    offer->ShowOffer(50);
    offers->ClickOnOffer(offer);
    // Calls the completion directly, so the reward is tested without a video being played.
    offers->OnRewardedVideoComplete();
    EXPECT_EQ(engine::Time::timeScale(), 0) << c.confirmation;
    EXPECT_EQ(offers->videoCompleteText->text, c.confirmation);
    EXPECT_TRUE(Shown("Canvas/SideOfferDoneDialog/Frame/Ok"));
    EXPECT_TRUE(offer->isNotIntrested);
    // Closing the confirmation sets the time scale back to 1, so the next case again has to stop
    // the game by itself.
    offers->CloseVideoCompleteDailouge();
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
  const Stats after = SavedStats();
  // Only the free coins offer pays coins in this loop, so both the balance and the running total
  // rise by exactly 200.
  EXPECT_EQ(after.currentCoins, before.currentCoins + 200);
  EXPECT_EQ(after.TotalCoins, before.TotalCoins + 200);
  EXPECT_EQ(after.currentJems, before.currentJems + 2);
  EXPECT_EQ(after.TotalJems, before.TotalJems + 2);
  EXPECT_TRUE(GameManager::Instance().isNoBurnBoostActive);
  EXPECT_TRUE(GameManager::Instance().isInstantCookBoostActive);
  EXPECT_TRUE(Shown("Canvas/Hud/noBurn"));
  EXPECT_TRUE(Shown("Canvas/Hud/instantCook"));
  EXPECT_EQ(GameDataManager::Instance()->data.playerData.bosters, countsBefore) << "an offer costs no booster";
  for (auto* station :
       engine::SceneManager::GetActiveScene()->Find("Kitchen")->GetComponentsInChildren<ItemsProcessingScript>(true))
    if (station->ProcessingTime > 0) {
      // Stations with a processing time of 0 are left out; the others must all have come down to 1
      // under the instant cook boost.
      EXPECT_EQ(station->ProcessingTime, 1) << station->name;
    }
}

TEST_F(SideOffersTest, ServeAllCompletesEveryPlacedOrderAndLeavesCustomersWithoutOne) {
  EprisodeManager* level = EprisodeManager::Instance();
  level->ShowHideInstructions(false);
  t.advance(12);
  // Gathered before the offer is used, because completing the orders would make the same condition
  // miss these customers afterwards.
  std::vector<CustmersScript*> placed;
  for (CustmersScript* customer : level->custmerManager->Custmers)
    if (customer->isOrderPlaced && !customer->isOrderComplete) placed.push_back(customer);
  ASSERT_FALSE(placed.empty()) << "customers have ordered by now";
  GamePlaySideOffer* offer = Offer(OfferType::serveAll);
  offers->ClickOnOffer(offer);
  offers->OnRewardedVideoComplete();
  for (CustmersScript* customer : placed) EXPECT_TRUE(customer->orders.empty());
  // A customer who has not ordered yet must not be marked as complete, or the offer would have
  // served an order that was never placed.
  for (CustmersScript* customer : level->custmerManager->Custmers)
    if (!customer->isOrderPlaced) {
      EXPECT_FALSE(customer->isOrderComplete);
    }
}

}  // namespace
