/*
 * Starts the built game through the shell and judges it from outside, by its exit status and the
 * log it leaves in the data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "support/test_runtime.h"

namespace {

// The game binary sits beside the test programs' folder in the build tree.
std::string GameBinary() {
  return std::string(EMBERFOLD_GAME_BINARY);
}

TEST(CommandLine, HeadlessRunExitsCleanlyAndWritesTheDebugLog) {
  testing_support::TempDir dir;
  const std::string command =
      GameBinary() + " --headless --seconds 5 --data-dir '" + dir.path().string() + "' > /dev/null 2>&1";
  // system returns the raw wait status, which is 0 just for a normal exit with status 0, so it
  // needs no decoding.
  EXPECT_EQ(std::system(command.c_str()), 0);
  const auto log = engine::ReadFile(dir.path() / "debug.log");
  ASSERT_TRUE(log) << "debug.log missing";
  EXPECT_FALSE(log->empty());
}

TEST(CommandLine, RejectsUnknownOptions) {
  const std::string command = GameBinary() + " --no-such-option > /dev/null 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
