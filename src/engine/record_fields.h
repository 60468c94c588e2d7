#pragma once
// One field list per record drives reading, writing and validation, so the three never disagree.
// A record lists its fields, in stored order, in a `Fields` member template:
//
//   struct BuyPrice {
//     int coins = 0;
//     int daimonds = 0;
//     template <class V> void Fields(V& v) { v("coins", coins); v("daimonds", daimonds); }
//   };
//
// A field may carry an allowed range: v("CurrentLevel", CurrentLevel, engine::IntRange{0, 100}).
// Reading and writing live in engine/json_record.h; include it only where records are read or written.
#include <cstdint>

namespace engine {

struct IntRange {
  int64_t min;
  int64_t max;
};

}  // namespace engine
