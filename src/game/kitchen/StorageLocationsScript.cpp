/*
 * Keeps one item id, its picture and the free flag in step. OnItemRecive overwrites without
 * checking, so the caller must test isunlocked, isfree and Accepts first.
 */
#include "game/kitchen/StorageLocationsScript.h"

#include <algorithm>

void StorageLocationsScript::Awake() {
  isfree = true;
  items = BuildItemPictureMap(foodItems);
}

bool StorageLocationsScript::Accepts(const std::string& id) const {
  return std::find(DealWithIds.begin(), DealWithIds.end(), id) != DealWithIds.end();
}

void StorageLocationsScript::OnItemRecive(const std::string& Id) {
  currentItemID = Id;
  SetItemPicture(itemImage, currentItemID, items);
  isfree = false;
}

void StorageLocationsScript::OnItemDeliver() {
  currentItemID.clear();
  SetItemPicture(itemImage, currentItemID, items);
  isfree = true;
}
