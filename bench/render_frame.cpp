// Cost of drawing one frame with the software renderer at 1280 x 720: 150 food items alone (dishes,
// cooked, burned and upgraded pieces), and a busy level-like scene with those items on a floor, wall
// and counter, customers with order bubbles, timer bars, and a HUD of labels and panels. Pictures are cached at their
// drawn size after the first frame, so this measures the steady state a player sees.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/offscreen_renderer.h"

namespace {

engine::Node* Add(engine::Scene& scene, engine::Node* parent, const std::string& sprite, float x, float y, float w,
                  float h) {
  engine::Node* node = scene.CreateNode(sprite, parent);
  node->localPosition = {x, y, 0};
  node->size = {w, h};
  node->AddComponent<engine::Image>()->sprite = sprite;
  return node;
}

engine::Node* Text(engine::Scene& scene, engine::Node* parent, const std::string& text, float x, float y, int size) {
  engine::Node* node = scene.CreateNode("Label", parent);
  node->localPosition = {x, y, 0};
  node->size = {360, 70};
  auto* label = node->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = size;
  return node;
}

// 150 food pictures in a grid, as a kitchen full of items.
void AddItems(engine::Scene& scene, engine::Node* canvas) {
  const char* items[] = {"eggL2cooked",
                         "breadL1",
                         "eggcooked+breadL1+cheese",
                         "baconcookedBurned",
                         "coffeeL2",
                         "orangeL1",
                         "pomegranate",
                         "cake",
                         "crossiant",
                         "macroon",
                         "sausagecooked+breadL1",
                         "chickencooked",
                         "turkeycooked+breadL1+cheese",
                         "corncooked",
                         "cheese"};
  int n = 0;
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 25; ++col, ++n)
      Add(scene, canvas, items[n % 15], -900.0f + static_cast<float>(col) * 75.0f,
          -480.0f + static_cast<float>(row) * 70.0f, 64, 64);
}

void BuildItemsOnly(engine::Scene& scene) {
  AddItems(scene, scene.CreateNode("Canvas"));
}

void BuildBusyLevel(engine::Scene& scene) {
  engine::Node* canvas = scene.CreateNode("Canvas");
  Add(scene, canvas, "floor", 0, 0, 1920, 1080);
  Add(scene, canvas, "wall", 0, 400, 1920, 300);
  Add(scene, canvas, "counter", 0, -80, 1800, 140);
  AddItems(scene, canvas);
  for (int i = 0; i < 5; ++i) {
    const float x = -760.0f + static_cast<float>(i) * 380.0f;
    engine::Node* customer = Add(scene, canvas, "customer" + std::to_string(i), x, 260, 180, 220);
    customer->AddComponent<engine::SkeletonAnimation>()->SetAnimation(0, i % 2 ? "idel_02" : "sad_03", true);
    Add(scene, canvas, "bubble", x + 120, 400, 220, 140);
    auto* bar = Add(scene, canvas, "bar_green", x, 130, 160, 24)->GetComponent<engine::Image>();
    bar->filled = true;
    bar->fillAmount = 0.2f * static_cast<float>(i + 1);
  }
  engine::Node* hud = Add(scene, canvas, "panel", 0, 490, 1900, 110);
  Text(scene, hud, "Coins 1250 / 2000", -650, 0, 44);
  Text(scene, hud, "01:23", 0, 0, 52);
  Text(scene, hud, "Customers 7 / 12", 650, 0, 44);
  auto* timer = Add(scene, canvas, "circle_yellow", 880, 380, 120, 120)->GetComponent<engine::Image>();
  timer->filled = true;
  timer->fillMethod = engine::FillMethod::Radial360;
  timer->fillAmount = 0.65f;
  Add(scene, canvas, "button", 800, -470, 260, 90);
  Text(scene, canvas, "Pause", 800, -470, 40);
  Add(scene, canvas, "waiter", -100, -250, 180, 220)
      ->AddComponent<engine::SkeletonAnimation>()
      ->SetAnimation(0, "walk_two_hand_up", true);
}

void RenderFrames(benchmark::State& state, const engine::SceneBuilder& build, double budgetMs) {
  engine::RuntimeOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "emberfold-bench-render";
  options.writeDebugLog = false;
  options.startUtcMs = 0;
  engine::Runtime runtime(options);
  engine::SceneManager::RegisterScene(0, "Bench", build);
  engine::SceneManager::LoadScene(0);
  runtime.Tick(1.0 / 60.0);
  frontend::OffscreenRenderer renderer(1280, 720);
  if (!renderer.ok()) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  double seconds = 0;
  renderer.Render(runtime, seconds);  // paints and caches every picture once
  for (auto _ : state) {
    seconds += 1.0 / 60.0;  // figures move, so their frames differ as in play
    benchmark::DoNotOptimize(renderer.Render(runtime, seconds));
  }
  state.counters["emoji_items"] = 150;
  state.counters["budget_ms"] = budgetMs;
}

void BM_Render150Items(benchmark::State& state) {
  RenderFrames(state, BuildItemsOnly, 16.7);  // a frame at 60 Hz
}
void BM_RenderBusyLevel(benchmark::State& state) {
  RenderFrames(state, BuildBusyLevel, 2.0);  // the share of a frame a busy level may take
}
BENCHMARK(BM_Render150Items)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderBusyLevel)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
