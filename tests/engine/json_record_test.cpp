/*
 * Checks that a record survives the trip to JSON text and back, and what reading does with input
 * that doesn't fit. Outer and Inner name their members in a Fields template, and both Dump and
 * Parse work from that one list. The table test reads small texts into fresh records and compares
 * the result and the logged warning. The last test shows the harder failure, where the text as a
 * whole is refused.
 */
#include "engine/json_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_runtime.h"

namespace {

using testing_support::TestRuntime;

enum class Kind { A = 0, B = 7 };

struct Inner {
  int coins = 0;
  std::string label;
  // The visitor's type decides whether this writes or reads, so the keys and their order here are
  // the format itself.
  template <class V>
  void Fields(V& v) {
    v("coins", coins);
    v("label", label);
  }
  bool operator==(const Inner&) const = default;
};

struct Outer {
  std::vector<Inner> items;
  bool open = false;
  float speed = 1.5f;
  Kind kind = Kind::A;
  int level = 1;
  int64_t stamp = 0;
  template <class V>
  void Fields(V& v) {
    v("items", items);
    v("open", open);
    v("speed", speed);
    v("kind", kind);
    // The range travels with the field: 4 passes, while 11 is refused and leaves the default of 1.
    v("level", level, engine::IntRange{0, 10});
    v("stamp", stamp);
  }
  bool operator==(const Outer&) const = default;
};

TEST(JsonRecord, WritesKeysInFieldOrderCompactAndReadsBack) {
  TestRuntime t;
  // The values are picked to be awkward: a quote that needs escaping, a float that must print as
  // 0.1 and not as its longer double form, an enum written as its number, and a stamp too large
  // for 32 bits.
  Outer o{{{3, "a\"b"}, {0, ""}}, true, 0.1f, Kind::B, 4, 1767225600000};
  const std::string text = engine::json::Dump(o);
  EXPECT_EQ(
      text,
      R"({"items":[{"coins":3,"label":"a\"b"},{"coins":0,"label":""}],"open":true,"speed":0.1,"kind":7,"level":4,"stamp":1767225600000})");
  Outer back;
  ASSERT_TRUE(engine::json::Parse(text, back));
  EXPECT_EQ(back, o);
}

TEST(JsonRecord, MissingWrongAndOutOfRangeValuesKeepDefaultsAndNumbersOfTheWrongFormKeepTheirValue) {
  TestRuntime t;
  struct Case {
    const char* text;
    Outer expected;
    const char* warning;  // nullptr: none
  };
  // An expected {} means every default stayed. A bad value costs only its own field: with coins at
  // 1e20 the item is still added, holding coins 0. 2.0 has no fraction to lose, so it reads as 2
  // without a warning.
  const Case cases[] = {
      {R"({"open":true,"unknown":5})", {{}, true, 1.5f, Kind::A, 1, 0}, nullptr},
      {R"({"level":"3x"})", {}, "level: expected a whole number"},
      {R"({"level":true})", {}, "level: expected a whole number"},
      // Numbers in the wrong form keep their value.
      {R"({"level":"3"})", {{}, false, 1.5f, Kind::A, 3, 0}, "level: a number written as text; read as 3"},
      {R"({"level":3.75})",
       {{}, false, 1.5f, Kind::A, 3, 0},
       "level: a fraction where a whole number belongs; read as 3"},
      {R"({"speed":" 0.25"})", {{}, false, 0.25f, Kind::A, 1, 0}, "speed: a number written as text; read as  0.25"},
      {R"({"speed":"nan"})", {}, "speed: expected a number"},
      {R"({"level":11})", {}, "level: number out of range"},
      {R"({"level":2.0,"speed":2})", {{}, false, 2.0f, Kind::A, 2, 0}, nullptr},
      {R"({"items":[{"coins":1e20}]})",
       {{{0, ""}}, false, 1.5f, Kind::A, 1, 0},
       "items[0].coins: expected a whole number"},
      {R"({"items":{}})", {}, "items: expected an array"},
      {R"({"open":1})", {}, "open: expected true or false"},
  };
  for (const auto& c : cases) {
    // Without this, a warning from an earlier row could satisfy this row's check, or break a row
    // that expects silence.
    t.runtime().ClearLog();
    Outer o;
    ASSERT_TRUE(engine::json::Parse(c.text, o)) << c.text;
    EXPECT_EQ(o, c.expected) << c.text;
    if (c.warning)
      EXPECT_TRUE(t.logged(c.warning)) << c.text;
    else
      EXPECT_TRUE(t.runtime().logLines().empty()) << c.text;
  }
}

TEST(JsonRecord, RejectsTextThatIsNotAnObject) {
  TestRuntime t;
  for (const char* text : {"", "[1,2]", "{\"open\":", "null"}) {
    Outer o;
    // 9 is not the default, so a reset to defaults would show up as well as a partial read.
    o.level = 9;
    std::string error;
    EXPECT_FALSE(engine::json::Parse(text, o, &error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(o.level, 9) << "a failed parse leaves the record untouched";
  }
}

}  // namespace
