/*
 * Sets or clears the parked item's id together with its picture, so the two stay in step.
 */
#include "game/kitchen/EmptySpaceScript.h"

#include "game/kitchen/ItemPicture.h"

void EmptySpaceScript::OnReciveItem(const std::string& id, const std::string& picture) {
  currentItemId = id;
  ShowPicture(itemImage, picture);
}

void EmptySpaceScript::OnDeliverItem() {
  currentItemId.clear();
  ClearPicture(itemImage);
}
