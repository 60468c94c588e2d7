/*
 * Finds the active scene's buttons and switches them in bulk, with a lock that remembers which
 * ones it took.
 */
#include "game/tutorial/SceneButtons.h"

#include "engine/ui.h"

std::vector<engine::Button*> AllSceneButtons() {
  return SceneComponents<engine::Button>();
}

void MakeAllButtonsInteractable() {
  for (engine::Button* button : AllSceneButtons()) button->interactable = true;
}

void SceneButtonLock::LockAll() {
  // Emptying the old list first keeps a button from being held twice when locks follow each other.
  Release();
  for (engine::Button* button : AllSceneButtons()) {
    button->interactable = false;
    locked_.emplace_back(button);
  }
}

void SceneButtonLock::Release() {
  for (const engine::Handle<engine::Button>& held : locked_)
    if (engine::Button* button = held.get()) button->interactable = true;
  locked_.clear();
}
