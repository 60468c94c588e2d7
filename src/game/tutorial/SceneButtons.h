#pragma once
// The components of the loaded scene: the buttons for the tutorial's lock and the payment pick-ups that
// give the buttons back, and the kitchen places and customers a tutorial step looks for.
#include <vector>

#include "engine/handle.h"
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

// The buttons a tutorial makes non-interactive while it points at one place, held by weak handles: a
// button destroyed before they are given back is passed over.
class SceneButtonLock {
 public:
  // Gives back what it held, then makes every button of the active scene non-interactive.
  void LockAll();
  // Makes the buttons it locked pressable again.
  void Release();

 private:
  std::vector<engine::Handle<engine::Button>> locked_;
};
