/*
 * Plays the game as a person would, by tapping what is shown and running frames, and turns the
 * result into JSON or a text table. PlayWithBot builds a Driver whose Run takes each level through
 * StartLevel, from the map to the level's scene, and PlayLevel, from the instruction panel back to
 * the map. Both return an empty text on success or a reason that ends the whole run. Waits go
 * through WaitFor or WaitOnTheClock, which let game time pass, and the Driver's button taps
 * through Press, which counts them. The JSON writer and reader must agree on their keys.
 */
#include "scenes/bot/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/customers/CustmerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/map/LevelNumbering.h"
#include "game/map/MapSelectionScript.h"
#include "game/tutorial/TutorialScript.h"
#include "scenes/bot/booster_choice.h"
#include "scenes/bot/level_player.h"
#include "scenes/bot/shop_visit.h"
#include "scenes/bot/tap.h"
#include "scenes/map_scene.h"
#include "services/sandboxes.h"

namespace {

std::vector<std::pair<std::string, int>> OwnedUpgradeLevels(const GameData& data, int restaurant);

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMapWaitStep = 5.0;           // frames of a map wait that does not jump the clock
constexpr double kMaxSuppliesWait = 6 * 3600;  // a player who waits longer has given up
constexpr double kMaxSceneWait = 120;
// Supplies that must be in hand before a level is tapped; with fewer, StartLevel waits on the map.
constexpr int kLevelCost = 10;
constexpr int kMaxVideosPerPlay = 2;  // second-chance videos watched in one play of a level
constexpr std::string_view kOfferPanel = "Canvas/RewardedVideoPanel";
const std::string kWheelPanel = "Canvas/SpinWheelPanel/Wheel";
const std::string kProfilePanel = "Canvas/AchievementsPanel/Profile";
const std::string kTrophy = "Canvas/AchievementsButton";

class Driver {
 public:
  Driver(engine::Runtime& runtime, const BotOptions& options) : rt_(runtime), options_(options) {}

  // Goes through the levels in order and stops at the first non-empty stopReason. A level is
  // retried until it is won or out of attempts, and its result is stored in either case, so the
  // report also shows the level on which the run ended.
  BotReport Run() {
    const auto start = std::chrono::steady_clock::now();
    BotReport report;
    if (!rt_.activeScene()) engine::SceneManager::LoadScene(0);
    // A first run asks for consent on the way to the map; the player agrees.
    const bool reached = WaitFor(
        [&] {
          if (AnswerConsentLikeAPlayer()) ++taps_;
          return OnMap() || InLevel();
        },
        kMaxSceneWait);
    if (!reached) report.stopReason = "the map never opened";
    for (int level = options_.firstLevel; level <= options_.lastLevel && report.stopReason.empty(); ++level) {
      BotLevelResult result;
      result.restaurant = options_.restaurant;
      result.level = level;
      while (!result.won && result.attempts < options_.attempts && report.stopReason.empty()) {
        report.stopReason = StartLevel(level, result);
        if (!report.stopReason.empty()) break;
        // Counted only once the level's scene is there, so failing to reach it is not an attempt.
        ++result.attempts;
        report.stopReason = PlayLevel(result);
      }
      report.levels.push_back(result);
      if (!result.won && report.stopReason.empty())
        report.stopReason =
            "gave up on level " + std::to_string(level) + " after " + std::to_string(result.attempts) + " attempts";
    }
    report.wheelSpins = wheelSpins_;
    report.achievementsCollected = collected_;
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.burnTutorialShowed = engine::PlayerPrefs::GetInt(TutorialScript::kBurnTutorialShowed, 0);
    if (const GameDataManager* store = GameDataManager::Instance()) {
      const GameDataManager::SaveStats& saving = store->saveStats();
      report.savedGameWrites = saving.writes;
      report.savingFrames = saving.savingFrames;
      report.longestSavingFrameMs = saving.longestMs;
      report.savingMs = saving.totalMs;
      report.longestReloadFrameMs = saving.longestReloadMs;
    }
    return report;
  }

