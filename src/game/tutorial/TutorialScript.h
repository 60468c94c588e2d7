#pragma once
// The level tutorial's entry points. The kitchen, the waiter and the customers report what happens by
// name (a station or source name, "custmer", "Tip", "dustbin", "emptySpace"); the level controller
// starts the tutorial when play begins; stations and the waiter ask for the burned-item and bin hints.
//
// The scripted steps, the pointer and the speech bubble come with the tutorial itself; until then no
// tutorial runs: `GameManager::isInTutorial` stays false, reports are ignored and no hint is shown.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Button;
}

class TutorialScript : public engine::Component, public engine::SingleInstance<TutorialScript> {
 public:
  // A report of an event in the kitchen, at a customer or at a payment.
  void CheckTutorial(const std::string& name);
  // Play starts (the level controller's play button).
  void StartTutorial();
  // An item burned on the station at `position`; `button` is that station's button.
  void ShowBurnTutorial(engine::Vector3 position, engine::Button* button);
  // The waiter arrives somewhere while the burn hint shows.
  void ShowDustbinTutorial();
  // Gives back every button the tutorial locked.
  void EnableAllBtn();

  // Every report goes through here so callers need not look for the component.
  static void Report(const std::string& name);

  void Awake() override;
  void OnDestroy() override;
};
