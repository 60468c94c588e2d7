// The guided first play through the real scenes: a fresh game opens level 1 with its tutorial; a player
// who taps where the hand points is led through the whole loop while everything else is locked, the
// coin pile is pointed at until it is collected, the completion is saved and the level is won. In any
// level the first burned item brings the burn hint and then the bin hint, once per installation.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/level/EprisodeManager.h"
#include "game/level/SoundManager.h"
#include "game/tutorial/TipTutorial.h"
#include "game/tutorial/TutorialScript.h"
#include "game/tutorial/TutorialScriptsDocument.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"
#include "scenes/bot/level_player.h"
#include "scenes/bot/tap.h"
#include "scenes/build_list.h"
#include "scenes/level_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/map_scene.h"
#include "support/test_runtime.h"

namespace {

engine::Scene* Scene() {
  return engine::SceneManager::GetActiveScene();
}

engine::Node* Shown(const std::string& path) {
  engine::Node* node = Scene() ? Scene()->Find(path) : nullptr;
  return node && node->activeInHierarchy() ? node : nullptr;
}

engine::Node* Hand() {
  return Shown("Canvas/Tutorial/TutorialHand");
}

std::string Bubble() {
  engine::Node* text = Shown("Canvas/Tutorial/TutorialBubble/Text");
  return text ? text->GetComponent<engine::Label>()->text : "";
}

std::string TimerText() {
  return Scene()->Find("Canvas/Hud/Timer")->GetComponent<engine::Label>()->text;
}

// The kitchen and seat places a tap would reach now.
std::set<std::string> PressablePlaces() {
  std::set<std::string> names;
  engine::Runtime* runtime = engine::Runtime::Current();
  for (int i = 0; i < Scene()->rootCount(); ++i)
    for (PointScript* place : Scene()->GetRoot(i)->GetComponentsInChildren<PointScript>()) {
      const engine::Vector3 centre = place->node()->position();
      const engine::Button* hit = runtime->HitTest({centre.x, centre.y});
      if (hit && hit == place->node()->GetComponent<engine::Button>()) names.insert(place->node()->name());
    }
  return names;
}

bool BubbleCovers(engine::Vector3 point) {
  const engine::Node* bubble = Shown("Canvas/Tutorial/TutorialBubble");
  if (!bubble) return false;
  const engine::Vector3 at = bubble->position();
  return std::abs(point.x - at.x) < bubble->size.x / 2 && std::abs(point.y - at.y) < bubble->size.y / 2;
}

bool PausePressable() {
  return Scene()->Find("Canvas/Hud/Pause")->GetComponent<engine::Button>()->interactable;
}

// A tap where the hand points, as a finger would make it; the button that took it, or null.
engine::Button* TapTheHand() {
  const engine::Vector3 at = Hand()->position();
  return engine::Runtime::Current()->Tap({at.x, at.y});
}

class FirstRun : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetSession();
    RegisterBuildList();
    engine::SceneManager::LoadScene(kLoadingSceneIndex);
    // A new player answers the consent pop-up first; the first level opens behind it.
    for (int i = 0; i < 600 && !EprisodeManager::Instance(); ++i) {
      AnswerConsentLikeAPlayer();
      rt.advance(0.1);
    }
    ASSERT_NE(EprisodeManager::Instance(), nullptr) << "the first run did not open a level";
    ASSERT_EQ(GameManager::Instance().CurrentLevel, 1);
    rt.advance(1.0);  // the instruction panel opens
    ASSERT_TRUE(rt.tap("Canvas/InstructionPanel/Frame/Play"));
    const auto scripts = LoadTutorialScripts(1);
    ASSERT_TRUE(scripts.scripts) << scripts.error;
    steps = scripts.scripts->levels.at(0).tutorialsteps.at(0).steps;
  }
  void TearDown() override { GameManager::ResetSession(); }

  // Waits for the step whose words are `instruction`, and for the hand to come to rest on it.
  bool WaitForStep(const std::string& instruction) {
    for (int i = 0; i < 600 && !(Hand() && Bubble() == instruction); ++i) rt.advance(0.05);
    rt.advance(0.5);
    return Hand() && Bubble() == instruction;
  }

  // Follows the script up to (not including) step `last`, checking the locks at each one.
  void FollowUntil(size_t last) {
    std::string clock;
    for (size_t k = 0; k < last; ++k) {
      const Steps& step = steps[k];
      ASSERT_TRUE(WaitForStep(step.Instruction))
          << "step " << k + 1 << " never showed; the bubble says \"" << Bubble() << "\"";
      if (k == 0) {
        rt.advance(1.5);  // past the clock's first second
        clock = TimerText();
      }
      const std::set<std::string> pressable = PressablePlaces();
      ASSERT_EQ(pressable.size(), step.stepType == StepType::Tip ? 0u : 1u) << "step " << k + 1;
      EXPECT_FALSE(PausePressable()) << "step " << k + 1;
      EXPECT_EQ(TimerText(), clock) << "the clock stands still in the tutorial";
      EXPECT_FALSE(BubbleCovers(Hand()->position())) << "step " << k + 1 << ": the bubble hides the target";
      ASSERT_NE(TapTheHand(), nullptr) << "step " << k + 1 << ": the hand points at nothing that takes a tap";
    }
  }

  testing_support::TestRuntime rt;
  std::vector<Steps> steps;
};