 private:
  engine::Scene* Scene() const { return rt_.activeScene(); }
  // The scene test must come first, as MapReady uses the scene without a check. The map counts as
  // open only once its level list is active, not as soon as its scene is.
  bool OnMap() const { return Scene() && Scene()->buildIndex() == kMapSceneIndex && MapReady(); }
  bool MapReady() const {
    engine::Node* n = Scene()->Find("Canvas/Map/Levels");
    return n && n->activeInHierarchy();
  }
  bool InLevel() const { return Scene() && Scene()->buildIndex() >= kMapSceneIndex + 1; }
  // Restaurant r has the scene kMapSceneIndex + r for all its levels, so the scene alone does not
  // tell the level and the game manager's numbers are compared as well.
  bool InLevel(int level) const {
    const GameManager& s = GameManager::Instance();
    return Scene() && Scene()->buildIndex() == options_.restaurant + kMapSceneIndex &&
           s.CurrentRestorent == options_.restaurant && s.CurrentLevel == level;
  }

  // Tests before each frame, so a condition that already holds costs no time, and once more after
  // the last one. The seconds are game time, not wall time: 0.5 s at the usual step is about 30
  // frames. Ads are closed on the way, since one left open could keep the condition from coming
  // true.
  template <class Pred>
  bool WaitFor(Pred done, double seconds, double step = kFrame) {
    for (double t = 0; t < seconds; t += step) {
      CloseFullScreenAd();
      if (done()) return true;
      rt_.Tick(step);
    }
    return done();
  }

  // A full-screen ad covers the game and takes every tap. The player presses its close button: at once,
  // or for a rewarded ad once its reward is earned. True while an ad still covers the game.
  bool CloseFullScreenAd() {
    ServiceSandboxHost* host = ServiceSandboxHost::Instance();
    if (!host) return false;
    services::AdScreen& screen = host->sandboxes().hub.adScreen();
    if (!screen.busy()) return false;  // the usual frame: nothing on screen, nothing to copy
    const std::optional<services::AdOnScreen> ad = screen.current();
    if (!ad) return false;
    if (!services::isRewarded(ad->format) || ad->rewardEarned) {
      screen.close();
      ++taps_;
    }
    // True even in the frame that closes the ad, so callers leave the game alone until their next
    // try.
    return true;
  }

  // A long wait on a screen where only timed calls change anything (supplies coming back): the clock
  // jumps from one due call to the next instead of running frames, then one frame shows the result.
  template <class Pred>
  bool WaitOnTheClock(Pred done, double seconds) {
    // Each jump is given the time left as its limit, and the condition is tested after every jump.
    for (double t = 0; t < seconds && !done();) {
      const double moved = rt_.AdvanceToNextEvent(seconds - t);
      t += moved;
    }
    rt_.Tick(kFrame);
    return done();
  }

  // Presses the button at `path` of the active scene as a tap would; true when it took the tap.
  bool Press(std::string_view path) {
    if (CloseFullScreenAd()) return false;  // the tap lands on the ad, not on the game
    if (!TapAtPath(Scene(), path)) return false;
    // Only a tap that landed is counted, so trying a button in every frame does not inflate the
    // total.
    ++taps_;
    return true;
  }
  // Being shown is not enough: a dialog lying over the button would take the tap, so the hit test
  // at its centre must find this very button.
  bool Tappable(std::string_view path) const {
    engine::Node* n = ShownNode(Scene(), path);
    if (!n) return false;
    const engine::Vector3 centre = n->position();
    return rt_.HitTest({centre.x, centre.y}) == n->GetComponent<engine::Button>();
  }
  bool Shown(std::string_view path) const { return ShownNode(Scene(), path) != nullptr; }
  // Gives an empty text for a hidden or missing label, so a comparison with an expected text
  // simply fails.
  std::string Text(std::string_view path) const {
    engine::Node* n = ShownNode(Scene(), path);
    auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "";
  }
  // The condition never holds, so the frames of the whole time are run, which lets an animation
  // finish before the next tap.
  void Pause(double seconds) {
    WaitFor([] { return false; }, seconds);
  }

