/*
 * Forwards a level button's click to the map and picks its marker node.
 */
#include "game/map/LevelScript.h"

#include "engine/node.h"
#include "game/map/MapSelectionScript.h"

void LevelScript::Awake() {
  if (node()->childCount() > 0) ProPic = node()->GetChild(node()->childCount() - 1);
}

void LevelScript::BtnClicked() {
  if (mSS) mSS->OnLevelClick(node());
}
