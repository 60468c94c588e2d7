#pragma once
// A small level scene for the level and customer tests: the data store and sound manager of the boot
// scene, then a level scene with the HUD, the panels the controller drives, a few seats with their
// payment piles and a few customer figures. No kitchen: tests hand items to customers as the waiter
// does, through CustmersScript::OnOrderComplete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "support/test_runtime.h"

namespace engine {
class Node;
class Button;
}  // namespace engine
class EprisodeManager;
class CustmerManager;
class CustmersScript;
class TipScript;
class GameDataManager;

namespace level_fixture {

// Restaurant 1 sells egg (upgradable, level 2, cookable, 5/8 coins), bread (upgradable, level 1, 3/4),
// cheese (2), coffee (12) and orange (8); restaurant 2 has no shop. Each has 12 levels of 120 s with
// target 20 and two customers (coffee; orange). The first restaurant has 4 open levels.
GameData Defaults();

struct LevelOptions {
  int restaurant = 1;
  int level = 1;
  int seats = 3;
  int figures = 4;
};

class LevelTest : public ::testing::Test {
 protected:
  LevelTest();
  ~LevelTest() override;

  // Starts the store with `data`, then loads the level scene and runs its first frame: the instruction
  // panel is open.
  void StartLevel(LevelOptions options = {});
  // The instruction panel's play button.
  void Play();
  // Runs `seconds` of game time at 60 frames a second (also real time while the game runs).
  void Advance(double seconds) { rt.advance(seconds); }
  // The customer seated on `seat`, or nullptr.
  CustmersScript* CustomerOn(int seat) const;
  // Seated customers that have ordered, in seat order.
  std::vector<CustmersScript*> Ordering() const;
  // Hands every open order of the customer over, as the waiter would.
  void ServeAll(CustmersScript* customer);
  // Taps the payment pile of a seat; false when its button did not take the tap.
  bool TapPile(int seat);
  // The saved game as stored in the file.
  GameData Saved() const;
  std::string Text(const std::string& path) const;
  bool Shown(const std::string& path) const;
  bool Press(const std::string& path) { return rt.tap(path); }

  testing_support::TestRuntime rt;
  GameData data = Defaults();
  EprisodeManager* level = nullptr;
  CustmerManager* customers = nullptr;
  std::vector<CustmersScript*> figures;
  std::vector<TipScript*> piles;
  std::vector<engine::Node*> seats;
  GameDataManager* store = nullptr;
};

}  // namespace level_fixture