  // Between levels on the map: the wheel (the map opens it by itself at the second visit; with `meta`
  // the free spin is taken when the button says so), then the achievement tutorial that follows the
  // wheel's close and locks all but the trophy, then with `meta` the rewards waiting in the profile.
  void TendTheMap() {
    if (options_.meta && !Shown(kWheelPanel) && Text("Canvas/SpinWheelButton/Countdown/Text") == "Spin Now" &&
        Press("Canvas/SpinWheelButton"))
      Pause(0.7);
    if (Shown(kWheelPanel)) {
      const std::string claim = kWheelPanel + "/Prize/Frame/ClaimButton";
      if (options_.meta && Press(kWheelPanel + "/Frame/SpinButton")) {
        // Ten seconds are enough: the wheel turns for 2 to 4, and the pop-up follows one second
        // later.
        if (WaitFor([&] { return Tappable(claim); }, 10) && Press(claim)) ++wheelSpins_;
      } else {
        Press(kWheelPanel + "/Frame/CloseButton");
      }
      // The panel shrinks away by tweens after the tap; going on sooner could hit the wheel
      // instead of the map.
      WaitFor([&] { return !Shown(kWheelPanel); }, 3);
      Pause(0.2);  // the tutorial starts as the wheel goes
    }
    if (Shown("Canvas/TutorialHand") && Tappable(kTrophy) && Press(kTrophy)) Pause(0.7);
    if (options_.meta && Shown(kTrophy + "/Counter") && !Shown(kProfilePanel) && Press(kTrophy)) Pause(0.7);
    if (!Shown(kProfilePanel)) return;
    const std::string rows = kProfilePanel + "/Frame/Achievements";
    // One reward a pass: after each tap the list is looked up anew and searched from the top, and
    // a pass without a tap ends the loop. Without `meta` the loop is skipped and the profile is
    // merely closed.
    for (bool tapped = options_.meta; tapped;) {
      tapped = false;
      engine::Node* list = ShownNode(Scene(), rows);
      for (int i = 0; list && i < list->childCount() && !tapped; ++i) {
        const std::string collect = rows + "/" + list->GetChild(i)->name() + "/CollectButton";
        if (Tappable(collect) && Press(collect)) tapped = true;
      }
      if (tapped) {
        ++collected_;
        Pause(1.2);  // the reward lands a second after the tap
      }
    }
    Press(kProfilePanel + "/Frame/CloseButton");
    WaitFor([&] { return !Shown(kProfilePanel); }, 3);
  }

  int Coins() const {
    GameDataManager* store = GameDataManager::Instance();
    return store ? store->data.playerData.stats.currentCoins : 0;
  }
  int Supplies() const {
    GameDataManager* store = GameDataManager::Instance();
    return store ? store->data.playerData.stats.currentSupplies : 0;
  }

