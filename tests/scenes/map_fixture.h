#pragma once
// A map scene on a small saved game: restaurants of 40 levels each, the map at build index 2, and
// stand-in level scenes that only record that they were loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "scenes/map_scene.h"
#include "support/test_runtime.h"

namespace engine {
class Node;
class Button;
}  // namespace engine
class MapSelectionScript;
class GameDataManager;

// Restaurants of 40 levels: level i (0-based) asks for 100 + i coins in 60 + i seconds from i % 5 + 1
// customers. Restaurant 1 is open at its first level; restaurant r + 1 asks for 10 r stars. The player
// owns 100 supplies, 20 gems and 50 coins.
GameData MakeMapGameData(int restaurants);

class MapSceneTest : public ::testing::Test {
 protected:
  MapSceneTest();
  ~MapSceneTest() override;

  // Loads the map scene and lets its start-up run.
  MapSelectionScript* OpenMap(double seconds = 0.3);
  // Moves the scroll bar from one end of the map to the other, as a player looking at all of it.
  void ScrollAcrossTheMap();
  // Reloads the saved game, lets `change` edit it, and saves it.
  template <class F>
  void EditSaved(F change) {
    GameDataManager* store = Store();
    Load(store);
    change(DataOf(store));
    Save(store);
  }
  GameData Saved();
  engine::Node* Find(const std::string& path);
  engine::Button* ButtonAt(const std::string& path);
  bool Active(const std::string& path);
  // Whether a node is there and shown: a panel made the first time it opens is not there before.
  bool Shown(const std::string& path);
  std::string Text(const std::string& path);

  testing_support::TestRuntime rt;
  GameData defaults = MakeMapGameData(2);
  std::vector<int> levelScenesLoaded;
  // How many restaurants have a level scene (registered at the first OpenMap).
  int restaurantsWithLevelScenes = kMapRestaurants;

 private:
  static GameDataManager* Store();
  static void Load(GameDataManager* store);
  static void Save(GameDataManager* store);
  static GameData& DataOf(GameDataManager* store);
};
