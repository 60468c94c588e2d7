#include "game/level/PanelAnimationHandler.h"

#include "engine/motions.h"
#include "engine/node.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/level/SoundManager.h"

namespace {

engine::Vector3 Uniform(float s) {
  return {s, s, s};
}

}  // namespace

void PanelAnimationHandler::PanelOnOff(engine::Node* panel, bool isOn, int child) {
  if (!panel) return;
  engine::Node* part = panel->GetChild(child);
  if (!part) {  // nothing to animate: just show or hide
    panel->SetActive(isOn);
    return;
  }
  // A panel opened while it still closes (or the reverse) takes the new direction from here.
  engine::Tween::KillAll(part);
  if (isOn) {
    part->localScale = Uniform(0.6f);
    panel->SetActive(true);
    if (engine::Time::timeScale() > 0) engine::FadeIn(part, kStepSeconds);  // a frozen game shows it at once
  } else if (auto* group = part->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 1;  // a fade cut short by closing
  }
  SoundManager::PlayEvent(&EventSounds::popUpSound);
  engine::Tween::Scale(part, Uniform(1.2f), kStepSeconds).OnComplete([panel, part, isOn] {
    engine::Tween::Scale(part, Uniform(isOn ? 1.0f : 0.6f), kStepSeconds).OnComplete([panel, part, isOn] {
      if (isOn) return;
      panel->SetActive(false);
      part->localScale = Uniform(1.0f);
    });
  });
}