  // From wherever the game is to the level's scene, through the map.
  std::string StartLevel(int level, BotLevelResult& result) {
    // Reset for each attempt. PlayLevel adds the count to the level's result at the end, so the
    // taps on the way to a level are part of it.
    taps_ = 0;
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
    // The map gets one second to start a level by itself. If it does, that scene is awaited and
    // the method begins again: it returns at once when the level is the wanted one, else it leaves
    // through the pause menu.
    if (WaitFor(mapLoadsALevel, 1.0)) {
      if (!WaitFor([&] { return InLevel(); }, kMaxSceneWait)) return "the level the map started did not load";
      return StartLevel(level, result);
    }
    if (Supplies() < kLevelCost) {
      // Supplies regenerate with the wall clock; a patient player waits on the map.
      const auto enough = [&] { return Supplies() >= kLevelCost; };
      // Jumping the clock runs only the calls that fall due; the other way ticks in steps of 5 s,
      // about 4,320 of them for the full six hours.
      const bool came = options_.skipClockOnMapWaits ? WaitOnTheClock(enough, kMaxSuppliesWait)
                                                     : WaitFor(enough, kMaxSuppliesWait, kMapWaitStep);
      if (!came) return "supplies did not come back on the map";
    }
    // The button's name carries the global level number and its parent's the restaurant, so the
    // path needs both.
    const int global = GlobalLevelNumber({options_.restaurant, level});
    const std::string button =
        "Canvas/Map/Levels/Restaurant" + std::to_string(options_.restaurant) + "/" + std::to_string(global);
    TendTheMap();
    // A player first closes what the map announces (a new restaurant, a congratulation) and a request
    // to rate the game, then taps.
    std::set<std::string> closing;  // a dialog takes one tap on its close button, then animates away
    // The outcome is not tested here: if the button still takes no tap after five seconds, the
    // Press below fails and gives the reason.
    WaitFor(
        [&] {
          if (DeclineRatingLikeAPlayer()) ++taps_;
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
    const BoosterChoice boosters = ChooseBoosters(hands_, options_.useBoosters);
    result.boostersBought += boosters.bought;
    result.boostersUsed += boosters.chosen;
    // Read after the boosters are chosen, so coinsSpent covers the shop visit alone: 500 before
    // and 380 after add 120.
    const int coinsBefore = Coins();
    result.upgradesBought += VisitShop(hands_, options_.restaurant, options_.speedUps).upgradesBought;
    result.coinsSpent += coinsBefore - Coins();
    if (!Press("Canvas/LevelInfoPanel/Frame/PlayButton")) return "the play button did not take the tap";
    if (!WaitFor([&] { return InLevel(level); }, kMaxSceneWait))
      return "level " + std::to_string(level) + " did not load";
    return "";
  }

  // Plays one attempt from the instruction panel back to the map. Some results are replaced by
  // each attempt and others are added up: stars and coins are those of the last play, while two
  // attempts that served 5 and 8 customers report 13.
  std::string PlayLevel(BotLevelResult& result) {
    EprisodeManager* level = EprisodeManager::Instance();
    if (!level) return "the level scene has no level controller";
    GameDataManager* store = GameDataManager::Instance();
    const Eprisode& design = level->CurrentEprisode();
    result.target = design.targetCoins;
    result.customers = static_cast<int>(design.custmer.size());
    // The statistics keep a running count over all plays, so what this play threw away is the
    // difference from here.
    const int binnedBefore = store->data.playerData.stats.itemsInBin;
    result.upgradeLevels = OwnedUpgradeLevels(store->data, options_.restaurant);

    LevelPlayer player(*Scene(), design.levelExtraMission, options_.profile, options_.followTutorial);
    // A level of 90 s gets 390 s, after which it is reported as not ended instead of running for
    // ever.
    const double limit = design.eprisodeTime * 3.0 + 120;  // more than any play with second chances
    // The time-up offer's panel and the end panels' buttons are looked at every frame.
    const auto offer = HandleAt<engine::Image>(Scene(), kOfferPanel);
    const auto winNext = HandleAt<engine::Button>(Scene(), "Canvas/WinPanel/Frame/Buttons/Next");
    const auto failMenu = HandleAt<engine::Button>(Scene(), "Canvas/FailPanel/Frame/Buttons/Menu");
    // offerTaken is set by the tap that answers an offer and cleared once the panel has gone, so
    // an offer still on screen after its tap is not answered twice.
    bool offerTaken = false, ended = false;
    int videos = 0;
    double played = 0;
    // t counts every frame, also those under an ad or before the start, and the limit and the
    // player's steps go by it; `played` grows only between the level's start and its end.
    for (double t = 0; t < limit && InLevel(); t += kFrame) {
      if (CloseFullScreenAd()) {
        // nothing of the level can be tapped under the ad
      } else if (!level->isGamePlayStart) {
        Press("Canvas/InstructionPanel/Frame/Play");
      } else if (!level->isEprisodeEnd) {
        played += engine::Time::deltaTime();
        if (IsShown(offer)) {
          // Every time-up offer adds time; a player watches a few, then lets the level end.
          if (!offerTaken && videos >= kMaxVideosPerPlay) {
            // With two videos watched, the third offer is skipped, which lets the level end.
            offerTaken = Press("Canvas/RewardedVideoPanel/Frame/Skip");
          } else if (!offerTaken && Press("Canvas/RewardedVideoPanel/Frame/Watch")) {
            offerTaken = true, ++videos, ++result.videosWatched;
          }
        } else {
          offerTaken = false;
          taps_ += player.Step(t);
        }
      } else if (IsShown(winNext) || IsShown(failMenu)) {
        ended = true;
        break;
      }
      rt_.Tick(kFrame);
    }
    // Also reached when the level's scene went away by itself: without an end panel there is no
    // result to read.
    if (!ended) return "level " + std::to_string(result.level) + " did not end";
    result.won = Shown("Canvas/WinPanel");
    result.stars = level->earnedStars;
    result.coins = level->eprisodeEarnedCoins;
    result.served += level->custmerManager ? level->custmerManager->custmersServed : 0;
    result.angry += level->custmerManager ? level->custmerManager->custmersAngry : 0;
    result.burned += level->burnedItemsCount;
    // Loaded again before the bin count and the tutorial flag are read, so both come from the same
    // load after the play.
    store->LoadJson();
    result.binned += store->data.playerData.stats.itemsInBin - binnedBefore;
    const TutorialFollowing& tutorial = player.tutorial();
    result.tutorialShown |= tutorial.shown;
    result.tutorialSteps += tutorial.steps;
    result.strayTapsRefused += tutorial.refused;
    result.strayTapsAccepted += tutorial.accepted;
    // Restaurants and levels count from 1, the vectors from 0: restaurant 2, level 5 is
    // restorent[1].eprisode[4].
    result.tutorialCompleted = store->data.restorent[static_cast<size_t>(options_.restaurant - 1)]
                                   .eprisode[static_cast<size_t>(result.level - 1)]
                                   .isTutorialCompleted;
    result.gameSeconds += played;
    result.levelSeconds = design.eprisodeTime;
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
  // The booster and shop helpers act through these calls, so their taps are counted and their
  // waits close ads like the Driver's own. The lambdas hold `this`, so a Driver must stay where it
  // was built.
  BotHands hands_{[this] { return Scene(); }, [this](const std::string& path) { return Press(path); },
                  [this](const std::function<bool()>& done, double seconds) { return WaitFor(done, seconds); }};
  int wheelSpins_ = 0;
  int collected_ = 0;
};

// The upgrade levels a restaurant's records own, stations then food items, for the report.
std::vector<std::pair<std::string, int>> OwnedUpgradeLevels(const GameData& data, int restaurant) {
  std::vector<std::pair<std::string, int>> levels;
  // A restaurant number outside the records gives an empty list instead of a bad index.
  if (restaurant < 1 || restaurant > static_cast<int>(data.restorent.size())) return levels;
  const Restorentshop& shop = data.restorent[static_cast<size_t>(restaurant - 1)].shop;
  // A MaxLevel of 1 leaves nothing to upgrade, so such an entry is left out.
  for (const Appliances& a : shop.appliances)
    if (a.MaxLevel > 1) levels.emplace_back(a.itemName, a.CurrentLevel);
  for (const FoodItems& f : shop.foodItems)
    if (f.MaxLevel > 1) levels.emplace_back(f.itemName, f.CurrentLevel);
  return levels;
}

}  // namespace

BotReport PlayWithBot(engine::Runtime& runtime, const BotOptions& options) {
  return Driver(runtime, options).Run();
}

namespace {
// An ordered object keeps the names in the order of the records. A name that occurs twice keeps
// its first place and takes the last level.
nlohmann::ordered_json UpgradeLevelsJson(const BotLevelResult& r) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [name, level] : r.upgradeLevels) levels[name] = level;
  return levels;
}
}  // namespace

// Writes one entry for each level and sums the totals in the same pass; flags such as won are
// added as 0 or 1, which makes their sums counts. BotReportFromJson reads these keys back, so a
// renamed one has to change in both.
std::string BotReportJson(const BotReport& report) {
  nlohmann::ordered_json j;
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  int won = 0, stars = 0, served = 0, angry = 0, burned = 0, binned = 0, taps = 0, attempts = 0;
  int tutorials = 0, tutorialsCompleted = 0, refused = 0, accepted = 0;
  int coins = 0, spent = 0, upgrades = 0, boostersBought = 0, boostersUsed = 0;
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
                      {"coinsSpent", r.coinsSpent},
                      {"upgradesBought", r.upgradesBought},
                      {"boostersBought", r.boostersBought},
                      {"boostersUsed", r.boostersUsed},
                      {"upgradeLevels", UpgradeLevelsJson(r)},
                      {"videosWatched", r.videosWatched},
                      {"attempts", r.attempts},
                      {"gameSeconds", r.gameSeconds},
                      {"levelSeconds", r.levelSeconds},
                      {"taps", r.taps}});
    // Written only for a level that showed a tutorial; the reader takes the object's presence as
    // tutorialShown.
    if (r.tutorialShown) {
      levels.back()["tutorial"] = {{"steps", r.tutorialSteps},
                                   {"strayTapsRefused", r.strayTapsRefused},
                                   {"strayTapsAccepted", r.strayTapsAccepted},
                                   {"completed", r.tutorialCompleted}};
      ++tutorials;
      tutorialsCompleted += r.tutorialCompleted;
      refused += r.strayTapsRefused;
      accepted += r.strayTapsAccepted;
    }
    won += r.won;
    stars += r.stars;
    served += r.served;
    angry += r.angry;
    burned += r.burned;
    binned += r.binned;
    taps += r.taps;
    attempts += r.attempts;
    seconds += r.gameSeconds;
    coins += r.coins;
    spent += r.coinsSpent;
    upgrades += r.upgradesBought;
    boostersBought += r.boostersBought;
    boostersUsed += r.boostersUsed;
  }
  j["levels"] = levels;
  j["totals"] = {{"levels", report.levels.size()},
                 {"won", won},
                 {"stars", stars},
                 {"attempts", attempts},
                 {"coinsEarned", coins},
                 {"coinsSpent", spent},
                 {"upgradesBought", upgrades},
                 {"boostersBought", boostersBought},
                 {"boostersUsed", boostersUsed},
                 {"served", served},
                 {"angry", angry},
                 {"burned", burned},
                 {"binned", binned},
                 {"gameSeconds", seconds},
                 {"taps", taps},
                 {"tutorials", tutorials},
                 {"tutorialsCompleted", tutorialsCompleted},
                 {"strayTapsRefused", refused},
                 {"strayTapsAccepted", accepted},
                 {"wheelSpins", report.wheelSpins},
                 {"achievementsCollected", report.achievementsCollected},
                 {"wallSeconds", report.wallSeconds}};
  j["burnTutorialShowed"] = report.burnTutorialShowed;
  // At least 1, so an empty report does not divide by zero; 30 writes over 4 levels give 7.5.
  const double levelsPlayed = std::max<double>(1, static_cast<double>(report.levels.size()));
  // The mean is stored in place of the total: 200 ms over 50 frames is written as 4, and no frames
  // as 0.
  j["saving"] = {
      {"writes", report.savedGameWrites},
      {"writesPerLevel", static_cast<double>(report.savedGameWrites) / levelsPlayed},
      {"savingFrames", report.savingFrames},
      {"longestSavingFrameMs", report.longestSavingFrameMs},
      {"meanSavingFrameMs", report.savingFrames ? report.savingMs / static_cast<double>(report.savingFrames) : 0.0},
      {"longestReloadFrameMs", report.longestReloadFrameMs}};
  // An empty run does not count as won, nor does one that stopped early, even if each level in the
  // report was won.
  j["allWon"] = !report.levels.empty() && won == static_cast<int>(report.levels.size()) && report.stopReason.empty();
  // Left out for a run that went through; the reader then falls back to an empty reason.
  if (!report.stopReason.empty()) j["stopped"] = report.stopReason;
  return j.dump(1) + "\n";
}

