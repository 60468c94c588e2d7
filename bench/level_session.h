#pragma once
// What the level benchmarks share: a headless game run on a scratch data folder, set up the way
// `emberfold --headless` and the autoplay bot set theirs up (build list, picture sizes, clip lengths),
// and a way to open the real level scene of a restaurant at a chosen level with that level open in
// the saved game.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/sound_bank.h"
#include "frontend/sprite_catalogue.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "scenes/build_list.h"
#include "scenes/level_scene.h"

namespace bench_support {

constexpr double kFrame = 1.0 / 60.0;

class HeadlessGame {
 public:
  explicit HeadlessGame(uint64_t seed = 1) {
    char pattern[] = "/tmp/emberfold-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    GameManager::ResetSession();
    engine::RuntimeOptions options;
    options.dataDir = dir_;
    options.seed = seed;
    options.headless = true;
    options.simulatedClock = true;
    runtime_ = std::make_unique<engine::Runtime>(options);
    frontend::SpriteCatalogue::RegisterNativeSizes();
    frontend::SoundBank::RegisterClipLengths();
    RegisterBuildList();
  }
  ~HeadlessGame() {
    runtime_.reset();
    GameManager::ResetSession();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
  engine::Scene& scene() { return *runtime_->activeScene(); }

  // Loads the level scene of `restaurant` at `level` and runs it to its instruction panel. The saved
  // game first has every level up to `level` open, so the level plays as it does for a player who got
  // there (the early arrivals depend on the open levels). Returns the builder's result; the level
  // scene is registered under its build-list index and name, as the build list has it.
  const LevelSceneResult& OpenLevel(int restaurant, int level) {
    const int index = restaurant + 2;
    engine::SceneManager::RegisterScene(index, LevelSceneName(restaurant), [this, restaurant](engine::Scene& scene) {
      built_ = BuildLevelScene(scene, restaurant);
    });
    GameManager& session = GameManager::Instance();
    session.CurrentRestorent = restaurant;
    session.CurrentLevel = level;
    engine::SceneManager::LoadScene(index);
    runtime_->Tick(kFrame);
    if (GameDataManager* store = GameDataManager::Instance()) {
      Resturant& record = store->data.restorent.at(static_cast<size_t>(restaurant - 1));
      record.isUnlocked = true;
      record.unlockLevels = std::max(record.unlockLevels, level);
      for (int i = 0; i < level; ++i) record.eprisode.at(static_cast<size_t>(i)).isUnlocked = true;
      store->SaveJson();
    }
    engine::SceneManager::LoadScene(index);  // again, now on the saved game with the level open
    runtime_->Tick(kFrame);
    runtime_->Tick(kFrame);
    return built_;
  }

  // Presses the button at `path` of the active scene; false when it is not there or refused the tap.
  bool Press(const std::string& path) {
    engine::Node* node = scene().Find(path);
    auto* button = node && node->activeInHierarchy() ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
  }

  const LevelSceneResult& built() const { return built_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Runtime> runtime_;
  LevelSceneResult built_;
};

}  // namespace bench_support
