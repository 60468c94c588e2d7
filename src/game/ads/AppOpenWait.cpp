/*
 * A named repeating call adds 0.25 per tick, 1.0 in all by the fourth; the fifth cancels it and
 * hides the panel.
 */
#include "game/ads/AppOpenWait.h"

#include "engine/node.h"
#include "engine/ui.h"

namespace {
constexpr const char* kStepCall = "AppOpenWaitStep";
}

void AppOpenWait::Start() {
  InvokeRepeating(
      kStepCall, [this] { Step(); }, 1.0, 1.0);
}

void AppOpenWait::Step() {
  if (FillBar) FillBar->fillAmount += kFillStep;
  if (++steps_ < kSteps) return;
  CancelInvoke(kStepCall);
  if (LoadingPanal) LoadingPanal->SetActive(false);
}
