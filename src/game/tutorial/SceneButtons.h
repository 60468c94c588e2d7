#pragma once
// The buttons of the loaded scene, for the tutorial's lock and the payment pick-ups that give the
// buttons back.
#include <vector>

namespace engine {
class Button;
}

// Every button of the active scene, inactive ones included.
std::vector<engine::Button*> AllSceneButtons();
// Makes every button of the active scene pressable.
void MakeAllButtonsInteractable();
