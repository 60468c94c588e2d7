/*
 * Sets the text before the opening animation starts, and skips whichever of the two references is
 * unset.
 */
#include "game/map/CongratulationDialog.h"

#include "engine/ui.h"
#include "game/level/PanelAnimationHandler.h"

void CongratulationDialog::ShowPopUp(const std::string& message) {
  if (text) text->text = message;
  if (popUp) PanelAnimationHandler::PanelOnOff(popUp, true, 0);
}

void CongratulationDialog::Close() {
  if (popUp) PanelAnimationHandler::PanelOnOff(popUp, false, 0);
}
