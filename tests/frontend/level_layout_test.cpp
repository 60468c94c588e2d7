// Every tappable place of every restaurant's level lies on the canvas and clear of the others, no
// appliance's own picture (a range, a counter run) reaches under another appliance's places, and every
// picture the level names (its upgrade pictures too) is one the catalogue draws. The level is built as
// the game shows it, with the pictures' drawn sizes registered as the window does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/sprite_catalogue.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/SoundManager.h"
#include "game/upgrades/CheckUpdate.h"
#include "game/waiter/PointScript.h"
#include "scenes/kitchen_layout.h"
#include "scenes/level_scene.h"
#include "support/test_runtime.h"

namespace {

struct Box {
  std::string name;
  std::string owner;  // the appliance a picture belongs to; its own places may lie on it
  float left, right, bottom, top;
};

Box BoxOf(const engine::Node& node, std::string owner = "") {
  const engine::Vector3 c = node.position();
  const engine::Vector3 s = node.lossyScale();
  const float hw = std::abs(node.size.x * s.x) / 2, hh = std::abs(node.size.y * s.y) / 2;
  return {node.name(), std::move(owner), c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

bool Overlap(const Box& a, const Box& b) {
  constexpr float kTouch = 0.5f;  // boxes that only touch are apart
  return a.left + kTouch < b.right && b.left + kTouch < a.right && a.bottom + kTouch < b.top &&
         b.bottom + kTouch < a.top;
}

// The places of a kitchen (hidden ones too: an upgrade opens them) and the appliances' own pictures.
void Collect(engine::Node* node, const std::string& appliance, std::vector<Box>& places, std::vector<Box>& pictures) {
  if (node->GetComponent<PointScript>()) places.push_back(BoxOf(*node, appliance));
  if (node->name() == "Picture") pictures.push_back(BoxOf(*node, appliance));
  for (int i = 0; i < node->childCount(); ++i)
    Collect(node->GetChild(i), node->parent() && !node->parent()->parent() ? node->name() : appliance, places,
            pictures);
}

void CollectPictures(engine::Node* node, std::vector<std::string>& out) {
  if (auto* image = node->GetComponent<engine::Image>(); image && !image->sprite.empty()) out.push_back(image->sprite);
  for (int i = 0; i < node->childCount(); ++i) CollectPictures(node->GetChild(i), out);
}

class LevelLayoutTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { GameManager::ResetSession(); }
  testing_support::TestRuntime t;
};

TEST_P(LevelLayoutTest, PlacesLieOnTheCanvasAndApart) {
  const int restaurant = GetParam();
  frontend::SpriteCatalogue::RegisterNativeSizes();
  GameManager::ResetSession();
  engine::SceneManager::RegisterScene(1, "Boot", [](engine::Scene& scene) {
    scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
    scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
  });
  LevelSceneResult result;
  engine::SceneManager::RegisterScene(2, LevelSceneName(restaurant), [&](engine::Scene& scene) {
    GameManager::Instance().CurrentRestorent = restaurant;
    result = BuildLevelScene(scene, restaurant);
  });
  engine::SceneManager::LoadScene(1);
  t.frame();
  engine::SceneManager::LoadScene(2);
  t.frame();
  ASSERT_TRUE(result.scene) << result.error;

  std::vector<std::string> names;
  for (int i = 0; i < engine::SceneManager::GetActiveScene()->rootCount(); ++i)
    CollectPictures(engine::SceneManager::GetActiveScene()->GetRoot(i), names);
  for (const CheckUpdate* upgrade : result.scene->kitchen.upgrades)
    for (const auto& pictures : upgrade->imagesToUpdate)
      names.insert(names.end(), pictures.updateSprites.begin(), pictures.updateSprites.end());
  for (const std::string& name : names)
    EXPECT_NE(frontend::DescribePicture(name).kind, frontend::PictureKind::Placeholder) << name;

  std::vector<Box> places, pictures;
  Collect(result.scene->kitchen.root, "", places, pictures);
  ASSERT_GT(places.size(), 10u);
  for (const Box& p : places) {
    EXPECT_TRUE(p.left >= -960 && p.right <= 960 && p.bottom >= -540 && p.top <= 540)
        << p.name << " reaches outside the canvas";
    for (const Box& q : places) {
      if (&p < &q) {
        EXPECT_FALSE(Overlap(p, q)) << p.name << " overlaps " << q.name;
      }
    }
    for (const Box& picture : pictures) {
      if (picture.owner != p.owner) {
        EXPECT_FALSE(Overlap(p, picture)) << picture.owner << "'s picture covers " << p.name;
      }
    }
  }
}

// Every restaurant that has a kitchen layout.
std::vector<int> RestaurantsWithKitchens() {
  testing_support::TestRuntime t;
  std::vector<int> out;
  for (int r = 1; LoadKitchenLayout(r).layout; ++r) out.push_back(r);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelLayoutTest, ::testing::ValuesIn(RestaurantsWithKitchens()));

}  // namespace
