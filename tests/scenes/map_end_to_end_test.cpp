// From a fresh data folder to the map, the first level started by itself, won, and back on the map.
#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/map/MapSelectionScript.h"
#include "scenes/build_list.h"
#include "scenes/loading_scene.h"
#include "scenes/map_scene.h"
#include "support/test_runtime.h"

namespace {

std::string HeaderValue(HeaderItems item) {
  auto* map = MapSelectionScript::Instance();
  return map && map->header.Item(item) ? map->header.Item(item)->text : "<no map>";
}

TEST(MapEndToEnd, AFreshGameReachesTheMapPlaysLevelOneAndReturnsWithTheNewTotals) {
  GameManager::ResetSession();
  testing_support::TestRuntime rt;
  RegisterBuildList();
  if (engine::SceneManager::sceneCountInBuildSettings() <= kMapSceneIndex + 1)
    GTEST_SKIP() << "restaurant 1 has no level scene in the build list yet";

  engine::SceneManager::LoadScene(kLoadingSceneIndex);
  rt.advance(5.0);  // the tip, the map load, and the first run's own start of level 1
  ASSERT_EQ(rt.runtime().activeScene()->buildIndex(), kMapSceneIndex + 1) << "level 1 did not start by itself";
  EXPECT_EQ(GameManager::Instance().CurrentRestorent, 1);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  GameDataManager* store = GameDataManager::Instance();
  store->LoadJson();
  const Stats before = store->data.playerData.stats;
  const int target = store->data.restorent[0].eprisode[0].targetCoins;

  EprisodeManager* level = EprisodeManager::Instance();
  ASSERT_TRUE(level);
  rt.advance(1.0);
  level->ShowHideInstructions(false);
  // Play itself is the autoplay bot's test; here every customer counts as served and paid.
  ASSERT_TRUE(level->custmerManager);
  level->custmerManager->remainingCustmers = 0;
  level->EarnCoins(target);
  level->OnLevelCheck(true, false, "");
  rt.advance(15.0);
  level->OnNextEprisodeBtnPressed();
  rt.advance(3.0);

  ASSERT_EQ(rt.runtime().activeScene()->name(), "MapScene");
  store->LoadJson();
  const Stats after = store->data.playerData.stats;
  EXPECT_GT(after.currentCoins, before.currentCoins);
  EXPECT_GT(after.totalStars, before.totalStars);
  EXPECT_EQ(HeaderValue(HeaderItems::Coins), std::to_string(after.currentCoins));
  EXPECT_EQ(HeaderValue(HeaderItems::Stars), std::to_string(after.totalStars));
  EXPECT_EQ(HeaderValue(HeaderItems::Vegitables), std::to_string(after.currentSupplies));
  // The second level is open and carries the player marker.
  EXPECT_EQ(MapSelectionScript::Instance()->newestUnlockedSlot(), 1);
}

}  // namespace
