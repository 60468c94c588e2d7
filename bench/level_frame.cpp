// One frame of a busy level, headless: the real level scene of restaurant 1 (level 23 of the shipped
// game data) after the play button, with customers walking in and waiting on their
// orders, both stoves cooking or burning, and the waiter walking a queue of taps around the counter.
// Only runtime.Tick(1/60) is timed; keeping the kitchen busy (queueing taps, loading the stoves) and
// opening the level again when it ends happen between the timed frames. Budget: a few tens of
// microseconds a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/level/EprisodeManager.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"
#include "level_session.h"

namespace {

constexpr int kRestaurant = 1;
constexpr int kLevel = 23;
constexpr int kBusyCustomers = 2;  // seated or walking in, fewer and the frame is not a busy one

struct Busyness {
  int walking = 0, waiting = 0;
  int cooking = 0;
  bool waiterWalking = false;
  int customers() const { return walking + waiting; }
};

class BusyLevel {
 public:
  // Opens the level, presses play and runs until customers are in and have ordered.
  bool Open(std::string& error) {
    const LevelSceneResult& built = game_.OpenLevel(kRestaurant, kLevel);
    if (!built.scene) {
      error = built.error;
      return false;
    }
    level_ = *built.scene;
    if (!game_.Press("Canvas/InstructionPanel/Frame/Play")) {
      error = "the play button did not take the tap";
      return false;
    }
    for (int frame = 0; frame < 60 * 30 && Look().waiting < kBusyCustomers; ++frame) {
      KeepBusy();
      game_.runtime().Tick(bench_support::kFrame);
    }
    if (Look().waiting < kBusyCustomers) {
      error = "no customers ordered within 30 s of play";
      return false;
    }
    return true;
  }

  // What a player keeps going: taps queued on the waiter and both stoves loaded.
  void KeepBusy() {
    WaiterScript* waiter = level_.kitchen.waiter;
    if (waiter->pointsToGo.size() < 2)
      for (const char* id : {"egg", "stove1", "bacon", "stove2", "seat1", "coffee", "seat4", "shelf1", "seat3"})
        if (PointScript* place = level_.kitchen.Place(id))
          if (auto* button = place->node()->GetComponent<engine::Button>()) button->Press();
    for (ItemsProcessingScript* station : level_.kitchen.stations) {
      if (station->name != "stove") continue;
      if (station->isHasItem && station->isItemReadyToNextProcess && station->CurrntItemID.ends_with("Burned"))
        station->OnItemDeliver();  // the burned item goes to the bin
      if (!station->isHasItem) station->OnItemRecive(0);
    }
  }

  Busyness Look() const {
    Busyness b;
    for (const CustmersScript* customer : level_.customers->Custmers) {
      if (!customer->node()->activeInHierarchy() || customer->isOrderComplete) continue;
      if (customer->isMoveStart)
        ++b.walking;
      else if (customer->isOrderPlaced)
        ++b.waiting;
    }
    for (const ItemsProcessingScript* station : level_.kitchen.stations)
      if (station->name == "stove" && station->isHasItem) ++b.cooking;
    b.waiterWalking = level_.kitchen.waiter->isOnTheWay;
    return b;
  }

  bool Over() const { return level_.level->isEprisodeEnd || Look().customers() < kBusyCustomers; }

  engine::Runtime& runtime() { return game_.runtime(); }

 private:
  bench_support::GameRun game_;
  LevelScene level_;
};

void BM_BusyLevelFrame(benchmark::State& state) {
  auto busy = std::make_unique<BusyLevel>();
  std::string error;
  if (!busy->Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  double customers = 0, cooking = 0, walking = 0;
  int reopened = 0;
  for (auto _ : state) {
    if (busy->Over()) {  // the level ended or emptied: a fresh one
      busy.reset();      // one runtime at a time
      busy = std::make_unique<BusyLevel>();
      if (!busy->Open(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      ++reopened;
    }
    busy->KeepBusy();
    const Busyness b = busy->Look();
    customers += b.customers();
    cooking += b.cooking;
    walking += b.waiterWalking;
    const auto start = std::chrono::steady_clock::now();
    busy->runtime().Tick(bench_support::kFrame);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["customers"] = customers / frames;     // in the dining room, on average
  state.counters["stoves_busy"] = cooking / frames;     // of 2
  state.counters["waiter_walking"] = walking / frames;  // share of frames
  state.counters["levels_opened"] = reopened + 1;
  state.counters["budget_us"] = 50;
}
BENCHMARK(BM_BusyLevelFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
