#pragma once
// Notices, between frames, that a level has started or ended, with what a recording keeps of it. The
// recorder and the playback watch the game the same way, so their level events can be compared.
#include <cstdint>
#include <vector>

#include "game/replay/Recording.h"

namespace replay {

class LevelWatch {
 public:
  // The level starts and ends since the last call (at most one of each, the start first).
  std::vector<EventBody> Poll();

 private:
  uint64_t levelComponent_ = 0;  // id of the level manager of the level being played
  bool levelEnded_ = false;
};

}  // namespace replay
