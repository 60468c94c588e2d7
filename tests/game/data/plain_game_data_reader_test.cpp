// Game data read straight from the text: the same tree and warnings as the full reader, for the plain
// form the game writes and for every kind of text it must leave to the full reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build_info.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "game/data/PlainGameDataReader.h"
#include "support/golden_game_data.h"

namespace {

// Checks the quick reader for plainly written game data against the full JSON reader. Each case is
// a text, mostly the golden document with one spot changed, with a flag saying whether
// ReadPlainGameData should take it. The text then goes through ParseGameData and
// engine::json::Parse, which must agree on success, reason, warnings and tree. So a wrong flag and
// a wrong result show up as separate failures.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // Fails when the text to replace is not there; otherwise a case could pass on the unchanged
  // golden document.
  EXPECT_NE(at, std::string::npos) << from;
  // Replaces the first match and no other, so the case with spaces and line breaks alters one
  // comma and one colon.
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// ParseGameData gives what engine::json::Parse gives: success, tree (as written back) and warnings.
void ExpectSameAsTheFullReader(const std::string& text) {
  GameData full, fast;
  std::string fullWhy, fastWhy;
  // Starts at -1, which is no possible count, so a reader that leaves the number unset differs
  // from one that sets it.
  int fullWarnings = -1, fastWarnings = -1;
  const bool fullRead = engine::json::Parse(text, full, &fullWhy, &fullWarnings);
  const bool fastRead = ParseGameData(text, fast, &fastWhy, &fastWarnings);
  ASSERT_EQ(fastRead, fullRead);
  EXPECT_EQ(fastWhy, fullWhy);
  // After a failed read the reason has been compared, and the trees and warning counts are left
  // out.
  if (!fullRead) return;
  EXPECT_EQ(fastWarnings, fullWarnings);
  // Compared as written text, because == takes -0 and 0 as equal.
  EXPECT_EQ(engine::json::Dump(fast), engine::json::Dump(full));
}

TEST(PlainGameDataReader, ReadsTheShippedAndWrittenFormsExactlyAndLeavesEverythingElseToTheFullReader) {
  const std::string golden = engine::json::Dump(testing_support::GoldenGameData());
  const auto shipped = engine::ReadFile(std::filesystem::path(emberfold::build::kAssetsDir) / "GameData.json");
  ASSERT_TRUE(shipped);
  struct Case {
    const char* what;
    std::string text;
    bool plain;  // taken by the plain reader
  };
  // Several cases sit just past a limit: 3000000000 is above the largest 32-bit int, 2147483647,
  // and 1e39 is above the largest float, about 3.4e38. Three dishes are still taken, while four
  // are left to the full reader.
  const std::vector<Case> cases = {
      {"the shipped default game data", *shipped, true},
      {"a saved game as the store writes it", golden, true},
      {"spaces and line breaks", Replaced(Replaced(golden, ",", " ,\n\t"), ":", "\r\n: "), true},
      {"a whole number for a time", Replaced(golden, "\"eprisodeTime\":90.5", "\"eprisodeTime\":90"), true},
      {"minus zero for a time", Replaced(golden, "\"eprisodeTime\":90.5", "\"eprisodeTime\":-0"), true},
      {"an exponent for a time", Replaced(golden, "\"eprisodeTime\":90.5", "\"eprisodeTime\":9.05E+1"), true},
      {"a counter as text", Replaced(golden, "\"xP\":2", "\"xP\":\"2\""), false},
      {"a fraction for a counter", Replaced(golden, "\"xP\":2", "\"xP\":2.5"), false},
      {"a whole fraction for a counter", Replaced(golden, "\"xP\":2", "\"xP\":2.0"), false},
      {"a counter beyond int", Replaced(golden, "\"xP\":2", "\"xP\":3000000000"), false},
      {"a counter beyond 64 bits", Replaced(golden, "\"xP\":2", "\"xP\":99999999999999999999"), false},
      {"a leading zero", Replaced(golden, "\"xP\":2", "\"xP\":02"), false},
      {"a customer without a dish", Replaced(golden, "\"orders\":[7,1]", "\"orders\":[]"), true},
      {"three dishes for a customer", Replaced(golden, "\"orders\":[7,1]", "\"orders\":[7,1,2]"), true},
      {"four dishes for a customer", Replaced(golden, "\"orders\":[7,1]", "\"orders\":[7,1,2,3]"), false},
      {"a mission outside its list", Replaced(golden, "\"levelExtraMission\":2", "\"levelExtraMission\":9"), false},
      {"a time beyond float", Replaced(golden, "\"eprisodeTime\":90.5", "\"eprisodeTime\":1e39"), false},
      {"null", Replaced(golden, "\"xP\":2", "\"xP\":null"), false},
      {"a flag as a number", Replaced(golden, "\"isUnlocked\":true", "\"isUnlocked\":1"), false},
      {"an unknown key", Replaced(golden, "{\"restorent\"", "{\"extra\":[1,{\"a\":2}],\"restorent\""), false},
      {"a key given twice", Replaced(golden, "\"xP\":2", "\"xP\":1,\"xP\":2"), false},
      {"a record given twice", Replaced(golden, "\"bosters\":{", "\"bosters\":{\"noBurn\":7},\"bosters\":{"), false},
      {"a \\u escape", Replaced(golden, "Sunny Side Diner", "Sunny \\u00e9 Diner"), false},
      {"text beyond ASCII", Replaced(golden, "Sunny Side Diner", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xb3"), true},
      {"a cut UTF-8 sequence", Replaced(golden, "Sunny Side Diner", "Caf\xc3"), false},
      {"an overlong UTF-8 sequence", Replaced(golden, "Sunny Side Diner", "Caf\xc0\xa9"), false},
      {"a UTF-8 surrogate", Replaced(golden, "Sunny Side Diner", "Caf\xed\xa0\x80"), false},
      {"UTF-8 beyond U+10FFFF", Replaced(golden, "Sunny Side Diner", "Caf\xf4\x90\x80\x80"), false},
      {"a control character in text", Replaced(golden, "Sunny Side Diner", "Sunny\x01"), false},
      {"a byte order mark", "\xef\xbb\xbf" + golden, false},
      {"text after the document", golden + " x", false},
      {"cut off", golden.substr(0, golden.size() / 2), false},
      {"a trailing comma", Replaced(golden, "\"noBurn\":1,", "\"noBurn\":1,}"), false},
      {"a root that is no object", "[" + golden + "]", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData plain;
    // False means that the plain reader declines, not that the text is bad. The full reader may
    // still accept it, as it does with an unknown key.
    EXPECT_EQ(ReadPlainGameData(c.text, plain), c.plain);
    ExpectSameAsTheFullReader(c.text);
  }
}

}  // namespace
