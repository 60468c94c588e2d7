// The review prompts of the running game: the layer's decision by level, review switch and earlier
// rating; the game's own star dialog on the layer's kept node, tapped as a player would; the store's
// in-app review through its stand-in, offered once per process; and a won level at the configured
// number leaving through the prompt.
#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/ads/Quillora.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/data/GameManager.h"
#include "game/engagement/GooglePlayReviewManager.h"
#include "game/level/EprisodeManager.h"
#include "scenes/build_list.h"
#include "scenes/map_scene.h"
#include "services/sandboxes.h"
#include "support/test_runtime.h"

namespace {

constexpr const char* kDialog = "Quillora/RateUsDialog";

class ReviewPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetSession();
    // Both values are stored before scene 0 loads, so the start-up already finds them; the check
    // for MapScene below stops a test whose launch ended elsewhere.
    engine::PlayerPrefs::SetInt("FirstSession", 1);  // consent answered
    engine::PlayerPrefs::SetInt("GameStart", 1);     // the first level played
    RegisterBuildList();
    engine::SceneManager::LoadScene(0);
    rt.advance(20.0);  // the layer's start-up, the loading scene, the map
    ASSERT_EQ(rt.runtime().activeScene()->name(), "MapScene");
    layer = Quillora::Instance();
    review = layer->node()->GetComponent<GooglePlayReviewManager>();
    ASSERT_TRUE(review);
    layer->setUserReviewLevelNo(3);
  }
  services::Sandboxes& services() { return ServiceSandboxHost::Instance()->sandboxes(); }
  // Counts everything recorded so far in the test, not just since the last step, so expectations
  // on it are running totals.
  int Events(const char* name) { return static_cast<int>(services().hub.analytics().events("firebase", name).size()); }
  bool DialogShown() { return rt.runtime().persistentScene()->Find(kDialog)->activeInHierarchy(); }
  // The dialog hangs in the persistent scene, not the active one, so its path holds on the map and
  // in a level alike. An unknown part comes back as a failed lookup, which Text and Shown do not
  // check for.
  engine::Node* Part(const std::string& part) {
    return rt.runtime().persistentScene()->Find(std::string(kDialog) + "/Frame/" + part);
  }
  std::string Text(const std::string& part) { return Part(part)->GetComponent<engine::Label>()->text; }
  bool Shown(const std::string& part) { return Part(part)->activeInHierarchy(); }
  // A failed ASSERT here leaves only this helper; the calling test records the failure and carries
  // on.
  void Tap(const std::string& part) {
    ASSERT_TRUE(rt.tap(std::string(kDialog) + "/Frame/" + part)) << part;
    rt.frame();
  }

  testing_support::TestRuntime rt;
  Quillora* layer = nullptr;
  GooglePlayReviewManager* review = nullptr;
};

TEST_F(ReviewPromptTest, TheLayerOffersAPromptOnlyAtItsLevelWithReviewsOnAndBeforeAnyRating) {
  // The first three rows each break one condition: the switch is off, level 4 is asked for while 3
  // is configured, or a rating is stored. The last two meet all of them and differ only in which
  // prompt opens.
  const struct {
    const char* what;
    bool reviewOn, storePrompt;
    int level, reviewed;
    bool opened, dialog;
  } cases[] = {
      {"reviews off", false, false, 3, 0, false, false},
      {"another level", true, false, 4, 0, false, false},
      {"already rated", true, false, 3, 1, false, false},
      {"the game's own dialog", true, false, 3, 0, true, true},
      {"straight to the store's prompt", true, true, 3, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    review->EnableInAppReview = c.reviewOn;
    layer->setbyPassCutomRateUsDialog(c.storePrompt);
    // Written for every row, because the stored rating of the third row would otherwise block the
    // two after it.
    layer->setUserReviewValue(c.reviewed);
    const int shownBefore = services().review.reviewsShown();
    EXPECT_EQ(layer->ShowRateUsDialog(c.level), c.opened);
    rt.advance(2.0);
    EXPECT_EQ(DialogShown(), c.dialog);
    EXPECT_EQ(services().review.reviewsShown() - shownBefore, c.storePrompt && c.opened ? 1 : 0);
    // Leaves the dialog closed for the next row, whose DialogShown check would otherwise see this
    // one.
    if (DialogShown()) Tap("CloseButton");
  }
  // A total over all five rows: only the last one reaches the store's prompt.
  EXPECT_EQ(Events("inAppReviewDialogShown"), 1);
}

TEST_F(ReviewPromptTest, ThreeStarsAreRecordedAsABadRatingAndTheDialogIsNotOfferedAgain) {
  review->EnableInAppReview = true;
  ASSERT_TRUE(layer->ShowRateUsDialog(3));
  rt.frame();
  EXPECT_EQ(Text("NotNow/Caption"), "Not Now");
  Tap("Star3");
  // One button serves both ways out: its caption turns from "Not Now" to "Submit" once a star is
  // chosen.
  EXPECT_EQ(Text("NotNow/Caption"), "Submit");
  EXPECT_TRUE(Shown("Star3/Filled"));
  EXPECT_FALSE(Shown("Star4/Filled"));
  Tap("NotNow");
  rt.advance(2.0);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Events("UserRatedInGame"), 1);
  EXPECT_EQ(Events("BadRatingGiven"), 1);
  EXPECT_EQ(Events("GoodRatingGiven"), 0);
  EXPECT_EQ(services().review.reviewsShown(), 0);
  // Same level and same switch as the first call, so the recorded rating is what refuses it.
  EXPECT_FALSE(layer->ShowRateUsDialog(3));
}

