#include "game/map/UnlockCafeText.h"

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/map/LevelNumbering.h"

namespace {

constexpr const char* kShowRequirement = "ShowRequirement";

}  // namespace

void UnlockCafeText::Start() {
  Invoke(
      kShowRequirement, [this] { ShowRequirement(); }, 0.5);
}

void UnlockCafeText::ShowRequirement() {
  auto* store = GameDataManager::Instance();
  // A reference to the store's list: a conditional with an empty list as its other arm would copy it.
  static const std::vector<Resturant> kNone;
  const auto& restorent = store ? store->data.restorent : kNone;
  if (!store || CafeNo < 1 || CafeNo >= static_cast<int>(restorent.size()) ||
      restorent[static_cast<size_t>(CafeNo)].isUnlocked) {
    node()->SetActive(false);  // open, or no such restaurant: nothing to ask for
    return;
  }
  const int totalStars = store->data.playerData.stats.totalStars;
  const int needed = restorent[static_cast<size_t>(CafeNo)].unlockOnStars;
  // With the stars in hand the restaurant still waits for a won last level of the one before it.
  const int lastLevel = static_cast<int>(restorent[static_cast<size_t>(CafeNo) - 1].eprisode.size());
  if (ReqStars)
    ReqStars->text = totalStars >= needed ? "Win level " + std::to_string(GlobalLevelNumber({CafeNo, lastLevel}))
                                          : std::to_string(totalStars) + "/" + std::to_string(needed);
}
