// Cost of one frame of the engine's loop: 1,000 active components, each with an Update and a repeating
// call, and 200 running tweens. The budget is well under 100 microseconds a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace {

struct Ticker : engine::Component {
  int updates = 0, calls = 0;
  void Start() override {
    InvokeRepeating(
        "tick", [this] { ++calls; }, 0.0, 1.0 / 60.0);
  }
  void Update() override { ++updates; }
};

void BM_FrameLoop(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "emberfold-bench-frame";
  options.writeDebugLog = false;
  options.startUtcMs = 0;
  engine::Runtime runtime(options);
  engine::SceneManager::RegisterScene(0, "Bench", [](engine::Scene& scene) {
    for (int i = 0; i < 1000; ++i) scene.CreateNode("n" + std::to_string(i))->AddComponent<Ticker>();
  });
  engine::SceneManager::LoadScene(0);
  runtime.Tick(1.0 / 60.0);
  engine::Scene& scene = *runtime.activeScene();
  for (int i = 0; i < 200; ++i)
    engine::Tween::MoveLocal(scene.GetRoot(i), {100, 0, 0}, 1.0).SetLoops(-1, engine::LoopType::Yoyo);
  runtime.Tick(1.0 / 60.0);
  for (auto _ : state) runtime.Tick(1.0 / 60.0);
  state.counters["components"] = 1000;
  state.counters["tweens"] = 200;
  state.counters["budget_us"] = 100;
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
