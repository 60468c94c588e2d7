#include "game/tutorial/TutorialScript.h"

#include "engine/node.h"
#include "game/data/GameManager.h"

void TutorialScript::Awake() {
  if (!ClaimOrDestroy(this)) return;
  GameManager::Instance().isInTutorial = false;
}

void TutorialScript::OnDestroy() {
  Unregister(this);
}

// No tutorial script runs yet (see the header): reports, the start and the hints have nothing to act on.
void TutorialScript::CheckTutorial(const std::string& /*name*/) {}
void TutorialScript::StartTutorial() {}
void TutorialScript::ShowBurnTutorial(engine::Vector3 /*position*/, engine::Button* /*button*/) {}
void TutorialScript::ShowDustbinTutorial() {}
void TutorialScript::EnableAllBtn() {}

void TutorialScript::Report(const std::string& name) {
  if (TutorialScript* tutorial = Instance()) tutorial->CheckTutorial(name);
}
