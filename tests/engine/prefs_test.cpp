/*
 * Checks that stored preferences outlast the runtime that wrote them, by pointing one runtime
 * after another at the same temporary folder. Some tests look at prefs.json directly, to pin down
 * when it is written and in what form. Others plant a stray or broken file before a runtime starts
 * and check what it makes of it.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/files.h"
#include "support/test_runtime.h"

namespace {

using testing_support::TempDir;
using testing_support::TestRuntime;

TEST(Prefs, ValuesSurviveARestartOfTheRuntime) {
  TempDir dir;
  {
    // The inner scope destroys this runtime before the next one opens the folder, so the values
    // read later have to come from disk.
    TestRuntime t(dir.path(), 1);
    engine::PlayerPrefs::SetInt("Coins", 42);
    engine::PlayerPrefs::SetFloat("Volume", 0.25f);
    engine::PlayerPrefs::SetString("LastMiliSec", "1767225600000");
    t.frame();
  }
  TestRuntime again(dir.path(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 42);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("LastMiliSec"), "1767225600000");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Volume", -1), -1) << "a key read as another type gives the fallback";
  const auto text = engine::ReadFile(dir.path() / "prefs.json");
  ASSERT_TRUE(text);
  // The type is stored beside the value, which is how a float read as an int can be told apart and
  // answered with the fallback.
  EXPECT_NE(text->find(R"("Coins":{"type":"int","value":42})"), std::string::npos) << *text;
}

TEST(Prefs, FramesThatChangeAValueInQuickSuccessionLoseNoneOfIt) {
  TempDir dir;
  // A file not yet written reads as empty text, so the check fails with a message instead of using
  // an empty optional.
  const auto stored = [&] { return engine::ReadFile(dir.path() / "prefs.json").value_or(""); };
  {
    TestRuntime t(dir.path(), 1);
    engine::PlayerPrefs::SetInt("Coins", 1);
    t.frame();
    EXPECT_NE(stored().find(R"("Coins":{"type":"int","value":1})"), std::string::npos)
        << "the first change after a quiet spell is written by its own frame";
    // The file is not checked between these frames, so writes may be held back; what counts is
    // that 30 is there once the runtime has gone.
    for (int coins = 2; coins <= 30; ++coins) {
      engine::PlayerPrefs::SetInt("Coins", coins);
      t.frame();
    }
  }
  EXPECT_NE(stored().find(R"("Coins":{"type":"int","value":30})"), std::string::npos) << stored();
}

TEST(Prefs, InterruptedWriteLeavesThePreviousFileReadable) {
  TempDir dir;
  {
    TestRuntime t(dir.path(), 1);
    engine::PlayerPrefs::SetInt("Stars", 3);
    engine::PlayerPrefs::Save();
  }
  // A crash between writing the temporary file and renaming it leaves only a stray temporary.
  std::ofstream(dir.path() / "prefs.json.tmp") << R"({"Stars":{"type":"int","va)";
  TestRuntime again(dir.path(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Stars"), 3);
}

TEST(Prefs, CorruptFileIsKeptAsideAndPlayStartsFresh) {
  TempDir dir;
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // runtime starts.
  std::ofstream(dir.path() / "prefs.json") << "{not json";
  TestRuntime t(dir.path(), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Stars"));
  EXPECT_TRUE(t.logged("is not readable JSON"));
  bool keptAside = false;
  // Only the start of the new name is known here, so the folder is searched for it.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    keptAside |= entry.path().filename().string().starts_with("prefs.json.corrupt-");
  EXPECT_TRUE(keptAside);
}

TEST(Files, AtomicWriteReportsAFolderItCannotWrite) {
  std::string error;
  // On Linux nobody can create folders under /proc, not even root, so the failure doesn't depend
  // on who runs the test.
  EXPECT_FALSE(engine::WriteFileAtomically("/proc/emberfold/none.json", "{}", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
