/*
 * Make takes a button from levelTemplate, then sets its position, name and number labels; slot 2,
 * for instance, lands at x = 120 + 220 * 2 = 560.
 */
#include "game/map/SetLevels.h"

#include "engine/node.h"
#include "engine/ui.h"
#include "game/map/LevelNumbering.h"
#include "game/map/LevelScript.h"

LevelScript* SetLevels::Make(int slot) const {
  if (!levelTemplate) return nullptr;
  LevelScript* level = levelTemplate(slot);
  engine::Node* button = level->node();
  button->localPosition = {kStartX + kStepX * static_cast<float>(slot), kY, 0};
  button->SetName(LevelButtonName(slot));
  const bool showsLevel = MapSlotAt(slot).isLevel();
  for (engine::Label* label : level->LevelNo)
    if (label) label->text = showsLevel ? button->name() : "";
  return level;
}