TEST_F(ReviewPromptTest, FiveStarsLeadToTheStoresPromptWhichIsOfferedOncePerProcess) {
  review->EnableInAppReview = true;
  ASSERT_TRUE(layer->ShowRateUsDialog(3));
  rt.frame();
  Tap("Star5");
  Tap("NotNow");
  rt.advance(2.0);
  EXPECT_EQ(Events("UserRatedInGame"), 1);
  EXPECT_EQ(Events("GoodRatingGiven"), 1);
  EXPECT_EQ(services().review.reviewsShown(), 1);
  EXPECT_EQ(Events("inAppReviewDialogShown"), 1);

  // Asks the manager directly, since the layer would already refuse because of the rating just
  // given and the once-per-process rule would go untested.
  EXPECT_FALSE(review->ShowRateUsDialog());
  EXPECT_TRUE(
      rt.logged("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed "
                "or Shown once."));
}

TEST_F(ReviewPromptTest, NotNowWithoutAStarRecordsNothingSoTheDialogComesBackAtItsLevel) {
  review->EnableInAppReview = true;
  ASSERT_TRUE(layer->ShowRateUsDialog(3));
  rt.frame();
  Tap("NotNow");
  // The dialog is gone after the single frame that Tap runs; no further time is needed when
  // nothing is submitted.
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Events("UserRatedInGame"), 0);
  // The default of 0 makes this hold whether the key was never written or holds 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("userhasreviewed", 0), 0);
  EXPECT_TRUE(layer->ShowRateUsDialog(3));
  rt.frame();
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(Text("NotNow/Caption"), "Not Now");
}

TEST_F(ReviewPromptTest, LeavingAWonLevelAtTheConfiguredNumberAsksThroughTheLayerInsteadOfTheRatePrompt) {
  review->EnableInAppReview = true;
  // Level 3 is the number the layer was given, so its dialog opens; 10 is not, so the layer stays
  // quiet and the map's own panel shows instead.
  const struct {
    int level;
    bool dialog, ratePrompt;
  } cases[] = {{3, true, false}, {10, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Restaurant and level are chosen before the load, so the level scene starts with them in
    // place.
    GameManager::Instance().CurrentRestorent = 1;
    GameManager::Instance().CurrentLevel = c.level;
    engine::SceneManager::LoadScene(kMapSceneIndex + 1);
    rt.advance(1.0);
    ASSERT_TRUE(EprisodeManager::Instance());
    // Calls the button's handler directly, so the level need not be played to a win first.
    EprisodeManager::Instance()->OnNextEprisodeBtnPressed();
    rt.advance(1.5);
    EXPECT_EQ(DialogShown(), c.dialog);
    engine::Node* prompt = rt.runtime().activeScene()->Find("Canvas/RateUsPanel");
    // A panel that is not found counts as not shown, so the row for level 3 passes either way.
    EXPECT_EQ(prompt && prompt->activeInHierarchy(), c.ratePrompt);
    // The persistent scene outlives the next LoadScene, so an open dialog would carry over into
    // the row for level 10.
    if (c.dialog) Tap("CloseButton");
  }
}

}  // namespace
