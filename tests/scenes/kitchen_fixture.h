#pragma once
// A level-less kitchen for the kitchen tests: a layout built into a fresh scene of a deterministic
// runtime, optionally with a data store holding a given game data tree.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"
#include "scenes/kitchen_builder.h"
#include "support/test_runtime.h"

namespace kitchen_fixture {

inline std::string FixtureText(const std::string& name) {
  return engine::ReadFile(std::string(EMBERFOLD_TEST_FIXTURES) + "/kitchens/" + name).value_or("");
}

inline KitchenLayout SmallLayout() {
  auto loaded = ParseKitchenLayout(FixtureText("small.json"), "small.json");
  if (!loaded.layout) throw std::runtime_error(loaded.error);
  return *loaded.layout;
}

class Kitchen {
 public:
  // `store` adds a data store holding that tree. Session flags set before construction apply to the
  // components' first run.
  explicit Kitchen(const KitchenLayout& layout, std::optional<GameData> store = std::nullopt) {
    engine::SceneManager::RegisterScene(3, "Level", [this, layout, store](engine::Scene& scene) {
      if (store) scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>()->data = *store;
      k = BuildKitchen(scene, layout);
    });
    engine::SceneManager::LoadScene(3);
    t.frame();
    t.frame();  // first run of every component
  }

  WaiterScript& waiter() { return *k.waiter; }
  PointScript* place(const std::string& id) { return k.Place(id); }
  template <class T>
  T* at(const std::string& id) {
    return place(id)->node()->GetComponent<T>();
  }
  ItemsProcessingScript* station(const std::string& id) { return at<ItemsProcessingScript>(id); }
  MainFoodItem* source(const std::string& id) { return at<MainFoodItem>(id); }
  void tap(const std::string& id) { place(id)->node()->GetComponent<engine::Button>()->Press(); }
  // Taps and runs frames until the waiter has served every queued place.
  void visit(const std::string& id, double limit = 10) {
    tap(id);
    settle(limit);
  }
  void settle(double limit = 10) {
    for (double s = 0; s < limit && (!waiter().pointsToGo.empty() || waiter().isOnTheWay); s += 1.0 / 60) t.frame();
  }
  // Puts an item in a hand without walking.
  void hold(bool right, const std::string& id) {
    (right ? waiter().rightHandItemId : waiter().leftHandItemId) = id;
    (right ? waiter().isRightHandFree : waiter().isLeftHandFree) = id.empty();
  }

  testing_support::TestRuntime t;
  KitchenScene k;
};

// Every test starts from a fresh session.
struct KitchenTest : ::testing::Test {
  void SetUp() override { GameManager::ResetSession(); }
  void TearDown() override { GameManager::ResetSession(); }
};

}  // namespace kitchen_fixture
