#include "scenes/bot/autoplay.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/map/LevelNumbering.h"
#include "game/map/MapSelectionScript.h"
#include "game/upgrades/CheckUpdate.h"
#include "game/upgrades/PopUpItems.h"
#include "scenes/bot/level_player.h"
#include "scenes/bot/tap.h"
#include "scenes/map_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMapWaitStep = 5.0;           // frames of a map wait that does not jump the clock
constexpr double kMaxSuppliesWait = 6 * 3600;  // a player who waits longer has given up
constexpr double kMaxSceneWait = 120;
constexpr int kLevelCost = 10;

class Driver {
 public:
  Driver(engine::Runtime& runtime, const BotOptions& options) : rt_(runtime), options_(options) {}

  BotReport Run() {
    const auto start = std::chrono::steady_clock::now();
    BotReport report;
    if (!rt_.activeScene()) engine::SceneManager::LoadScene(0);
    if (!WaitFor([&] { return OnMap() || InLevel(); }, kMaxSceneWait)) report.stopReason = "the map never opened";
    for (int level = options_.firstLevel; level <= options_.lastLevel && report.stopReason.empty(); ++level) {
      BotLevelResult result;
      result.restaurant = options_.restaurant;
      result.level = level;
      while (!result.won && result.attempts < options_.attempts && report.stopReason.empty()) {
        report.stopReason = StartLevel(level);
        if (!report.stopReason.empty()) break;
        ++result.attempts;
        report.stopReason = PlayLevel(result);
      }
      report.levels.push_back(result);
      if (!result.won && report.stopReason.empty())
        report.stopReason =
            "gave up on level " + std::to_string(level) + " after " + std::to_string(result.attempts) + " attempts";
    }
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
  }

 private:
  engine::Scene* Scene() const { return rt_.activeScene(); }
  bool OnMap() const { return Scene() && Scene()->buildIndex() == kMapSceneIndex && MapReady(); }
  bool MapReady() const {
    engine::Node* n = Scene()->Find("Canvas/Map/Levels");
    return n && n->activeInHierarchy();
  }
  bool InLevel() const { return Scene() && Scene()->buildIndex() >= kMapSceneIndex + 1; }
  bool InLevel(int level) const {
    const GameManager& s = GameManager::Instance();
    return Scene() && Scene()->buildIndex() == options_.restaurant + kMapSceneIndex &&
           s.CurrentRestorent == options_.restaurant && s.CurrentLevel == level;
  }

  template <class Pred>
  bool WaitFor(Pred done, double seconds, double step = kFrame) {
    for (double t = 0; t < seconds; t += step) {
      if (done()) return true;
      rt_.Tick(step);
    }
    return done();
  }

  // A long wait on a screen where only timed calls change anything (supplies coming back): the clock
  // jumps from one due call to the next instead of running frames, then one frame shows the result.
  template <class Pred>
  bool WaitOnTheClock(Pred done, double seconds) {
    for (double t = 0; t < seconds && !done();) {
      const double moved = rt_.AdvanceToNextEvent(seconds - t);
      t += moved;
    }
    rt_.Tick(kFrame);
    return done();
  }

  // Presses the button at `path` of the active scene as a tap would; true when it took the tap.
  bool Press(const std::string& path) {
    if (!TapAtPath(Scene(), path)) return false;
    ++taps_;
    return true;
  }
  bool Tappable(const std::string& path) const {
    engine::Node* n = ShownNode(Scene(), path);
    if (!n) return false;
    const engine::Vector3 centre = n->position();
    return rt_.HitTest({centre.x, centre.y}) == n->GetComponent<engine::Button>();
  }
  bool Shown(const std::string& path) const { return ShownNode(Scene(), path) != nullptr; }

  int Supplies() const {
    GameDataManager* store = GameDataManager::Instance();
    return store ? store->data.playerData.stats.currentSupplies : 0;
  }

