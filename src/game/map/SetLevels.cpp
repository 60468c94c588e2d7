#include "game/map/SetLevels.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/map/LevelNumbering.h"
#include "game/map/LevelScript.h"

void SetLevels::Generate() {
  if (!isset || !levelTemplate) return;
  for (LevelScript* level : Levels) level->node()->Destroy();
  Levels.clear();
  for (int k = 0; k < kMapSlotCount; ++k) {
    LevelScript* level = levelTemplate(k);
    engine::Node* button = level->node();
    button->localPosition = {kStartX + kStepX * static_cast<float>(k), kY, 0};
    button->SetName(LevelButtonName(k));
    const bool showsLevel = MapSlotAt(k).isLevel();
    for (engine::Label* label : level->LevelNo)
      if (label) label->text = showsLevel ? button->name() : "";
    Levels.push_back(level);
  }
  isset = false;
}