// All or nothing: broken JSON, a missing key or a value of an incompatible type throws, and each
// ends in an empty optional instead of a half-filled report. Totals that can be summed from the
// levels are not read.
std::optional<BotReport> BotReportFromJson(const std::string& text) {
  try {
    // Read back as written: an ordered document keeps the upgrade records in their order.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    BotReport report;
    for (const auto& l : j.at("levels")) {
      BotLevelResult r;
      r.restaurant = l.at("restaurant").get<int>();
      r.level = l.at("level").get<int>();
      r.won = l.at("won").get<bool>();
      r.stars = l.at("stars").get<int>();
      r.coins = l.at("coins").get<int>();
      r.target = l.at("target").get<int>();
      r.customers = l.at("customers").get<int>();
      r.served = l.at("served").get<int>();
      r.angry = l.at("angry").get<int>();
      r.burned = l.at("burned").get<int>();
      r.binned = l.at("binned").get<int>();
      r.coinsSpent = l.at("coinsSpent").get<int>();
      r.upgradesBought = l.at("upgradesBought").get<int>();
      r.boostersBought = l.at("boostersBought").get<int>();
      r.boostersUsed = l.at("boostersUsed").get<int>();
      for (const auto& [name, level] : l.at("upgradeLevels").items())
        r.upgradeLevels.emplace_back(name, level.get<int>());
      r.videosWatched = l.at("videosWatched").get<int>();
      r.attempts = l.at("attempts").get<int>();
      r.gameSeconds = l.at("gameSeconds").get<double>();
      r.levelSeconds = l.at("levelSeconds").get<double>();
      r.taps = l.at("taps").get<int>();
      if (l.contains("tutorial")) {
        const auto& t = l.at("tutorial");
        r.tutorialShown = true;
        r.tutorialSteps = t.at("steps").get<int>();
        r.strayTapsRefused = t.at("strayTapsRefused").get<int>();
        r.strayTapsAccepted = t.at("strayTapsAccepted").get<int>();
        r.tutorialCompleted = t.at("completed").get<bool>();
      }
      report.levels.push_back(r);
    }
    const auto& totals = j.at("totals");
    report.wheelSpins = totals.at("wheelSpins").get<int>();
    report.achievementsCollected = totals.at("achievementsCollected").get<int>();
    report.wallSeconds = totals.at("wallSeconds").get<double>();
    report.stopReason = j.value("stopped", "");
    report.burnTutorialShowed = j.at("burnTutorialShowed").get<int>();
    const auto& saving = j.at("saving");
    report.savedGameWrites = saving.at("writes").get<long>();
    report.savingFrames = saving.at("savingFrames").get<long>();
    report.longestSavingFrameMs = saving.at("longestSavingFrameMs").get<double>();
    // Turns the mean back into the total, 4 ms over 50 frames into 200 ms, so savingFrames must be
    // read first. Rounding may leave a tiny difference.
    report.savingMs = saving.at("meanSavingFrameMs").get<double>() * static_cast<double>(report.savingFrames);
    report.longestReloadFrameMs = saving.at("longestReloadFrameMs").get<double>();
    return report;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string BotReportTable(const BotReport& report) {
  std::string out;
  char line[240];
  // The widths match those of the row format below; changing one without the other shifts the
  // columns.
  std::snprintf(line, sizeof line, "%4s %5s %4s %5s %11s %9s %5s %6s %6s %4s %4s %7s %5s %5s %3s %3s\n", "rest",
                "level", "won", "stars", "coins/goal", "served", "angry", "burned", "binned", "try", "vids", "seconds",
                "taps", "spent", "upg", "bst");
  out += line;
  int won = 0, stars = 0, tutorials = 0, completed = 0, refused = 0, accepted = 0;
  for (const auto& r : report.levels) {
    if (r.tutorialShown) {
      ++tutorials;
      completed += r.tutorialCompleted;
      refused += r.strayTapsRefused;
      accepted += r.strayTapsAccepted;
    }
    // Two numbers share one column: 450 coins for a goal of 400 show as 450/400. A text wider than
    // its column pushes the rest along and is not cut to the width.
    const std::string coins = std::to_string(r.coins) + "/" + std::to_string(r.target);
    const std::string served = std::to_string(r.served) + "/" + std::to_string(r.customers);
    std::snprintf(line, sizeof line, "%4d %5d %4s %5d %11s %9s %5d %6d %6d %4d %4d %7.0f %5d %5d %3d %3d\n",
                  r.restaurant, r.level, r.won ? "yes" : "no", r.stars, coins.c_str(), served.c_str(), r.angry,
                  r.burned, r.binned, r.attempts, r.videosWatched, r.gameSeconds, r.taps, r.coinsSpent,
                  r.upgradesBought, r.boostersUsed);
    out += line;
    won += r.won;
    stars += r.stars;
  }
  std::snprintf(line, sizeof line, "won %d of %zu levels, %d stars, %.2f s of wall time\n", won, report.levels.size(),
                stars, report.wallSeconds);
  out += line;
  if (tutorials > 0) {
    std::snprintf(line, sizeof line,
                  "tutorials: %d followed, %d completed; taps beside the hand: %d refused, %d let through\n", tutorials,
                  completed, refused, accepted);
    out += line;
  }
  if (report.wheelSpins > 0 || report.achievementsCollected > 0) {
    std::snprintf(line, sizeof line, "between levels: %d wheel spins, %d achievement rewards collected\n",
                  report.wheelSpins, report.achievementsCollected);
    out += line;
  }
  std::snprintf(
      line, sizeof line,
      "saved game: %ld writes (%.1f a level); %ld frames saved, the longest %.3f ms; reloads, the longest frame %.3f "
      "ms\n",
      report.savedGameWrites,
      static_cast<double>(report.savedGameWrites) / std::max<double>(1, static_cast<double>(report.levels.size())),
      report.savingFrames, report.longestSavingFrameMs, report.longestReloadFrameMs);
  out += line;
  // Added as a string and not through the buffer, so a long reason is kept whole.
  if (!report.stopReason.empty()) out += "stopped: " + report.stopReason + "\n";
  return out;
}
