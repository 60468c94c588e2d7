#pragma once
// Shared set-up of the data store tests: a small default game data tree, and starting the store the
// way the game does, in the first scene that holds it.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game/data/GameData.h"
#include "game/data/GameDataManager.h"
#include "support/test_runtime.h"

namespace store_fixture {

// Two restaurants of three levels, two appliances and two food items each, and two achievements.
inline GameData SmallDefaults() {
  GameData data;
  for (int r = 0; r < 2; ++r) {
    Resturant restaurant;
    restaurant.name = "Restaurant " + std::to_string(r + 1);
    restaurant.discription = "New description";
    restaurant.unlockAt = r == 0 ? "Open" : "Collect 6 stars";
    restaurant.unlockOnStars = r * 6;
    restaurant.isUnlocked = r == 0;
    restaurant.unlockLevels = 1;
    for (const char* name : {"Toaster", "Pan"})
      restaurant.shop.appliances.push_back(Appliances{name, 1, 3, 1, {6, 5, 4}, {{0, 0}, {100, 0}, {200, 1}}});
    for (const char* name : {"egg", "bread"})
      restaurant.shop.foodItems.push_back(FoodItems{name, 1, 2, true, 1, false, {5, 8}, {{0, 0}, {50, 0}}});
    for (int l = 0; l < 3; ++l) {
      Eprisode level;
      level.name = "Level " + std::to_string(l + 1);
      level.custmer = {Custmer{2, {Order::egg_bread}}, Custmer{6, {Order::coffee, Order::egg_bread}}};
      level.targetCoins = 100 + 50 * l;
      level.eprisodeTime = 90;
      level.isUnlocked = l == 0;
      restaurant.eprisode.push_back(level);
    }
    data.restorent.push_back(restaurant);
  }
  data.playerData.stats.currentCoins = 250;
  data.playerData.stats.currentSupplies = 50;
  for (const char* id : {"served", "spins"})
    data.playerData.achievements.push_back(Achievement{id, id, 0, 0, 0, {{10, 2}, {50, 5}, {200, 10}}});
  return data;
}

// Loads a scene holding a store with the given default data (the scene builder sets it, as the
// game's scenes do) and returns the live store after the load.
inline GameDataManager* StartStore(testing_support::TestRuntime& runtime, const GameData& defaults,
                                   bool testing = false, int buildIndex = 1) {
  engine::SceneManager::RegisterScene(buildIndex, "Scene" + std::to_string(buildIndex), [=](engine::Scene& scene) {
    auto* store = scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
    store->data = defaults;
    store->Testing = testing;
  });
  engine::SceneManager::LoadScene(buildIndex);
  runtime.frame();
  return GameDataManager::Instance();
}

inline std::filesystem::path SavedGamePath(const testing_support::TestRuntime& runtime) {
  return runtime.dataDir() / "GameData.json";
}

inline std::string ReadText(const std::filesystem::path& path) {
  return engine::ReadFile(path).value_or("");
}

// The saved game's text once the live store's writes have landed.
inline std::string SavedText(const testing_support::TestRuntime& runtime) {
  if (GameDataManager* store = GameDataManager::Instance()) store->FinishSaving();
  return ReadText(SavedGamePath(runtime));
}

inline GameData ReadSavedGame(const testing_support::TestRuntime& runtime) {
  GameData data;
  engine::json::Parse(SavedText(runtime), data);
  return data;
}

// Files of the data folder whose names start with `prefix`.
inline std::vector<std::filesystem::path> FilesStartingWith(const testing_support::TestRuntime& runtime,
                                                            const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(runtime.dataDir()))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
}

}  // namespace store_fixture
