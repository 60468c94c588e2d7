// The kitchen's costs on the breakfast café of restaurant 1 at level 1 of the shipped game data (no
// level controller, so play counts as started): the waiter's route search for one tapped place, and one frame of a busy
// kitchen (both stoves cooking with their timers, timed sources producing, the waiter walking a queue of taps).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"
#include "scenes/kitchen_builder.h"

namespace {

struct Cafe {
  engine::Runtime runtime;
  KitchenScene kitchen;

  explicit Cafe(const char* dir) : runtime(Options(dir)) {
    GameManager::ResetSession();
    engine::SceneManager::RegisterScene(3, "Level", [this](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();  // the shipped game data
      auto built = AddKitchen(scene, 1);
      if (built.kitchen) kitchen = *built.kitchen;
    });
    engine::SceneManager::LoadScene(3);
    runtime.Tick(1.0 / 60.0);
    runtime.Tick(1.0 / 60.0);
  }

  static engine::RuntimeOptions Options(const char* dir) {
    engine::RuntimeOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / dir;
    options.writeDebugLog = false;
    options.startUtcMs = 0;
    return options;
  }
};

void BM_RouteSearch(benchmark::State& state) {
  Cafe cafe("emberfold-bench-kitchen-route");
  if (!cafe.kitchen.waiter) {
    state.SkipWithError("the café kitchen did not build");
    return;
  }
  // From the back line to a seat on the front line: both ways go around the counter.
  PointScript* seat = cafe.kitchen.Place("seat4");
  for (auto _ : state) {
    cafe.kitchen.waiter->FindRoute(seat);
    benchmark::DoNotOptimize(cafe.kitchen.waiter->MinimumRoute.data());
  }
}
BENCHMARK(BM_RouteSearch);

void BM_KitchenFrame(benchmark::State& state) {
  Cafe cafe("emberfold-bench-kitchen-frame");
  if (!cafe.kitchen.waiter) {
    state.SkipWithError("the café kitchen did not build");
    return;
  }
  const char* route[] = {"egg", "stove1", "egg", "stove2", "seat1", "coffee", "seat4", "shelf1", "counterSpace1"};
  long frames = 0;
  for (auto _ : state) {
    if (cafe.kitchen.waiter->pointsToGo.size() < 2)
      for (const char* id : route) cafe.kitchen.Place(id)->node()->GetComponent<engine::Button>()->Press();
    for (auto* stove : cafe.kitchen.stations)
      if (stove->name == "stove" && !stove->isHasItem) stove->OnItemRecive(0);
    cafe.runtime.Tick(1.0 / 60.0);
    ++frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_KitchenFrame);

}  // namespace

BENCHMARK_MAIN();
