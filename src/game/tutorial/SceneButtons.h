#pragma once
// The components of the loaded scene: the buttons for the tutorial's lock and the payment pick-ups that
// give the buttons back, and the kitchen places and customers a tutorial step looks for.
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"

namespace engine {
class Button;
}

// Every component of type T in the active scene, inactive nodes included, in scene order.
template <class T>
std::vector<T*> SceneComponents() {
  std::vector<T*> found;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return found;
  for (int i = 0; i < scene->rootCount(); ++i) {
    auto some = scene->GetRoot(i)->GetComponentsInChildren<T>(true);
    found.insert(found.end(), some.begin(), some.end());
  }
  return found;
}

// Every button of the active scene, inactive ones included.
std::vector<engine::Button*> AllSceneButtons();
// Makes every button of the active scene pressable.
void MakeAllButtonsInteractable();
