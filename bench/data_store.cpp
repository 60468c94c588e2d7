// The data store's reload, change and save cycle, the way the game runs it on every delivered item, the
// write off the frame, and writing the same bytes to a file. Documents: the shipped default game data, and the same
// content grown to the full 40 levels per restaurant (the size of the finished level design).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "game/data/GameDataManager.h"

namespace {

constexpr int kFullLevels = 40;

// A runtime on a fresh data folder with one store started in its first scene.
class StoreSession {
 public:
  explicit StoreSession(bool fullSize) {
    char pattern[] = "/tmp/emberfold-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    engine::RuntimeOptions options;
    options.dataDir = dir_;
    options.writeDebugLog = false;
    runtime_ = std::make_unique<engine::Runtime>(options);
    engine::SceneManager::RegisterScene(1, "Loading", [fullSize](engine::Scene& scene) {
      auto* store = scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
      if (fullSize) store->data = FullSize();
    });
    engine::SceneManager::LoadScene(1);
    runtime_->Tick(1.0 / 60);
    store_ = GameDataManager::Instance();
  }
  ~StoreSession() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  GameDataManager& store() { return *store_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  // The shipped restaurants, each with its levels repeated up to 40.
  static GameData FullSize() {
    GameData data;
    engine::json::Parse(engine::Resources::LoadText("GameData").value_or("{}"), data);
    for (Resturant& restaurant : data.restorent) {
      const auto design = restaurant.eprisode;
      for (size_t i = design.size(); i < kFullLevels; ++i) restaurant.eprisode.push_back(design[i % design.size()]);
    }
    return data;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Runtime> runtime_;
  GameDataManager* store_ = nullptr;
};

void DocumentCounters(benchmark::State& state, const GameDataManager& store) {
  const double bytes = static_cast<double>(engine::json::Dump(store.data).size());
  state.counters["doc_bytes"] = bytes;
  state.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * bytes));
}

const char* Label(int64_t fullSize) {
  return fullSize ? "full 5x40 levels" : "shipped";
}

// What a kitchen or customer event costs on the frame: reload, change one counter, save. The save is an
// intent; the file is written later, off the frame.
void BM_ReloadChangeSave(benchmark::State& state) {
  StoreSession session(state.range(0) != 0);
  GameDataManager& store = session.store();
  for (auto _ : state) store.Change([](GameData& d) { d.playerData.stats.orderDlivers += 1; });
  store.FinishSaving();
  DocumentCounters(state, store);
  state.SetLabel(Label(state.range(0)));
}

// A change while the writer still holds the previous document: the save goes into the second tree.
void BM_ChangeDuringAWrite(benchmark::State& state) {
  StoreSession session(state.range(0) != 0);
  GameDataManager& store = session.store();
  for (auto _ : state) {
    state.PauseTiming();
    store.FinishSaving();
    store.Change([](GameData& d) { d.playerData.stats.orderDlivers += 1; });
    store.Flush();  // the writer now holds the document
    state.ResumeTiming();
    store.Change([](GameData& d) { d.playerData.stats.orderDlivers += 1; });
  }
  store.FinishSaving();
  DocumentCounters(state, store);
  state.SetLabel(Label(state.range(0)));
}

// The whole way to the disk: change, hand over, and wait until the worker has written (with fsync).
void BM_ChangeAndWaitForTheFile(benchmark::State& state) {
  StoreSession session(state.range(0) != 0);
  GameDataManager& store = session.store();
  for (auto _ : state) {
    store.Change([](GameData& d) { d.playerData.stats.orderDlivers += 1; });
    store.FinishSaving();
  }
  DocumentCounters(state, store);
  state.SetLabel(Label(state.range(0)));
}

// The floor: writing the same bytes atomically (temporary file, fsync, rename).
void BM_WriteSameBytes(benchmark::State& state) {
  StoreSession session(state.range(0) != 0);
  const std::string text = engine::json::Dump(session.store().data);
  const auto path = session.dir() / "Copy.json";
  for (auto _ : state) engine::WriteFileAtomically(path, text);
  DocumentCounters(state, session.store());
  state.SetLabel(Label(state.range(0)));
}

// Where the cycle's time goes.
void BM_ReloadUnchanged(benchmark::State& state) {  // look at the file, compare with the document
  StoreSession session(state.range(0) != 0);
  for (auto _ : state) session.store().LoadJson();
  DocumentCounters(state, session.store());
}

void BM_Dump(benchmark::State& state) {  // into a reused buffer, as the store writes
  StoreSession session(state.range(0) != 0);
  std::string buffer;
  for (auto _ : state) {
    buffer.clear();
    engine::json::DumpTo(buffer, session.store().data);
    benchmark::DoNotOptimize(buffer.data());
  }
  DocumentCounters(state, session.store());
}

void BM_ParseChangedFile(benchmark::State& state) {  // what a reload costs when another writer changed it
  StoreSession session(state.range(0) != 0);
  const std::string text = engine::json::Dump(session.store().data);
  for (auto _ : state) {
    GameData parsed;
    benchmark::DoNotOptimize(engine::json::Parse(text, parsed));
  }
  DocumentCounters(state, session.store());
}

void BM_SaveWithoutSync(benchmark::State& state) {  // dump and write without waiting for the disk
  StoreSession session(state.range(0) != 0);
  const auto path = session.dir() / "Copy.json";
  for (auto _ : state) engine::WriteFileAtomically(path, engine::json::Dump(session.store().data), nullptr, false);
  DocumentCounters(state, session.store());
}

BENCHMARK(BM_ReloadChangeSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeDuringAWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeAndWaitForTheFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReloadUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dump)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseChangedFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWithoutSync)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
