// The saved game: the records read on their own (the plain reader reading as the full one), then the data store
// starting on the file as the game does at launch (no migration due), and what the game computes from the tree right
// after.
#include <string>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "fuzz_entries.h"
#include "fuzz_session.h"
#include "game/customers/OrderId.h"
#include "game/data/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/Order.h"
#include "game/data/PlainGameDataReader.h"
#include "game/data/ProgressCopy.h"
#include "game/level/AchievementCount.h"

namespace fuzz_entries {

namespace {

// A small default game data tree: one restaurant of three levels, two appliances, two food items and
// two achievements. Small, so the fuzzer reaches saved games of the same shape quickly.
constexpr std::string_view kDefaults = R"({"restorent":[{"shop":{
"appliances":[{"itemName":"Toaster","CurrentLevel":1,"MaxLevel":3,"unlockOnLevel":1,"cookingSpeed":[6,5,4],
 "buyPrice":[{"coins":0,"daimonds":0},{"coins":100,"daimonds":0},{"coins":200,"daimonds":1}]},
 {"itemName":"Pan","CurrentLevel":1,"MaxLevel":2,"unlockOnLevel":2,"cookingSpeed":[8,6],
 "buyPrice":[{"coins":0,"daimonds":0},{"coins":150,"daimonds":0}]}],
"foodItems":[{"itemName":"egg","CurrentLevel":1,"MaxLevel":2,"isUpdateAble":true,"unlockOnLevel":1,"isCookable":true,
 "salePrice":[5,8],"buyPrice":[{"coins":0,"daimonds":0},{"coins":50,"daimonds":0}]},
 {"itemName":"bread","CurrentLevel":1,"MaxLevel":1,"isUpdateAble":false,"unlockOnLevel":1,"isCookable":false,
 "salePrice":[3],"buyPrice":[{"coins":0,"daimonds":0}]}]},
"eprisode":[{"name":"Level 1","custmer":[{"time":2,"orders":[0]},{"time":6,"orders":[1,0]}],"targetCoins":100,
 "eprisodeTime":90,"isUnlocked":true},
 {"name":"Level 2","custmer":[{"time":3,"orders":[1]}],"targetCoins":150,"eprisodeTime":90},
 {"name":"Level 3","custmer":[{"time":3,"orders":[2]}],"targetCoins":200,"eprisodeTime":80,"levelExtraMission":1}],
"isUnlocked":true,"name":"Restaurant 1","unlockAt":"Open","unlockOnStars":0,"unlockLevels":1}],
"playerData":{"stats":{"currentCoins":250,"currentSupplies":50},
"achievements":[{"name":"served","id":"served","stage_targets":[{"target":10,"reward":2},{"target":50,"reward":5}]},
 {"name":"spins","id":"spins","stage_targets":[{"target":10,"reward":2}]}]}})";

// Parsed on the first call and shared from then on, so each use sees the same defaults.
// CheckRecords takes its own copy before it changes anything.
const GameData& Defaults() {
  static const GameData defaults = [] {
    GameData data;
    engine::json::Parse(kDefaults, data);
    return data;
  }();
  return defaults;
}

constexpr int kStoreScene = 0;

// The initialiser of a function-local static runs once, so the scene is registered on the first
// input only, however many inputs the same process goes through.
void RegisterStoreScene() {
  static const bool registered = [] {
    engine::SceneManager::RegisterScene(kStoreScene, "FuzzStore", [](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>()->data = Defaults();
    });
    return true;
  }();
  (void)registered;
}

// What the map and the level compute from the saved values: ready achievements and every order's id
// and price.
void UseTheTree(GameData tree) {
  // The tree comes in by value and the results are dropped: what counts is that these calls get
  // through a tree that passed CheckStore's comparisons.
  CountReadyAchievements(tree.playerData);
  for (const Resturant& restaurant : tree.restorent)
    for (const Eprisode& level : restaurant.eprisode)
      for (const Custmer& customer : level.custmer)
        for (Order order : customer.orders) BuildOrderId(OrderName(order), restaurant.shop);
}

// An empty string means no finding, here and in CheckStore; other text describes what went wrong.
std::string CheckRecords(std::string_view input) {
  GameData plain;
  // A refusal by the plain reader is no finding. Once it accepts, the full reader must accept the
  // same text with zero warnings, and both trees must dump to the same JSON.
  if (ReadPlainGameData(input, plain)) {
    GameData full;
    int warnings = 0;
    if (!engine::json::Parse(input, full, nullptr, &warnings) || warnings != 0 ||
        engine::json::Dump(plain) != engine::json::Dump(full))
      return "the plain reader read a saved game otherwise than the full reader";
  }
  GameData parsed;
  // Input that does not parse ends here without a finding, as the checks below need a tree.
  if (!engine::json::Parse(input, parsed)) return {};
  // The round trip compares trees, not text: the input may be spaced differently from what Dump
  // writes, but the second parse must give an equal tree.
  const std::string written = engine::json::Dump(parsed);
  GameData reread;
  if (!engine::json::Parse(written, reread)) return "a saved game as the store writes it cannot be read back";
  if (!(reread == parsed)) return "writing a saved game and reading it back changed it: " + written;
  // Whatever shape the parsed tree has, the copy of the defaults must keep its own after taking
  // the progress over.
  GameData repaired = Defaults();
  CopyProgress(parsed, repaired);
  if (!ShapeDifferences(repaired, Defaults()).empty()) return "copying progress changed the default data's shape";
  return {};
}

std::string CheckStore(std::string_view input) {
  FuzzSession& session = FuzzSession::Get();
  // The file and the stored version have to be in place before the scene is loaded, because the
  // store starts from them.
  session.WriteData("GameData.json", input);
  // The stored version equals the running one, which is what keeps a migration from being due.
  engine::PlayerPrefs::SetString("ApplicationCurrentVersion", engine::Application::version());
  RegisterStoreScene();
  engine::SceneManager::LoadScene(kStoreScene);
  session.runtime().Tick(1.0 / 60.0);
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return "the data store did not start";

  // Findings are held here instead of being returned at once, so that the store is destroyed below
  // whichever check fails.
  std::string finding;
  GameData onDisk;
  // Saving is brought to its end first; otherwise the file read next could be older than the live
  // tree.
  store->FinishSaving();
  const std::optional<std::string> text = engine::ReadFile(session.dataDir() / "GameData.json");
  if (!text || !engine::json::Parse(*text, onDisk))
    finding = "after start-up the saved game cannot be read";
  else if (!(onDisk == store->data))
    finding = "after start-up the saved game differs from the live tree";
  else if (!ShapeDifferences(store->data, Defaults()).empty())
    finding = "the store went on with a tree that does not fit its default game data";
  if (finding.empty()) UseTheTree(store->data);

  // Destroyed and ticked once more, so that this input's store does not stay around for the next
  // one.
  store->node()->Destroy();
  session.runtime().Tick(1.0 / 60.0);
  return finding;
}

}  // namespace

// The records come first, and a finding there ends the run before a scene is loaded. Text that
// does not parse still goes on to CheckStore, since CheckRecords reports nothing for it.
std::string SavedGame(std::string_view input) {
  FuzzSession::Get().Fresh();
  if (std::string finding = CheckRecords(input); !finding.empty()) return finding;
  return CheckStore(input);
}

}  // namespace fuzz_entries
