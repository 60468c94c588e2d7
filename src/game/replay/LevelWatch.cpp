/*
 * Finds level starts and ends by comparing the level manager's present state with what the
 * previous Poll remembered, so the level code need not report them.
 */
#include "game/replay/LevelWatch.h"

#include "engine/json_record.h"
#include "engine/state_digest.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"

namespace replay {

namespace {

uint64_t SavedGameDigest() {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return 0;
  std::string text;
  engine::json::DumpTo(text, store->data);
  return engine::BytesDigest(text);
}

}  // namespace

std::vector<EventBody> LevelWatch::Poll() {
  std::vector<EventBody> events;
  EprisodeManager* level = EprisodeManager::HasRegistered() ? EprisodeManager::Instance() : nullptr;
  if (!level) return events;
  const GameManager& session = GameManager::Instance();
  // Compares the manager's id, not the level number, so a new manager for the same level counts as
  // a new start. Clearing levelEnded_ lets that level's end be reported, once.
  if (level->id() != levelComponent_) {
    levelComponent_ = level->id();
    levelEnded_ = false;
    events.push_back(LevelStartEvent{session.CurrentRestorent, session.CurrentLevel, SavedGameDigest()});
  }
  if (level->LevelEnded && !levelEnded_) {
    levelEnded_ = true;
    events.push_back(LevelEndEvent{session.CurrentRestorent, session.CurrentLevel, level->earnedStars > 0,
                                   level->earnedStars, level->eprisodeEarnedCoins});
  }
  return events;
}

}  // namespace replay
