#pragma once
// The level tutorial: the first time a level that brings a new item is played, its script (groups of
// steps) runs. Each step locks every button of the scene but one, points the hand at that one and says
// what to do in the speech bubble; the kitchen, the waiter and the customers report what happens by
// name (a station or source name, "custmer", "Tip", "dustbin", "emptySpace"), and a report that names
// the shown step's target brings the next step. While it runs `GameManager::isInTutorial` is set, which
// makes the level easier (halved kitchen times, no burning, patient customers, one arrival at a time,
// a frozen clock); when the last group ends the level's `isTutorialCompleted` is saved.
//
// In any level the same hand and bubble show two one-off hints: what to do with the first burned item,
// and then where the bin is. Pressing the bin gives the buttons back.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/tutorial/SceneButtons.h"
#include "game/tutorial/Tutorial.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class TutorialPopUp;
class TutorialPointer;

class TutorialScript : public engine::Component, public engine::SingleInstance<TutorialScript> {
 public:
  static constexpr float kCustmerScale = 2.0f;
  static constexpr float kPlaceScale = 1.3f;
  static constexpr float kDrinkRaise = 100;      // drink sources get the hand this much higher
  static constexpr double kTipStepDelay = 2.0;   // the coin pile appears after the customer leaves
  static constexpr float kBurnBubbleDrop = 700;  // the burn hint's bubble sits this much lower
  static constexpr const char* kBurnTutorialShowed = "BurnTutorialShowed";
  static constexpr const char* kBurnText = "You have burned an item. Pick it up to throw in the trash";
  static constexpr const char* kBinText = "Tap on trash to thrown the item";
  // An empty source a step is waiting for is looked at again this often.
  static constexpr double kSourceLookDelay = 0.1;
  static constexpr const char* kWaitForSource = "WaitForSource";

  std::vector<Tutorial> tutorial;         // by level - 1; set by the scene
  int currntstep = 1;                     // the next step of the current group to show, from 1
  int currentTutorial = 1;                // the current group, from 1
  engine::Node* TutorialImage = nullptr;  // the hand (with a TutorialPointer)
  ::TutorialPopUp* TutorialPopUp = nullptr;
  SceneButtonLock b;  // buttons locked by the tutorial, given back by EnableAllBtn
  bool istutorialstart = false;
  engine::Node* dustbin = nullptr;  // the bin hint points here

  // A report of an event in the kitchen, at a customer or at a payment.
  void CheckTutorial(const std::string& name);
  // Play starts (the level controller's play button): nothing is pressable until the first step.
  void StartTutorial();
  // An item burned on the station at `position`; `button` is that station's button.
  void ShowBurnTutorial(engine::Vector3 position, engine::Button* button);
  // The waiter arrives somewhere while the burn hint shows.
  void ShowDustbinTutorial();
  // Gives back every button the tutorial locked, and hides the hand and the bubble.
  void EnableAllBtn();
  // The bin was pressed: ends the bin hint.
  void OnDustbinPressed();

  // Every report goes through here so callers need not look for the component.
  static void Report(const std::string& name);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  const Tutorial* CurrentScript() const;
  void LockAll();
  void Lock();  // LockAll and one more step
  void PointAt(engine::Vector3 position, float scale, engine::Button* target, const std::string& text);
  void ShowStep(const Steps& step);
  // Shows `step` (a source's) once that source holds an item.
  void WaitForSource(const Steps& step);
  void TipStep();
  void GroupEnd();
  void HidePointer();
  bool binHint_ = false;  // the bin hint shows: the bin's press gives the buttons back
};
