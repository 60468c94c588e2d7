// The game on a machine that works against it: a read-only or full data folder, no fonts, no display.
// Each case runs the real game program. The folder and font cases run it in a private mount namespace
// (`unshare -rm`, no real root needed where user namespaces are allowed) where the data folder is
// remounted read-only, is a 16 KiB tmpfs, or the font folder is an empty tmpfs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "support/test_runtime.h"

namespace {

const std::string kGame = EMBERFOLD_GAME_BINARY;

struct GameRun {
  int status = -1;  // the program's exit status
  std::string output;
};

// Runs `shell` (a command line for sh) with stdout and stderr captured.
GameRun Shell(const std::string& shell, const std::filesystem::path& scratch) {
  const auto out = scratch / "output.txt";
  const std::string command = shell + " > '" + out.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, engine::ReadFile(out).value_or("")};
}

bool MountNamespacesWork() {
  static const bool work = std::system("unshare -rm sh -c 'mount -t tmpfs none /mnt' > /dev/null 2>&1") == 0;
  return work;
}

// The game in a mount namespace: `setup` prepares the mounts, then the game runs with `arguments`.
GameRun GameIsolated(const std::string& setup, const std::string& arguments, const std::filesystem::path& scratch) {
  return Shell("unshare -rm sh -c \"" + setup + " && exec '" + kGame + "' " + arguments + "\"", scratch);
}

std::string Headless(const std::filesystem::path& data) {
  return "--headless --seconds 12 --verbose --data-dir '" + data.string() + "'";
}

class HostileMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MountNamespacesWork()) GTEST_SKIP() << "needs private mount namespaces (unshare -rm)";
    std::filesystem::create_directories(data);
  }
  testing_support::TempDir scratch;
  std::filesystem::path data = scratch.path() / "data";
};

TEST_F(HostileMachine, AReadOnlyOrFullDataFolderKeepsTheGameRunningAndSaysWhySavesFail) {
  struct Case {
    const char* name;
    std::string mount;
    std::string reason;
  };
  const std::string folder = "'" + data.string() + "'";
  const Case cases[] = {
      {"read-only", "mount --bind " + folder + " " + folder + " && mount -o remount,bind,ro " + folder,
       "Read-only file system"},
      {"full", "mount -t tmpfs -o size=16k none " + folder, "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = GameIsolated(c.mount, Headless(data), scratch.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Could not save GameData.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.reason + "); the previous copy is kept"), std::string::npos) << run.output;
    if (std::string(c.name) == "read-only") {
      EXPECT_NE(run.output.find("Cannot save preferences: cannot create a temporary file"), std::string::npos);
    }
  }
}

TEST_F(HostileMachine, AReadOnlyFolderStillLoadsTheSavedGameAndLeavesItAsItWas) {
  ASSERT_EQ(Shell("'" + kGame + "' " + Headless(data), scratch.path()).status, 0);
  const auto saved = engine::ReadFile(data / "GameData.json");
  ASSERT_TRUE(saved) << "the first run saved no game";

  const std::string folder = "'" + data.string() + "'";
  const GameRun run = GameIsolated("mount --bind " + folder + " " + folder + " && mount -o remount,bind,ro " + folder,
                                   Headless(data), scratch.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("cannot be read"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("does not exist"), std::string::npos) << run.output;
  EXPECT_EQ(engine::ReadFile(data / "GameData.json"), saved);
}

TEST_F(HostileMachine, WithoutFontsAScreenshotIsStillDrawnAndEachMissingFontNamedOnce) {
  const auto shot = scratch.path() / "shot.png";
  // Into the first level, whose texts and pictures need every font: how soon the start-up's scenes draw
  // their first text depends on the ad stand-ins' answers.
  const GameRun run = GameIsolated(
      "mount -t tmpfs none /usr/share/fonts",
      "--screenshot '" + shot.string() + "' --seconds 12 --data-dir '" + data.string() + "'", scratch.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
  const auto log = engine::ReadFile(data / "debug.log").value_or("");
  for (const char* font : {"DejaVuSans.ttf", "NotoColorEmoji.ttf"}) {
    const std::string line = std::string("Cannot open the font /usr/share/fonts/truetype/") +
                             (std::string(font).starts_with("Noto") ? "noto/" : "dejavu/") + font;
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << line;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << line << " is said more than once";
  }
}

TEST(HostileMachineDisplay, WithoutADisplayTheWindowedGameSaysSoAndHowToRunWithoutOne) {
  testing_support::TempDir scratch;
  const GameRun run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + kGame +
                                "' --seconds 1 --data-dir '" + scratch.path().string() + "'",
                            scratch.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("emberfold: no display to open a window on"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("run `emberfold --headless`"), std::string::npos) << run.output;
}

}  // namespace
