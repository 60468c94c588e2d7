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
// A field may also be a list of bounded length kept inline (InlineList below): it reads and writes as an
// array, and a longer array reads as its first `capacity()` entries, with a warning.
// Reading and writing live in engine/json_record.h; include it only where records are read or written.
#include <concepts>
#include <cstddef>
#include <cstdint>

namespace engine {

struct IntRange {
  int64_t min;
  int64_t max;
};

// A list that holds at most `capacity()` entries in place: begin/end, size, push_back and clear.
template <class T>
concept InlineList = requires(T& list, const typename T::value_type& item) {
  { T::capacity() } -> std::convertible_to<size_t>;
  { list.size() } -> std::convertible_to<size_t>;
  list.begin();
  list.end();
  list.push_back(item);
  list.clear();
};

}  // namespace engine