  // From wherever the game is to the level's scene, through the map.
  std::string StartLevel(int level) {
    if (InLevel(level)) return "";  // the first run starts level 1 by itself
    if (InLevel()) {                // some other level: back to the map through the pause menu
      Press("Canvas/Hud/Pause");
      WaitFor([&] { return Shown("Canvas/PausePanel/Frame/Menu"); }, 2);
      Press("Canvas/PausePanel/Frame/Menu");
    }
    if (!WaitFor([&] { return OnMap(); }, kMaxSceneWait)) return "the map did not come back";
    // The map's own start-up: a first run starts level 1 by itself.
    auto mapLoadsALevel = [&] {
      MapSelectionScript* map = MapSelectionScript::Instance();
      return InLevel() || (map && map->levelLoad());
    };
    if (WaitFor(mapLoadsALevel, 1.0)) {
      if (!WaitFor([&] { return InLevel(); }, kMaxSceneWait)) return "the level the map started did not load";
      return StartLevel(level);
    }
    if (Supplies() < kLevelCost) {
      // Supplies regenerate with the wall clock; a patient player waits on the map.
      const auto enough = [&] { return Supplies() >= kLevelCost; };
      const bool came = options_.skipClockOnMapWaits ? WaitOnTheClock(enough, kMaxSuppliesWait)
                                                     : WaitFor(enough, kMaxSuppliesWait, kMapWaitStep);
      if (!came) return "supplies did not come back on the map";
    }
    const int global = GlobalLevelNumber({options_.restaurant, level});
    const std::string button =
        "Canvas/Map/Levels/Restaurant" + std::to_string(options_.restaurant) + "/" + std::to_string(global);
    // A player first closes what the map announces (a new restaurant, a congratulation), then taps.
    std::set<std::string> closing;  // a dialog takes one tap on its close button, then animates away
    WaitFor(
        [&] {
          for (const std::string dialog : {"Canvas/NewRestaurantDialog", "Canvas/CongratsDialog"})
            if (Shown(dialog) && !closing.contains(dialog) && Press(dialog + "/Frame/CloseButton"))
              closing.insert(dialog);
          return Tappable(button);
        },
        5);
    if (!Press(button)) return "the map's button of level " + std::to_string(level) + " is locked";
    if (!WaitFor([&] { return Shown("Canvas/LevelInfoPanel/Frame/PlayButton"); }, 3))
      return "the level-info panel did not open";
    WaitFor([] { return false; }, 0.7);  // the panel's opening animation
    if (!Press("Canvas/LevelInfoPanel/Frame/PlayButton")) return "the play button did not take the tap";
    if (!WaitFor([&] { return InLevel(level); }, kMaxSceneWait))
      return "level " + std::to_string(level) + " did not load";
    return "";
  }

  // Buys the upgrade the level marks when the pop-up's price is within the coins and gems shown.
  int BuyOfferedUpgrade() {
    int bought = 0;
    EprisodeManager* level = EprisodeManager::Instance();
    if (!level) return 0;
    for (CheckUpdate* update : level->cUpdate) {
      if (!update->recommended || !update->recommended->activeInHierarchy()) continue;
      auto* marker = update->recommended->GetComponent<engine::Button>();
      if (!TapLikeAPlayer(marker)) continue;
      ++taps_;
      PopUpItems* popUp = level->UI.panels.shopPanel;
      if (!popUp || !popUp->node()->activeInHierarchy()) continue;
      auto number = [](const engine::Label* l) { return l ? std::atoi(l->text.c_str()) : 0; };
      const bool gemsShown = popUp->diamonds && popUp->diamonds->node()->parent()->activeInHierarchy();
      const bool affordable = number(popUp->coins) <= number(popUp->cCoins) &&
                              (!gemsShown || number(popUp->diamonds) <= number(popUp->cGems));
      if (affordable && TapLikeAPlayer(popUp->updateBtn)) {
        ++taps_;
        ++bought;
      } else if (Press("Canvas/ShopPanel/Frame/Close")) {
      }
    }
    return bought;
  }

  std::string PlayLevel(BotLevelResult& result) {
    EprisodeManager* level = EprisodeManager::Instance();
    if (!level) return "the level scene has no level controller";
    GameDataManager* store = GameDataManager::Instance();
    const Eprisode& design = level->CurrentEprisode();
    result.target = design.targetCoins;
    result.customers = static_cast<int>(design.custmer.size());
    const int binnedBefore = store->data.playerData.stats.itemsInBin;
    taps_ = 0;
    result.upgradesBought += BuyOfferedUpgrade();

    LevelPlayer player(*Scene(), design.levelExtraMission);
    const double limit = design.eprisodeTime * 3.0 + 120;  // more than any play with second chances
    bool offerTaken = false, ended = false;
    double played = 0;
    for (double t = 0; t < limit && InLevel(); t += kFrame) {
      if (!level->isGamePlayStart) {
        Press("Canvas/InstructionPanel/Frame/Play");
      } else if (!level->isEprisodeEnd) {
        played += engine::Time::deltaTime();
        if (Shown("Canvas/RewardedVideoPanel")) {
          if (!offerTaken && Press("Canvas/RewardedVideoPanel/Frame/Watch")) offerTaken = true, ++result.videosWatched;
        } else {
          offerTaken = false;
          taps_ += player.Step();
        }
      } else if (Shown("Canvas/WinPanel/Frame/Buttons/Next") || Shown("Canvas/FailPanel/Frame/Buttons/Menu")) {
        ended = true;
        break;
      }
      rt_.Tick(kFrame);
    }
    if (!ended) return "level " + std::to_string(result.level) + " did not end";
    result.won = Shown("Canvas/WinPanel");
    result.stars = level->earnedStars;
    result.coins = level->eprisodeEarnedCoins;
    result.served += level->custmerManager ? level->custmerManager->custmersServed : 0;
    result.angry += level->custmerManager ? level->custmerManager->custmersAngry : 0;
    result.burned += level->burnedItemsCount;
    store->LoadJson();
    result.binned += store->data.playerData.stats.itemsInBin - binnedBefore;
    result.gameSeconds += played;
    if (result.won) {
      Press("Canvas/WinPanel/Frame/Buttons/Next");
      // After some levels the rate prompt comes first.
      WaitFor([&] { return !InLevel() || Shown("Canvas/RateUsPanel/Frame/NotNow"); }, 5);
      Press("Canvas/RateUsPanel/Frame/NotNow");
    } else {
      Press("Canvas/FailPanel/Frame/Buttons/Menu");
    }
    result.taps += taps_;
    if (!WaitFor([&] { return OnMap(); }, kMaxSceneWait)) return "the map did not come back after the level";
    return "";
  }

