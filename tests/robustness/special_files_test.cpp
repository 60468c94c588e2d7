// The game's files in the data folder replaced by things that are no files, or by links planted to
// make the game write elsewhere. The game runs to its end, says what it found, and writes through no link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "support/test_runtime.h"

namespace {

// Plays eight seconds without a window and returns the exit status, or -1 if the shell did not end
// normally. The error output goes to stderr.txt beside the data folder, not in it, so `dir` needs
// a parent folder that can be written.
int RunHeadless(const std::filesystem::path& dir) {
  // A game that blocks, for instance on opening a named pipe nobody writes to, is ended after 60
  // seconds; `timeout` then exits with 124, so the caller's check for 0 fails instead of the test
  // hanging.
  const std::string command = std::string("timeout 60 ") + EMBERFOLD_GAME_BINARY +
                              " --headless --seconds 8 --data-dir '" + dir.string() + "' > /dev/null 2> '" +
                              (dir.parent_path() / "stderr.txt").string() + "'";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Joins both places a message can land, because debug.log may itself be the thing replaced. A file
// that cannot be read counts as empty text.
std::string Everything(const std::filesystem::path& dir) {
  return engine::ReadFile(dir / "debug.log").value_or("") +
         engine::ReadFile(dir.parent_path() / "stderr.txt").value_or("");
}

TEST(SpecialFiles, ThingsThatAreNoFilesAreNamedAndTheGameGoesOn) {
  const char* kFiles[] = {"prefs.json",         "services.json",   "remote_config.json",
                          "notifications.json", "analytics.jsonl", "debug.log"};
  struct Kind {
    const char* name;
    void (*make)(const std::filesystem::path&);
  };
  const Kind kinds[] = {
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const char* file : kFiles)
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(file) + " as " + kind.name);
      testing_support::TempDir root;
      // One level below the temporary folder, so that each case gets its own stderr.txt from
      // RunHeadless.
      const auto dir = root.path() / "data";
      std::filesystem::create_directory(dir);
      kind.make(dir / file);
      EXPECT_EQ(RunHeadless(dir), 0);
      const std::string said = Everything(dir);
      EXPECT_NE(said.find(file), std::string::npos) << said;
    }
}

TEST(SpecialFiles, WritesNeverFollowALinkPlantedInTheDataFolder) {
  for (const char* file : {"debug.log", "analytics.jsonl", "GameData.json.tmp", "notifications.json.tmp"}) {
    SCOPED_TRACE(file);
    testing_support::TempDir root;
    const auto dir = root.path() / "data";
    std::filesystem::create_directory(dir);
    // Stands outside the data folder, so its text changes only if a write goes through the link.
    const auto target = root.path() / "precious.txt";
    ASSERT_TRUE(engine::WriteFileAtomically(target, "keep me"));
    std::filesystem::create_symlink(target, dir / file);
    EXPECT_EQ(RunHeadless(dir), 0);
    EXPECT_EQ(engine::ReadFile(target).value_or(""), "keep me");
  }
}

}  // namespace
