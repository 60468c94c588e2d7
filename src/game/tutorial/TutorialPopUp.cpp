#include "game/tutorial/TutorialPopUp.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/data/GameManager.h"

void TutorialPopUp::Show_TutorialText(const std::string& text) {
  if (TutorialText) TutorialText->text = text;
}

void TutorialPopUp::Start() {
  const int level = GameManager::Instance().CurrentLevel;
  if (level == 16 || level == 31) node()->localPosition.y -= kLoweredBy;
}
