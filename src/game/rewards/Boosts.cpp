/*
 * Maps a booster kind to its name, its saved count and its session flag, so that callers can treat
 * the kinds alike. The count and flag lookups return pointers into the owning objects, and writing
 * through them changes those objects directly.
 */
#include "game/rewards/Boosts.h"

#include <string>

#include "game/analytics/FirebaseManager.h"
#include "game/analytics/LevelAnalytics.h"
#include "game/data/GameData.h"
#include "game/data/GameManager.h"

// The names are also stored in preferences and sent to analytics, so changing one breaks the match
// with a value saved earlier.
std::string_view BoostName(Boosts boost) {
  switch (boost) {
    case Boosts::NOBurn:
      return "NOBurn";
    case Boosts::NoAngery:
      return "NoAngery";
    case Boosts::InstantCook:
      return "InstantCook";
    case Boosts::WaiterspeedUp:
      return "WaiterspeedUp";
    case Boosts::doubleCoins:
      return "doubleCoins";
    case Boosts::None:
      break;
  }
  return "None";
}

// The pointer is only good for as long as the given counts exist.
int* BoostCount(Bosters& counts, Boosts boost) {
  switch (boost) {
    case Boosts::NOBurn:
      return &counts.noBurn;
    case Boosts::NoAngery:
      return &counts.noAngery;
    case Boosts::InstantCook:
      return &counts.instantCook;
    case Boosts::WaiterspeedUp:
      return &counts.speedUp;
    case Boosts::doubleCoins:
      return &counts.doubleCoins;
    case Boosts::None:
      break;
  }
  return nullptr;
}

bool* BoostFlag(Boosts boost) {
  GameManager& session = GameManager::Instance();
  switch (boost) {
    case Boosts::NOBurn:
      return &session.isNoBurnBoostActive;
    case Boosts::NoAngery:
      return &session.isNoAngeryBoostActive;
    case Boosts::InstantCook:
      return &session.isInstantCookBoostActive;
    case Boosts::WaiterspeedUp:
      return &session.isWaiterBoostActive;
    case Boosts::doubleCoins:
      return &session.is2XCoinsBoostActive;
    case Boosts::None:
      break;
  }
  return nullptr;
}

void ReportBoostUse(Boosts boost) {
  // None would turn into -1 in the conversion below, while NOBurn (1) becomes 0 and doubleCoins
  // (5) becomes 4.
  if (boost == Boosts::None) return;
  // PowerUp1 … PowerUp5 in the order of the kinds.
  const auto standard = static_cast<FirebaseManager::PowerUpNames>(static_cast<int>(boost) - 1);
  LevelAnalytics::PowerUpUsed(standard, std::string(BoostName(boost)));
}
