// The game program's ways to run without a window: a screenshot is a real PNG of the canvas, and
// every run it cannot make (no display for a window, options that need a headless run, a tap that
// finds no button, an unknown scene) ends with one clear line and a failing status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/files.h"
#include "engine/json_record.h"
#include "game/data/GameData.h"
#include "game/map/MapSelectionScript.h"
#include "support/test_runtime.h"

namespace {

const std::string kGame = EMBERFOLD_GAME_BINARY;

struct GameRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs the game with `arguments`, with no display for SDL to find.
GameRun RunGame(const std::string& arguments, const testing_support::TempDir& scratch) {
  const auto out = scratch.path() / "output.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + kGame + "' --data-dir '" +
                              (scratch.path() / "data").string() + "' " + arguments + " > '" + out.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, engine::ReadFile(out).value_or("")};
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(RunModes, AScreenshotIsAPngOfTheWholeCanvas) {
  testing_support::TempDir scratch;
  const auto shot = scratch.path() / "shot.png";
  const GameRun run = RunGame("--seed 3 --screenshot '" + shot.string() + "' --seconds 3", scratch);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "Wrote " + shot.string() + "\n");
  std::ifstream in(shot, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 1920u);
  EXPECT_EQ(BigEndian(png, 20), 1080u);
  // A drawn frame, not an empty one, and no raw dump: a compressed picture of some kilobytes.
  EXPECT_GT(png.size(), 20'000u);
  EXPECT_LT(png.size(), 1920u * 1080u * 4u);
}

GameData SavedGame(const testing_support::TempDir& scratch) {
  GameData data;
  std::string error;
  const auto text = engine::ReadFile(scratch.path() / "data" / "GameData.json");
  EXPECT_TRUE(text && engine::json::Parse(*text, data, &error)) << error;
  return data;
}

// --autoplay wins the level a fresh game starts with; on the next launch a --tap on the map's free-gems
// button watches a whole test video (the stand-ins always fill and never close early) and pays its gems.
TEST(RunModes, AutoplayWinsTheFirstLevelAndATapWatchesAVideoForGems) {
  testing_support::TempDir scratch;
  GameRun run = RunGame("--seed 2 --headless --autoplay --seconds 100", scratch);
  ASSERT_EQ(run.status, 0) << run.output;
  const GameData won = SavedGame(scratch);
  ASSERT_FALSE(won.restorent.empty());
  ASSERT_FALSE(won.restorent[0].eprisode.empty());
  EXPECT_GE(won.restorent[0].eprisode[0].eprisodeStars, 1);

  const std::string alwaysFill =
      "--service admob.fill_rate=1 --service max.fill_rate=1 --service admob.close_early_rate=0 --service "
      "max.close_early_rate=0";
  // This second visit of the map opens the wheel by itself; closing it starts the achievement tutorial,
  // which wants the trophy tapped before anything else.
  run = RunGame("--seed 2 --headless " + alwaysFill +
                    " --tap Canvas/SpinWheelPanel/Wheel/Frame/CloseButton@31 --tap Canvas/AchievementsButton@32"
                    " --tap Canvas/AchievementsPanel/Profile/Frame/CloseButton@33 --tap Canvas/FreeGemsButton@34"
                    " --seconds 60",
                scratch);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(SavedGame(scratch).playerData.stats.currentJems,
            won.playerData.stats.currentJems + MapSelectionScript::kVideoGems);
}

TEST(RunModes, RunsThatCannotBeMadeEndWithOneClearLine) {
  struct Case {
    const char* arguments;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--seconds 1", 2, "emberfold: no display to open a window on"},
      {"--autoplay --seconds 1", 2, "--autoplay and --tap need --headless or --screenshot FILE"},
      {"--headless --seconds 1 --tap Canvas/PlayButton@5", 2,
       "--tap Canvas/PlayButton@5 comes after the run's last second"},
      {"--headless --seconds 2 --tap Canvas/NoSuchButton@1", 1,
       "--tap Canvas/NoSuchButton@1: no button a finger could reach there in scene"},
      {"--headless --seconds 1 --scene NoSuchScene", 2, "there is no scene named 'NoSuchScene' in the build list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    testing_support::TempDir scratch;
    const GameRun run = RunGame(c.arguments, scratch);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "more than one line:\n" << run.output;
  }
}

}  // namespace
