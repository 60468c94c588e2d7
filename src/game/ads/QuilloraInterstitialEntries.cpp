// The facade's entries for the interstitial time check and the ad break: InterestitialsManager, beside
// the facade on its node, serves them.
#include "game/ads/InterestitialsManager.h"
#include "game/ads/Quillora.h"

bool Quillora::canShowInterBecauseOfTimeCheck() {
  auto* interstitials = InterestitialsManager::Instance();
  return interstitials && interstitials->canShowInterBecauseOfTimeCheck();
}

void Quillora::setAdBreakCallBack(AdCallback callback, bool runOnlyOnce) {
  if (auto* interstitials = InterestitialsManager::Instance())
    interstitials->setAdBreakCallBack(std::move(callback), runOnlyOnce);
  else
    log("Interstitials are not available.");
}

void Quillora::stopAdBreakLogic() {
  if (auto* interstitials = InterestitialsManager::Instance()) interstitials->stopAdBreakLogic();
}