TEST_F(FirstRun, APlayerWhoTapsWhereTheHandPointsLearnsTheLoopAndWinsLevelOne) {
  EXPECT_TRUE(GameManager::Instance().isInTutorial);
  rt.advance(0.5);
  EXPECT_TRUE(PressablePlaces().empty()) << "nothing is pressable before the first step";
  EXPECT_FALSE(PausePressable());

  FollowUntil(steps.size());
  rt.advance(1.0);
  EXPECT_FALSE(GameManager::Instance().isInTutorial);
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_TRUE(PausePressable()) << "the buttons came back";
  EXPECT_GT(PressablePlaces().size(), 3u);
  GameDataManager* store = GameDataManager::Instance();
  store->LoadJson();
  EXPECT_TRUE(store->data.restorent.at(0).eprisode.at(0).isTutorialCompleted);

  // The rest of the level, played by the bot's hands with taps.
  EprisodeManager* level = EprisodeManager::Instance();
  LevelPlayer player(*Scene(), level->CurrentEprisode().levelExtraMission, PlayerProfile::Perfect());
  for (int i = 0; i < 60 * 240 && !level->isEprisodeEnd; ++i) {
    player.Step(i / 60.0);
    rt.frame();
  }
  for (int i = 0; i < 200 && !Shown("Canvas/WinPanel"); ++i) rt.advance(0.1);  // the end sequence
  EXPECT_NE(Shown("Canvas/WinPanel"), nullptr) << "level 1 was not won";
  EXPECT_GE(level->eprisodeEarnedCoins, level->CurrentEprisode().targetCoins);
}

TEST_F(FirstRun, AnUncollectedCoinPileIsPointedAtUntilItIsCollected) {
  ASSERT_EQ(steps.back().stepType, StepType::Tip);
  FollowUntil(steps.size() - 1);
  ASSERT_TRUE(WaitForStep(steps.back().Instruction));

  // The player looks away: nothing else moves and nothing else can be done, the hand stays on the pile.
  const std::string clock = TimerText();
  rt.advance(30.0);
  engine::Node* pile = nullptr;
  for (TipTutorial* marker : Scene()->Find("Kitchen")->GetComponentsInChildren<TipTutorial>())
    if (marker->node()->GetComponent<engine::Button>()->enabled()) pile = marker->node();
  ASSERT_NE(pile, nullptr) << "no coin pile waits";
  ASSERT_NE(Hand(), nullptr);
  EXPECT_EQ(Hand()->position().x, pile->position().x);
  EXPECT_EQ(Hand()->position().y, pile->position().y);
  EXPECT_EQ(TimerText(), clock);
  EXPECT_TRUE(PressablePlaces().empty());
  EXPECT_TRUE(GameManager::Instance().isInTutorial);

  // Collecting it is the way forward: the coins count, and the next guest comes and orders.
  EXPECT_EQ(TapTheHand(), pile->GetComponent<engine::Button>());
  EXPECT_GT(EprisodeManager::Instance()->eprisodeEarnedCoins, 0);
  bool ordered = false;
  for (int i = 0; i < 200 && !ordered; ++i) {
    rt.advance(0.05);
    for (CustmersScript* customer : EprisodeManager::Instance()->custmerManager->Custmers)
      ordered |= customer->isOrderPlaced && !customer->isOrderComplete;
  }
  EXPECT_TRUE(ordered) << "no guest came after the pile was collected";
}

TEST_F(FirstRun, LeavingBeforeTheEndLeavesTheTutorialToPlayAgain) {
  FollowUntil(2);
  GameDataManager* store = GameDataManager::Instance();
  store->LoadJson();
  EXPECT_FALSE(store->data.restorent.at(0).eprisode.at(0).isTutorialCompleted);
}

