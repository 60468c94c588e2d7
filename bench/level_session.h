#pragma once
// What the benchmarks share: a game run on a scratch data folder, set up the way `emberfold` and the
// autoplay bot set theirs up (build list, picture sizes, clip lengths), headless unless asked,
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
#include "game/ads/PlaceholderReader.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "scenes/build_list.h"
#include "scenes/level_scene.h"

namespace bench_support {

constexpr double kFrame = 1.0 / 60.0;

class GameRun {
 public:
  explicit GameRun(bool headless = true, uint64_t seed = 1) : headless_(headless), seed_(seed) {
    char pattern[] = "/tmp/emberfold-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    Launch();
  }
  ~GameRun() {
    runtime_.reset();
    ResetSessions();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Quits and starts the game again on the same data folder, as a player's next launch.
  void Relaunch() {
    runtime_.reset();
    Launch();
  }

  engine::Runtime& runtime() { return *runtime_; }
  const std::filesystem::path& dataDir() const { return dir_; }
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
  // The session objects a new process starts without: several runs share this one.
  static void ResetSessions() {
    GameManager::ResetSession();
    FirebaseManager::ResetSession();
    Quillora_AppsFlyer::ResetSession();
    PlaceholderReader::ResetSession();
  }

  // What `emberfold` does before its first frame, on the simulated clock.
  void Launch() {
    ResetSessions();
    engine::RuntimeOptions options;
    options.dataDir = dir_;
    options.seed = seed_;
    options.headless = headless_;
    options.simulatedClock = true;  // a window plays on the system clock; here the waits take no time
    runtime_ = std::make_unique<engine::Runtime>(options);
    frontend::SpriteCatalogue::RegisterNativeSizes();
    frontend::SoundBank::RegisterClipLengths();
    RegisterBuildList();
  }

  bool headless_;
  uint64_t seed_;
  std::filesystem::path dir_;
  std::unique_ptr<engine::Runtime> runtime_;
  LevelSceneResult built_;
};

}  // namespace bench_support
