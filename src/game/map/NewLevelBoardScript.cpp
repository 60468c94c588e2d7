/*
 * Start sets one endless back-and-forth scale tween on the board, if set.
 */
#include "game/map/NewLevelBoardScript.h"

#include "engine/tween.h"

void NewLevelBoardScript::Start() {
  if (board) engine::Tween::Scale(board, value, speed).SetLoops(-1, engine::LoopType::Yoyo);
}
