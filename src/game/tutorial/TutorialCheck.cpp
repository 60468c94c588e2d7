/*
 * Ties the HUD's visibility to this component's enable and disable callbacks; either node may be
 * unset.
 */
#include "game/tutorial/TutorialCheck.h"

#include "engine/node.h"

void TutorialCheck::OnEnable() {
  if (Hud) Hud->SetActive(false);
}

void TutorialCheck::OnDisable() {
  if (Tutorial_Dialog) Tutorial_Dialog->SetActive(false);
  if (Hud) Hud->SetActive(true);
}
