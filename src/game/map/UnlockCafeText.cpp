#include "game/map/UnlockCafeText.h"

#include <string>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"

void UnlockCafeText::Start() {
  Invoke(
      "ShowRequirement", [this] { ShowRequirement(); }, 0.5);
}

void UnlockCafeText::ShowRequirement() {
  auto* store = GameDataManager::Instance();
  if (!store || CafeNo < 0 || CafeNo >= static_cast<int>(store->data.restorent.size())) {
    node()->SetActive(false);  // no such restaurant: nothing to ask for
    return;
  }
  const int totalStars = store->data.playerData.stats.totalStars;
  const int needed = store->data.restorent[static_cast<size_t>(CafeNo)].unlockOnStars;
  if (ReqStars) ReqStars->text = std::to_string(totalStars) + "/" + std::to_string(needed);
  if (totalStars >= needed) node()->SetActive(false);
}