// A level played on its own scene with a saved game whose level 1 tutorial is done.
class Hints : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetSession();
    engine::SceneManager::RegisterScene(1, "Boot", [](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
      scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
    });
    engine::SceneManager::RegisterScene(2, "MapScene", [](engine::Scene& scene) { scene.CreateNode("Map"); });
    engine::SceneManager::RegisterScene(3, LevelSceneName(1), [](engine::Scene& scene) { BuildLevelScene(scene, 1); });
    engine::SceneManager::LoadScene(1);
    t.frame();
    GameDataManager* store = GameDataManager::Instance();
    store->data.restorent.at(0).eprisode.at(0).isTutorialCompleted = true;
    store->SaveJson();
    OpenLevel();
  }
  void TearDown() override { GameManager::ResetSession(); }

  void OpenLevel() {
    engine::SceneManager::LoadScene(3);
    t.frame();
    t.frame();
    t.advance(1.0);
    ASSERT_TRUE(t.tap("Canvas/InstructionPanel/Frame/Play"));
  }

  // One tap at a time, each once the waiter is back from the one before, as a player does.
  void PutAnEggOnTheStove() {
    auto* waiter = Scene()->Find("Kitchen")->GetComponentInChildren<WaiterScript>();
    auto idle = [&] { return waiter->pointsToGo.empty() && !waiter->isOnTheWay; };
    for (const char* place : {"Kitchen/eggTray/egg", "Kitchen/pan/stove1"}) {
      ASSERT_TRUE(t.tap(place)) << place;
      t.frame();
      for (int i = 0; i < 600 && !idle(); ++i) t.frame();
    }
  }

  // Eggs fetched and left on the first stove until one burns: the first ones fill the open shelves.
  void BurnAnEgg() {
    auto* stove = Scene()->Find("Kitchen/pan/stove1")->GetComponent<ItemsProcessingScript>();
    for (int egg = 0; egg < 6 && stove->CurrntItemID.find("Burned") == std::string::npos; ++egg) {
      PutAnEggOnTheStove();
      for (int i = 0; i < 60 * 25 && stove->isHasItem && stove->CurrntItemID.find("Burned") == std::string::npos; ++i)
        t.frame();
    }
    ASSERT_NE(stove->CurrntItemID.find("Burned"), std::string::npos);
    t.advance(0.5);
  }

  testing_support::TestRuntime t;
};

TEST_F(Hints, ACompletedTutorialLevelPlaysWithoutItAtFullTimes) {
  EXPECT_FALSE(GameManager::Instance().isInTutorial);
  PutAnEggOnTheStove();
  auto* stove = Scene()->Find("Kitchen/pan/stove1")->GetComponent<ItemsProcessingScript>();
  auto cooking = [stove] { return stove->isHasItem && !stove->isItemReadyToNextProcess; };
  ASSERT_TRUE(cooking());
  t.advance(stove->ProcessingTime / 2.0 + 0.5);
  EXPECT_TRUE(cooking()) << "cooks in its full time";
  t.advance(stove->ProcessingTime / 2.0);
  EXPECT_FALSE(cooking());
  EXPECT_EQ(Hand(), nullptr);
}

TEST_F(Hints, TheFirstBurnedItemLeadsToTheBinOnceEver) {
  EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialScript::kBurnTutorialShowed, 0), 0);
  BurnAnEgg();
  ASSERT_NE(Hand(), nullptr) << "no burn hint";
  EXPECT_FALSE(BubbleCovers(Hand()->position()));
  engine::Node* stove = Scene()->Find("Kitchen/pan/stove1");
  EXPECT_EQ(Hand()->position().x, stove->position().x);
  EXPECT_EQ(Bubble(), TutorialScript::kBurnText);
  EXPECT_EQ(PressablePlaces(), std::set<std::string>{"stove1"});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialScript::kBurnTutorialShowed, 0), 1);

  // Picking the burned item up: on the waiter's arrival the hand moves to the bin.
  ASSERT_NE(TapTheHand(), nullptr);
  for (int i = 0; i < 600 && Bubble() != TutorialScript::kBinText; ++i) t.frame();
  t.advance(0.5);
  EXPECT_EQ(Bubble(), TutorialScript::kBinText);
  EXPECT_EQ(PressablePlaces(), std::set<std::string>{"dustbin"});
  EXPECT_FALSE(GameConstants::burnTutorial);

  // The bin takes the burned item and gives every button back.
  ASSERT_NE(TapTheHand(), nullptr);
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_TRUE(PausePressable());
  t.advance(3.0);
  GameDataManager* store = GameDataManager::Instance();
  store->LoadJson();
  EXPECT_EQ(store->data.playerData.stats.itemsInBin, 1);

  // Another level, another burned item: no hint any more.
  OpenLevel();
  BurnAnEgg();
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_TRUE(PausePressable());
}