  engine::Runtime& rt_;
  BotOptions options_;
  int taps_ = 0;
};

}  // namespace

BotReport PlayWithBot(engine::Runtime& runtime, const BotOptions& options) {
  return Driver(runtime, options).Run();
}

std::string BotReportJson(const BotReport& report) {
  nlohmann::ordered_json j;
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  int won = 0, stars = 0, served = 0, angry = 0, burned = 0, binned = 0, taps = 0, attempts = 0;
  double seconds = 0;
  for (const auto& r : report.levels) {
    levels.push_back({{"restaurant", r.restaurant},
                      {"level", r.level},
                      {"won", r.won},
                      {"stars", r.stars},
                      {"coins", r.coins},
                      {"target", r.target},
                      {"customers", r.customers},
                      {"served", r.served},
                      {"angry", r.angry},
                      {"burned", r.burned},
                      {"binned", r.binned},
                      {"upgradesBought", r.upgradesBought},
                      {"videosWatched", r.videosWatched},
                      {"attempts", r.attempts},
                      {"gameSeconds", r.gameSeconds},
                      {"taps", r.taps}});
    won += r.won;
    stars += r.stars;
    served += r.served;
    angry += r.angry;
    burned += r.burned;
    binned += r.binned;
    taps += r.taps;
    attempts += r.attempts;
    seconds += r.gameSeconds;
  }
  j["levels"] = levels;
  j["totals"] = {{"levels", report.levels.size()},
                 {"won", won},
                 {"stars", stars},
                 {"attempts", attempts},
                 {"served", served},
                 {"angry", angry},
                 {"burned", burned},
                 {"binned", binned},
                 {"gameSeconds", seconds},
                 {"taps", taps},
                 {"wallSeconds", report.wallSeconds}};
  j["allWon"] = !report.levels.empty() && won == static_cast<int>(report.levels.size()) && report.stopReason.empty();
  if (!report.stopReason.empty()) j["stopped"] = report.stopReason;
  return j.dump(1) + "\n";
}

std::string BotReportTable(const BotReport& report) {
  std::string out;
  char line[200];
  std::snprintf(line, sizeof line, "%4s %5s %4s %5s %11s %9s %5s %6s %6s %4s %4s %7s %5s\n", "rest", "level", "won",
                "stars", "coins/goal", "served", "angry", "burned", "binned", "try", "vids", "seconds", "taps");
  out += line;
  int won = 0, stars = 0;
  for (const auto& r : report.levels) {
    const std::string coins = std::to_string(r.coins) + "/" + std::to_string(r.target);
    const std::string served = std::to_string(r.served) + "/" + std::to_string(r.customers);
    std::snprintf(line, sizeof line, "%4d %5d %4s %5d %11s %9s %5d %6d %6d %4d %4d %7.0f %5d\n", r.restaurant, r.level,
                  r.won ? "yes" : "no", r.stars, coins.c_str(), served.c_str(), r.angry, r.burned, r.binned, r.attempts,
                  r.videosWatched, r.gameSeconds, r.taps);
    out += line;
    won += r.won;
    stars += r.stars;
  }
  std::snprintf(line, sizeof line, "won %d of %zu levels, %d stars, %.2f s of wall time\n", won, report.levels.size(),
                stars, report.wallSeconds);
  out += line;
  if (!report.stopReason.empty()) out += "stopped: " + report.stopReason + "\n";
  return out;
}
