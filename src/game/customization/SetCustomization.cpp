/*
 * Puts one element of the restaurant's theme in use onto the image of its own node, once, at
 * start. A theme selected afterwards is not picked up by a picture that has already started.
 */
#include "game/customization/SetCustomization.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/customization/CustomizationManager.h"
#include "game/data/GameManager.h"

void SetCustomization::Start() {
  CustomizationManager* manager = CustomizationManager::Instance();
  // CurrentRestorent counts from 1 and Chosen from 0, hence the subtraction.
  const CustomRestaurant* chosen = manager ? manager->Chosen(GameManager::Instance().CurrentRestorent - 1) : nullptr;
  auto* image = node()->GetComponent<engine::Image>();
  if (!chosen || !image) return;  // no themes: the scene's own picture stays
  switch (uiType) {
    case UiType::frontTable:
      image->sprite = chosen->frontTable;
      break;
    case UiType::centerTable:
      image->sprite = chosen->centerTable;
      break;
    case UiType::backTable:
      image->sprite = chosen->backTable;
      break;
    case UiType::dinningTable:
      image->sprite = chosen->dinningTable;
      break;
    case UiType::bg:
      image->sprite = chosen->bg;
      break;
  }
}
