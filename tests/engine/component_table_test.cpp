// The table of live components by id: ids across several pages, removals, and a page given back and
// taken again.
#include "engine/component_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A distinct address for each id; the table never looks behind it.
engine::Component* Fake(uint64_t id) {
  static std::vector<char> cells(80000);
  return reinterpret_cast<engine::Component*>(&cells.at(id));
}

TEST(ComponentTable, FindsWhatIsLiveAcrossPagesAndNothingElse) {
  engine::ComponentTable table;
  const std::vector<uint64_t> ids = {1, 2, 1023, 1024, 1025, 5000, 70000};
  for (uint64_t id : ids) table.Add(id, Fake(id));
  for (uint64_t id : ids) EXPECT_EQ(table.Find(id), Fake(id)) << id;
  for (uint64_t id : {0, 3, 1022, 1026, 4999, 69999, 70001, 1000000}) EXPECT_FALSE(table.contains(id)) << id;

  // Emptying a page gives it back; its ids are gone, the neighbours' stay, and it can be filled again.
  table.Remove(1024);
  table.Remove(1025);
  table.Remove(1025);  // twice, and an id never added, change nothing
  table.Remove(4000);
  EXPECT_FALSE(table.contains(1024));
  EXPECT_FALSE(table.contains(1025));
  EXPECT_EQ(table.Find(1023), Fake(1023));
  EXPECT_EQ(table.Find(5000), Fake(5000));
  table.Add(1030, Fake(1030));
  EXPECT_EQ(table.Find(1030), Fake(1030));
  EXPECT_FALSE(table.contains(1024));

  // A page stays while any of its ids is live.
  table.Remove(1);
  EXPECT_EQ(table.Find(2), Fake(2));
  table.Remove(2);
  table.Remove(1023);
  for (uint64_t id : {1, 2, 1023}) EXPECT_FALSE(table.contains(id)) << id;
}

}  // namespace