// A tutorial level of a later restaurant opened on its own scene from a fresh saved game, as a new
// process opens it: the kitchen's sources start filling when play starts.
struct ScriptedLevel {
  int restaurant, level;
};

class LaterTutorials : public ::testing::TestWithParam<ScriptedLevel> {
 protected:
  void SetUp() override {
    GameManager::ResetSession();
    const int r = GetParam().restaurant;
    engine::SceneManager::RegisterScene(1, "Boot", [](engine::Scene& scene) {
      scene.CreateNode("GameDataManager")->AddComponent<GameDataManager>();
      scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
    });
    engine::SceneManager::RegisterScene(2, "MapScene", [](engine::Scene& scene) { scene.CreateNode("Map"); });
    engine::SceneManager::RegisterScene(r + 2, LevelSceneName(r),
                                        [r](engine::Scene& scene) { BuildLevelScene(scene, r); });
    engine::SceneManager::LoadScene(1);
    t.frame();
    GameManager::Instance().CurrentRestorent = r;
    GameManager::Instance().CurrentLevel = GetParam().level;
    engine::SceneManager::LoadScene(r + 2);
    t.frame();
    t.frame();
    t.advance(1.0);
    ASSERT_TRUE(t.tap("Canvas/InstructionPanel/Frame/Play"));
  }
  void TearDown() override { GameManager::ResetSession(); }

  bool WaitForStep(const std::string& instruction) {
    for (int i = 0; i < 1200 && !(Hand() && Bubble() == instruction); ++i) t.advance(0.05);
    t.advance(0.5);
    return Hand() && Bubble() == instruction;
  }

  testing_support::TestRuntime t;
};

// A player taps the hand the moment it rests. On a source that fills by itself the hand waits for an
// item, so the waiter comes back with it and the customer step can be done; the script runs to its end.
TEST_P(LaterTutorials, APlayerWhoTapsTheHandAtOnceFinishesTheScript) {
  ASSERT_TRUE(GameManager::Instance().isInTutorial);
  const auto scripts = LoadTutorialScripts(GetParam().restaurant);
  ASSERT_TRUE(scripts.scripts) << scripts.error;
  const Tutorial& script = scripts.scripts->levels.at(static_cast<size_t>(GetParam().level - 1));
  ASSERT_FALSE(script.tutorialsteps.empty());
  for (const auto& group : script.tutorialsteps)
    for (size_t k = 0; k < group.steps.size(); ++k) {
      const Steps& step = group.steps[k];
      ASSERT_TRUE(WaitForStep(step.Instruction))
          << "step " << k + 1 << " never showed; the bubble says \"" << Bubble() << "\"";
      const engine::Vector3 at = Hand()->position();
      engine::Button* target = engine::Runtime::Current()->HitTest({at.x, at.y});
      ASSERT_NE(target, nullptr) << "step " << k + 1;
      if (step.stepType == StepType::MainFood) {
        const auto* source = target->node()->GetComponent<MainFoodItem>();
        ASSERT_NE(source, nullptr) << "step " << k + 1;
        EXPECT_TRUE(source->isreadyToNextProcess) << "step " << k + 1 << ": the hand points at an empty " << step.id;
      }
      ASSERT_EQ(TapTheHand(), target) << "step " << k + 1;
    }
  for (int i = 0; i < 100 && GameManager::Instance().isInTutorial; ++i) t.advance(0.05);
  EXPECT_FALSE(GameManager::Instance().isInTutorial);
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_EQ(EprisodeManager::Instance()->custmerManager->custmersServed, 1);
}

// The fruit cup fills slowest of all; the fryer's step comes late in a long script.
INSTANTIATE_TEST_SUITE_P(SlowSources, LaterTutorials,
                         ::testing::Values(ScriptedLevel{3, 13}, ScriptedLevel{2, 10}, ScriptedLevel{5, 31}),
                         [](const ::testing::TestParamInfo<ScriptedLevel>& param) {
                           return "Restaurant" + std::to_string(param.param.restaurant) + "Level" +
                                  std::to_string(param.param.level);
                         });

}  // namespace
