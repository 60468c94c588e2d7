/*
 * Polls the slider on every update, so the fill also follows values set without notification.
 */
#include "game/settings/SliderBar.h"

#include "engine/ui.h"

void SliderBar::Update() {
  if (slider && fill) fill->fillAmount = slider->value();
}
