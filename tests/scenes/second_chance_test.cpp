// The time-up second chance through the real game: level 7 (no tutorial, no booster to announce) runs out of time, the
// player presses WATCH, watches a video longer than the offer's own 10-second countdown (the game is paused beneath it,
// as on a phone), and when the video closes the level goes on with half its time.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/node.h"
#include "engine/scene.h"
#include "game/level/EprisodeManager.h"
#include "new_process.h"
#include "scenes/bot/autoplay.h"
#include "scenes/build_list.h"
#include "scenes/map_scene.h"
#include "support/test_runtime.h"

namespace {

bool Shown(testing_support::TestRuntime& t, const char* path) {
  engine::Node* node = t.runtime().activeScene()->Find(path);
  return node && node->activeInHierarchy();
}

template <class Pred>
bool AdvanceUntil(testing_support::TestRuntime& t, Pred done, double seconds) {
  for (double s = 0; s < seconds; s += 0.1) {
    if (done()) return true;
    t.advance(0.1);
  }
  return done();
}

TEST(SecondChance, WatchingTheTimeUpVideoGivesTheLevelHalfItsTimeAgain) {
  testing_support::TempDir folder;
  NewProcess();
  // Every video fills, and each runs 15 s: longer than the offer's countdown.
  std::ofstream(folder.path() / "services.json")
      << R"({"admob": {"fill_rate": 1, "close_early_rate": 0, "show_failure_rate": 0, "rewarded_seconds": 15},
             "max": {"fill_rate": 1, "close_early_rate": 0, "show_failure_rate": 0, "rewarded_seconds": 15}})";
  testing_support::TestRuntime t(folder.path(), 7);
  RegisterBuildList();
  ASSERT_TRUE(PlayWithBot(t.runtime(), {1, 1, 6}).stopReason.empty());

  ASSERT_TRUE(t.tap("Canvas/Map/Levels/Restaurant1/7"));
  t.advance(1);
  ASSERT_TRUE(t.tap("Canvas/LevelInfoPanel/Frame/PlayButton"));
  ASSERT_TRUE(AdvanceUntil(
      t, [&] { return Shown(t, "Canvas/InstructionPanel/Frame/Play"); }, 10));
  t.advance(1);
  ASSERT_TRUE(t.tap("Canvas/InstructionPanel/Frame/Play"));
  EprisodeManager* level = EprisodeManager::Instance();
  ASSERT_NE(level, nullptr);

  // Nobody is served: the time runs out and the offer opens.
  ASSERT_TRUE(AdvanceUntil(
      t, [&] { return Shown(t, "Canvas/RewardedVideoPanel/Frame/Watch"); }, 200));
  ASSERT_EQ(level->rewardedVideoType, RewardedVideoType::OnTimeUp);
  t.advance(1);
  ASSERT_TRUE(t.tap("Canvas/RewardedVideoPanel/Frame/Watch"));
  // The whole video, and its close.
  ASSERT_TRUE(AdvanceUntil(
      t, [&] { return !Shown(t, "Canvas/RewardedVideoPanel"); }, 25));
  EXPECT_FALSE(level->isEprisodeEnd) << "the level did not end under the video";
  EXPECT_FALSE(Shown(t, "Canvas/FailPanel"));
  EXPECT_GE(level->remainingTime, level->eprisodeTime / 2 - 1);
  EXPECT_LE(level->remainingTime, level->eprisodeTime / 2);
  const int before = level->remainingTime;
  t.advance(10);
  EXPECT_LT(level->remainingTime, before) << "the countdown goes on";
  EXPECT_FALSE(level->isEprisodeEnd);
  NewProcess();
}

}  // namespace
