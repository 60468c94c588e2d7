// Recorded sessions play back to what was recorded, and a playback that goes elsewhere says where: the
// bot's levels recorded and played back, a recording edited by one tap, a recording of another build or
// not a recording at all, a window's session on the system clock, and a crash leaving its evidence.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "support/test_runtime.h"

namespace {

const std::string kGame = EMBERFOLD_GAME_BINARY;

struct GameRun {
  int status = -1;
  std::string output;
};

// The display variables are removed first and env is applied after them, so a caller can put
// SDL_VIDEODRIVER back with its own value. Both output streams go to one file that each run
// overwrites, so the text is read back before the next run. A shell that did not exit normally
// gives status -1.
GameRun RunGame(const std::string& arguments, const std::filesystem::path& scratch, const std::string& env = "") {
  const auto out = scratch / "output.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " '" + kGame + "' " +
                              arguments + " > '" + out.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, engine::ReadFile(out).value_or("")};
}

// A file that cannot be opened gives an empty list. Line ends are dropped here and put back by
// WriteLines.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const auto& line : lines) out << line << "\n";
}

// The frame number of an event line.
long At(const std::string& line) {
  // For a line holding "at":120 the captured digits give 120.
  std::smatch m;
  EXPECT_TRUE(std::regex_search(line, m, std::regex("\"at\":(\\d+)"))) << line;
  return std::stol(m[1]);
}

