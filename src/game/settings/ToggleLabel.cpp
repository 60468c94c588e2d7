/*
 * Polls the toggle on every update, so label and picture also follow silent changes.
 */
#include "game/settings/ToggleLabel.h"

#include "engine/ui.h"

void ToggleLabel::Update() {
  if (!toggle) return;
  if (label) label->text = toggle->isOn() ? "ON" : "OFF";
  if (picture) picture->sprite = toggle->isOn() ? "button_green" : "button_grey";
}
