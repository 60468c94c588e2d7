/*
 * Sets up a small game and the scenes that map tests run in, with helpers to open the map, look up
 * its nodes and read back what was saved. The constructor registers the map scene, then OpenMap
 * adds the level scenes and loads the map. The map's builder reads `defaults` at load time, so a
 * test changes it before OpenMap and changes an already saved game through EditSaved.
 */
#include "map_fixture.h"

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/map/MapSelectionScript.h"
#include "scenes/map_scene.h"

GameData MakeMapGameData(int restaurants) {
  GameData data;
  for (int r = 0; r < restaurants; ++r) {
    Resturant restaurant;
    restaurant.name = "Restaurant " + std::to_string(r + 1);
    restaurant.isUnlocked = r == 0;
    restaurant.unlockLevels = r == 0 ? 1 : 0;
    restaurant.unlockOnStars = 10 * r;
    for (int i = 0; i < 40; ++i) {
      Eprisode level;
      // The last level, i = 39, asks for 139 coins in 99 seconds from 39 % 5 + 1 = 5 customers.
      level.targetCoins = 100 + i;
      level.eprisodeTime = static_cast<float>(60 + i);
      level.custmer.resize(static_cast<size_t>(i % 5 + 1), Custmer{0, {Order::coffee}});
      level.isUnlocked = r == 0 && i == 0;
      restaurant.eprisode.push_back(level);
    }
    data.restorent.push_back(restaurant);
  }
  data.playerData.stats.currentSupplies = 100;
  data.playerData.stats.currentJems = 20;
  data.playerData.stats.currentCoins = 50;
  return data;
}

MapSceneTest::MapSceneTest() {
  GameManager::ResetSession();
  // With 0 here the map takes the game for a first run and starts level 1 by itself.
  engine::PlayerPrefs::SetInt("GameStart", 1);
  engine::SceneManager::RegisterScene(0, "Splash", [](engine::Scene& scene) { scene.CreateNode("Splash"); });
  engine::SceneManager::RegisterScene(1, "Loading", [](engine::Scene& scene) { scene.CreateNode("Loading"); });
  engine::SceneManager::RegisterScene(kMapSceneIndex, "MapScene", [this](engine::Scene& scene) {
    scene.CreateNode("Store")->AddComponent<GameDataManager>()->data = defaults;
    BuildMapScene(scene);
  });
}

MapSceneTest::~MapSceneTest() {
  GameManager::ResetSession();
}

MapSelectionScript* MapSceneTest::OpenMap(double seconds) {
  // Restaurant r has its level scene at build index r + 2, so loading restaurant 1 records a 3.
  // The builder captures r by value because it runs after the loop has ended.
  for (int r = 1; r <= restaurantsWithLevelScenes; ++r)
    engine::SceneManager::RegisterScene(r + 2, "Restaurant" + std::to_string(r), [this, r](engine::Scene& scene) {
      scene.CreateNode("Level");
      levelScenesLoaded.push_back(r + 2);
    });
  engine::SceneManager::LoadScene(kMapSceneIndex);
  rt.advance(seconds);
  return MapSelectionScript::Instance();
}

void MapSceneTest::ScrollAcrossTheMap() {
  engine::Scrollbar* bar = MapSelectionScript::Instance()->scrollBar;
  constexpr int kSteps = 100;  // a step moves the map less than a screen
  for (int i = 0; i <= kSteps; ++i) bar->SetValue(static_cast<float>(i) / kSteps);
}

// Loading replaces the store's data in memory; the copy returned does not follow later changes.
GameData MapSceneTest::Saved() {
  GameDataManager* store = Store();
  store->LoadJson();
  return store->data;
}

// A missing node fails the test but does not stop it, so callers still get null.
engine::Node* MapSceneTest::Find(const std::string& path) {
  engine::Scene* scene = rt.runtime().activeScene();
  engine::Node* node = scene ? scene->Find(path) : nullptr;
  EXPECT_TRUE(node) << "no node at " << path;
  return node;
}

engine::Button* MapSceneTest::ButtonAt(const std::string& path) {
  engine::Node* node = Find(path);
  return node ? node->GetComponent<engine::Button>() : nullptr;
}

bool MapSceneTest::Active(const std::string& path) {
  engine::Node* node = Find(path);
  return node && node->activeInHierarchy();
}

bool MapSceneTest::Shown(const std::string& path) {
  engine::Scene* scene = rt.runtime().activeScene();
  engine::Node* node = scene ? scene->Find(path) : nullptr;
  return node && node->activeInHierarchy();
}

std::string MapSceneTest::Text(const std::string& path) {
  engine::Node* node = Find(path);
  auto* label = node ? node->GetComponent<engine::Label>() : nullptr;
  return label ? label->text : "<no label>";
}

// The header only forward-declares GameDataManager, so its EditSaved template reaches the store
// through these out-of-line helpers.
GameDataManager* MapSceneTest::Store() {
  return GameDataManager::Instance();
}
void MapSceneTest::Load(GameDataManager* store) {
  store->LoadJson();
}
void MapSceneTest::Save(GameDataManager* store) {
  store->SaveJson();
}
GameData& MapSceneTest::DataOf(GameDataManager* store) {
  return store->data;
}