class Replay : public testing::Test {
 protected:
  // One bot session over two levels, recorded once for every test here.
  static void SetUpTestSuite() {
    // Must come first: recording() and scratch() both go through this pointer, so they work just
    // between suite set-up and tear-down.
    scratch_ = new testing_support::TempDir();
    const GameRun run =
        RunGame("play --bot --restaurant 1 --levels 1-2 --record '" + recording().string() + "'", scratch_->path());
    ASSERT_EQ(run.status, 0) << run.output;
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  static std::filesystem::path recording() { return scratch_->path() / "bot.replay"; }
  static std::filesystem::path scratch() { return scratch_->path(); }

  static GameRun Replays(const std::filesystem::path& file) {
    return RunGame("replay '" + file.string() + "'", scratch());
  }

 private:
  // Private, yet the tests reach the folder through the protected functions, since each TEST_F
  // class derives from this fixture.
  static inline testing_support::TempDir* scratch_ = nullptr;
};

TEST_F(Replay, ARecordedBotSessionPlaysBackToTheSameResults) {
  const GameRun run = Replays(recording());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("level 1-1 won with 3 stars"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("level 1-2 won"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("played back as recorded"), std::string::npos) << run.output;
}

TEST_F(Replay, ARecordingEditedByOneTapIsCaughtAtThatTapsFrame) {
  const auto lines = Lines(recording());
  std::vector<size_t> taps;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("\"e\":\"tap\"") != std::string::npos) taps.push_back(i);
  // Makes sure there is a real middle to pick from: with 41 taps the index is 20, with as many
  // before as after.
  ASSERT_GT(taps.size(), 20u);
  const size_t tap = taps[taps.size() / 2];  // in the middle of a level
  // Read from the untouched line, since one of the edits removes it.
  const long frame = At(lines[tap]);

  struct Edit {
    const char* name;
    std::string replacement;  // empty: the tap is left out
    const char* says;
  };
  // Changes the x coordinate alone, so the tap keeps its frame and its place in the file.
  const std::string moved = std::regex_replace(lines[tap], std::regex("\"x\":[-0-9.e]+"), "\"x\":-955.0");
  for (const Edit& edit :
       {Edit{"left out", "", "state differs"}, Edit{"moved off its button", moved, "presses nothing"}}) {
    SCOPED_TRACE(edit.name);
    // A new copy for each edit, so the second one does not also carry the first.
    auto edited = lines;
    if (edit.replacement.empty())
      edited.erase(edited.begin() + static_cast<long>(tap));
    else
      edited[tap] = edit.replacement;
    const auto file = scratch() / "edited.replay";
    WriteLines(file, edited);
    const GameRun run = Replays(file);
    // Status 1 means the playback ran and differed; a file that cannot be played back at all gives
    // 2, as the next test expects.
    EXPECT_EQ(run.status, 1) << run.output;
    // The colon closes the number, so a report for frame 120 cannot pass for frame 12.
    EXPECT_NE(run.output.find("at frame " + std::to_string(frame) + ":"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(edit.says), std::string::npos) << run.output;
  }
}

TEST_F(Replay, WhatCannotBePlayedBackIsRefusedWithAReason) {
  auto lines = Lines(recording());
  // Just the version in the header line is changed; the events stay as recorded, so the refusal
  // has to come from the version.
  lines[0] = std::regex_replace(lines[0], std::regex("\"version\":\"[^\"]*\""), "\"version\":\"0.0.1\"");
  WriteLines(scratch() / "old.replay", lines);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // game reads it.
  std::ofstream(scratch() / "notes.replay") << "these are notes\n";

  struct Case {
    std::filesystem::path file;
    const char* says;
  };
  for (const Case& c : {Case{scratch() / "old.replay", "was recorded by emberfold 0.0.1"},
                        Case{scratch() / "notes.replay", "not a recording header"},
                        Case{scratch() / "missing.replay", "is not a recording file"}}) {
    const GameRun run = Replays(c.file);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

TEST_F(Replay, ARecordingCutShortByACrashPlaysBackAsFarAsItGoes) {
  auto text = engine::ReadFile(recording()).value_or("");
  const size_t firstResult = text.find("\"e\":\"levelEnd\"");
  ASSERT_NE(firstResult, std::string::npos);
  // The first position after the line with the first level's result. If its newline is at 5000,
  // this is 5001 and the file is cut to 5021 bytes, which keeps that result and a broken piece of
  // the next line.
  const size_t nextLine = text.find('\n', firstResult) + 1;
  text.resize(nextLine + 20);  // ends in the middle of a line, as a killed writer leaves it
  const auto file = scratch() / "cut.replay";
  std::ofstream(file, std::ios::binary) << text;
  const GameRun run = Replays(file);
  // The broken last line must not count as a difference: the playback still succeeds.
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("level 1-1 won"), std::string::npos) << run.output;
}

// A window plays on the system clock with measured frame times; its session still plays back exactly.
TEST(ReplayWindow, AWindowsSessionOnTheSystemClockPlaysBack) {
  testing_support::TempDir scratch;
  // The display driver's own libraries keep allocations to the end, which a leak checker would report
  // as the game's.
  const std::string env =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"";
  const GameRun window =
      RunGame("--data-dir '" + (scratch.path() / "data").string() + "' --seconds 4", scratch.path(), env);
  // Status 2 is also what the game gives when it has no display to open a window on, so a machine
  // without the offscreen driver skips the test instead of failing it.
  if (window.status == 2) GTEST_SKIP() << "no offscreen video driver here: " << window.output;
  ASSERT_EQ(window.status, 0) << window.output;
  // No --record was given, so this file is one the game keeps by itself in its data folder.
  const auto file = scratch.path() / "data" / "last_session.replay";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(Lines(file).front().find("\"playerClosesAds\":true"), std::string::npos);
  // Runs without env, so the window's session is played back with no video driver named.
  const GameRun run = RunGame("replay '" + file.string() + "'", scratch.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("played back as recorded"), std::string::npos) << run.output;
}

TEST(CrashEvidence, AFatalSignalLeavesTheRecordingAndTheLogsTail) {
  testing_support::TempDir scratch;
  const auto data = scratch.path() / "data";
  const auto recording = scratch.path() / "session.replay";
  const auto errors = scratch.path() / "stderr.txt";
  // Forks instead of using RunGame because the test needs the game's own process id to send it a
  // signal; a shell in between would have a different one.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The game inherits this stderr across execl, so what it says while crashing ends up in the
    // file.
    dup2(fd, STDERR_FILENO);
    execl(kGame.c_str(), kGame.c_str(), "--headless", "--seconds", "100000", "--data-dir", data.c_str(), "--record",
          recording.c_str(), static_cast<char*>(nullptr));
    // Reached just when execl fails. _exit ends the child without running the test program's exit
    // handlers a second time.
    _exit(127);
  }
  // Wait until the game has played a while (its recording has grown), then crash it.
  for (int i = 0; i < 200 && engine::ReadFile(recording).value_or("").size() < 20'000; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Sent once the recording reaches 20,000 bytes, or after 200 waits of 20 ms, about 4 seconds, if
  // it does not.
  kill(child, SIGSEGV);
  int status = 0;
  waitpid(child, &status, 0);
  // The process must die of the signal itself: a handler that saved the evidence and then called
  // exit would fail here.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  const std::string said = engine::ReadFile(errors).value_or("");
  EXPECT_NE(said.find("crashed"), std::string::npos) << said;
  EXPECT_NE(said.find((data / "crash-session.replay").string()), std::string::npos) << said;
  EXPECT_NE(said.find((data / "crash-debug.log").string()), std::string::npos) << said;
  // The evidence is looked for in the data folder, although --record put the recording outside it.
  const auto copy = engine::ReadFile(data / "crash-session.replay");
  ASSERT_TRUE(copy);
  // rfind with position 0 can match just at the start, so this checks that the copy begins with
  // the recording header.
  EXPECT_EQ(copy->rfind("{\"emberfold\":\"recording\"", 0), 0u);
  const auto tail = engine::ReadFile(data / "crash-debug.log");
  ASSERT_TRUE(tail);
  EXPECT_NE(tail->find("started headless"), std::string::npos);
}

}  // namespace
