/*
 * Runs the real loading scene against a map scene that only counts its loads. The loader shows a
 * tip, fills its bar over a few seconds and then switches scenes, and a second StartLoading must
 * not load the map again.
 */
#include "scenes/loading_scene.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameManager.h"
#include "game/map/AssetsLoadingScript.h"
#include "scenes/map_scene.h"
#include "support/test_runtime.h"

namespace {

class LoadingSceneTest : public ::testing::Test {
 protected:
  LoadingSceneTest() {
    GameManager::ResetSession();
    engine::SceneManager::RegisterScene(kLoadingSceneIndex, "Loading", BuildLoadingScene);
    engine::SceneManager::RegisterScene(kMapSceneIndex, "MapScene", [this](engine::Scene& scene) {
      ++mapLoads;
      scene.CreateNode("Map");
    });
  }
  // Gives null when the active scene has no Canvas, as is the case once the map has replaced the
  // loading scene.
  AssetsLoadingScript* Loader() {
    engine::Node* canvas = rt.runtime().activeScene()->Find("Canvas");
    return canvas ? canvas->GetComponent<AssetsLoadingScript>() : nullptr;
  }

  testing_support::TestRuntime rt;
  int mapLoads = 0;
};

TEST_F(LoadingSceneTest, ShowsATipThenLoadsTheMapOnceEvenWhenAskedTwice) {
  engine::SceneManager::LoadScene(kLoadingSceneIndex);
  rt.frame();
  rt.frame();
  AssetsLoadingScript* loader = Loader();
  ASSERT_TRUE(loader);
  EXPECT_EQ(loader->ShowText->text, loader->Instructions[0]);
  EXPECT_FLOAT_EQ(loader->FillBar->fillAmount, 0);
  loader->StartLoading();  // the consent step asks once more
  EXPECT_TRUE(rt.logged("Loading: the map is already loading"));
  // Partway through, the bar has begun to fill; the 3 s after that bring the total to 5.3 s, by
  // which time the map is open.
  rt.advance(2.3);
  EXPECT_GT(loader->FillBar->fillAmount, 0);
  rt.advance(3.0);
  EXPECT_EQ(mapLoads, 1);
  EXPECT_EQ(rt.runtime().activeScene()->name(), "MapScene");
}

}  // namespace
