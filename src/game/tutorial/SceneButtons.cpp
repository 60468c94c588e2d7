#include "game/tutorial/SceneButtons.h"

#include "engine/ui.h"

std::vector<engine::Button*> AllSceneButtons() {
  return SceneComponents<engine::Button>();
}

void MakeAllButtonsInteractable() {
  for (engine::Button* button : AllSceneButtons()) button->interactable = true;
}
