#include "game/tutorial/SceneButtons.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"

std::vector<engine::Button*> AllSceneButtons() {
  std::vector<engine::Button*> buttons;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return buttons;
  for (int i = 0; i < scene->rootCount(); ++i) {
    auto found = scene->GetRoot(i)->GetComponentsInChildren<engine::Button>(true);
    buttons.insert(buttons.end(), found.begin(), found.end());
  }
  return buttons;
}

void MakeAllButtonsInteractable() {
  for (engine::Button* button : AllSceneButtons()) button->interactable = true;
}
