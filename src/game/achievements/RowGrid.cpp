/*
 * Each Update places every child by sibling index: index 8 gives column 1, row 1, so (425, 142).
 */
#include "game/achievements/RowGrid.h"

#include "engine/node.h"

void RowGrid::Update() {
  for (int i = 0; i < node()->childCount(); ++i) {
    const int column = i / kRowsPerColumn;
    node()->GetChild(i)->localPosition = {column == 0 ? -425.0f : 425.0f,
                                          kFirstRowY - kRowStep * static_cast<float>(i % kRowsPerColumn), 0};
  }
}
