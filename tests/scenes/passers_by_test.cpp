// The passers-by of a level scene: their route, their spots and the exit they share.
#include "scenes/passers_by.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game/customers/RandomCustmerScript.h"
#include "game/customers/RandomCustmersHandler.h"
#include "support/test_runtime.h"

namespace {

// Fixture around one level scene that holds nothing but the passers-by. The scene's builder runs
// inside the constructor and stores the handler through the captured this, so each test starts
// with a filled handler and its first figure already under way.
class PassersByTest : public ::testing::Test {
 protected:
  PassersByTest() {
    engine::SceneManager::RegisterScene(3, "Level", [this](engine::Scene& scene) { handler = AddPassersBy(scene); });
    engine::SceneManager::LoadScene(3);
    t.frame();
    t.frame();  // the handler's first run
  }
  int Shown() const {
    return static_cast<int>(std::count_if(handler->r_Customers.begin(), handler->r_Customers.end(),
                                          [](RandomCustmerScript* f) { return f->node()->activeSelf(); }));
  }

  testing_support::TestRuntime t;
  RandomCustmersHandler* handler = nullptr;
};

TEST_F(PassersByTest, OneWalksInAtOnceAndEveryLegTakesEightSeconds) {
  ASSERT_EQ(handler->r_Customers.size(), 15u);
  ASSERT_EQ(Shown(), 1);
  RandomCustmerScript* figure = *std::find_if(handler->r_Customers.begin(), handler->r_Customers.end(),
                                              [](RandomCustmerScript* f) { return f->node()->activeSelf(); });
  EXPECT_EQ(figure->sG->AnimationName(), "walk_01_01_01_01");
  t.advance(7.9);
  EXPECT_TRUE(figure->isMoveToInOutPoint) << "the first leg is not over before 8 s";
  t.advance(0.2);
  EXPECT_TRUE(figure->isMoveToRandomPoint) << "at the entry after 8 s, on to a spot";
  // Reaching the entry is what takes a spot: 18 were free during the first leg, so 17 are left
  // now.
  EXPECT_EQ(handler->randomPointsAvalable.size(), 17u);
  t.advance(8.1);
  EXPECT_FALSE(figure->isMove);
  EXPECT_EQ(figure->sG->AnimationName().substr(0, 4), "idel");
}

TEST_F(PassersByTest, OnlyOneMayLeaveEveryThreeSecondsAndASpotGivenBackIsOfferedAgain) {
  EXPECT_TRUE(handler->RequestForOutPoint());
  EXPECT_FALSE(handler->RequestForOutPoint()) << "a second figure in the same second waits";
  t.advance(3.1);
  EXPECT_TRUE(handler->RequestForOutPoint());

  std::vector<engine::Node*> taken;
  while (engine::Node* spot = handler->RequestForRandomPoint()) taken.push_back(spot);
  // Only about 3 s have passed and the first leg lasts 8 s, so no figure has taken a spot yet and
  // the loop drains all 18.
  EXPECT_EQ(taken.size(), 18u);
  // With a single free spot the random choice has one possible result, so the next request must
  // return this very node, and the one after it null.
  handler->LeaveRandomPoint(taken[4]);
  EXPECT_EQ(handler->RequestForRandomPoint(), taken[4]);
  EXPECT_EQ(handler->RequestForRandomPoint(), nullptr);
}

// Over a few minutes figures come and go; every one that left its spot gave it back.
TEST_F(PassersByTest, FiguresComeAndGoAndTheirSpotsComeBack) {
  int most = 0;
  for (int s = 0; s < 240; ++s) {
    t.advance(1);
    most = std::max(most, Shown());
    int holding = 0;
    // A figure still walking in has isMoveToInOutPoint set and holds no spot yet, so it counts as
    // 0 and all 18 must be free.
    for (RandomCustmerScript* f : handler->r_Customers)  // on the way to a spot or at it; not leaving
      holding += f->node()->activeSelf() && f->isIn && !f->isMoveToInOutPoint;
    ASSERT_EQ(handler->randomPointsAvalable.size() + static_cast<size_t>(holding), 18u) << s;
  }
  // The peak is sampled once a second over the 240 s, while the upper bound looks only at the last
  // second.
  EXPECT_GE(most, 3);
  EXPECT_LT(Shown(), 15);
}

}  // namespace
