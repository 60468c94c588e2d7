// A restaurant whose kitchen layout cannot be read opens as a screen that says why, with a way back.
#include <gtest/gtest.h>

#include "build_info.h"
#include "engine/files.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scenes/level_scene.h"
#include "support/test_runtime.h"

namespace {

// Each case breaks the layout of restaurant 1 in its own copy of the assets, loads the level and
// follows the reason from the builder's result to the label on the screen.
TEST(BadKitchenLayout, TheLevelShowsWhyTheRestaurantCannotOpenAndTheWayBackToTheMap) {
  struct Case {
    const char* name;
    std::string layout;
    const char* reason;  // part of the message on the screen
  };
  // The first text ends too early to be JSON at all. The second parses well and is refused only
  // for its -1e30 coordinate, so both stages of reading are covered.
  const Case cases[] = {
      {"cut off", R"({"restaurant":1,"corners":[[0,0],)", "not a JSON object"},
      {"coordinate beyond the scene", R"({"restaurant":1,"corners":[[-1e30,0],[0,0],[0,1],[1,1]]})",
       "coordinates must lie within"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir folder;
    const auto assets = folder.path() / "assets";
    // The whole asset folder is copied so that the layout is the only thing wrong and the real
    // assets stay untouched.
    std::filesystem::copy(emberfold::build::kAssetsDir, assets, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(engine::WriteFileAtomically(assets / "kitchens" / "restaurant1.json", c.layout));
    engine::RuntimeOptions options = testing_support::TestOptions(folder.path() / "data");
    // Has to be set before the runtime is made from these options.
    options.assetsDir = assets;
    engine::Runtime runtime(options);

    engine::SceneManager::RegisterScene(3, LevelSceneName(1), [&](engine::Scene& scene) {
      const LevelSceneResult result = BuildLevelScene(scene, 1);
      // A failed build gives no scene in its result, though the engine's scene still gets the
      // message and the way back.
      EXPECT_FALSE(result.scene);
      EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    });
    engine::SceneManager::LoadScene(3);
    runtime.Tick(1.0 / 60.0);
    engine::Scene* scene = runtime.activeScene();
    ASSERT_TRUE(scene);
    engine::Node* message = scene->Find("Canvas/Error");
    ASSERT_TRUE(message);
    EXPECT_NE(message->GetComponent<engine::Label>()->text.find("This restaurant could not be opened"),
              std::string::npos);
    EXPECT_NE(message->GetComponent<engine::Label>()->text.find(c.reason), std::string::npos);
    EXPECT_TRUE(scene->Find("Canvas/Menu"));
  }
}

}  // namespace
