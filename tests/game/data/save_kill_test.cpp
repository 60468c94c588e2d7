// Saves under fire: a child process saves the game in a loop through the real store, one counter step a
// save, and is killed with SIGKILL at random moments. After every kill the saved game must read whole and
// the backup too. A child that waits for each write must find the last save it reported, or the one it
// was finishing; a child that plays on with coalesced writes may lose at most the last second of play.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/prefs.h"
#include "store_fixture.h"

namespace {

using namespace store_fixture;
using testing_support::TempDir;
using testing_support::TestRuntime;

constexpr int kKills = 200;

GameData WithXp(const GameData& defaults, int xp) {
  GameData data = defaults;
  data.playerData.stats.xP = xp;
  return data;
}

// The child: resumes from the saved game, then saves xP + 1, xP + 2, ... and reports each completed save.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, const GameData& defaults, int reportFd) {
  TestRuntime runtime(folder, 7);
  GameDataManager* store = StartStore(runtime, defaults);
  for (;;) {
    int32_t next = 0;
    store->Change([&](GameData& d) { next = d.playerData.stats.xP += 1; });
    if (!store->FinishSaving()) _exit(2);
    if (write(reportFd, &next, sizeof next) != sizeof next) _exit(3);
  }
}

// What the playing child reports: a change it made, or a write that just started.
struct PlayReport {
  int32_t xp;
  bool writeStarted;
  int64_t atNs;  // steady clock, shared by parent and child
};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The child as the game plays: a change a frame, writes coalesced by the store, nothing waited for.
[[noreturn]] void PlayForever(const std::filesystem::path& folder, const GameData& defaults, int reportFd) {
  TestRuntime runtime(folder, 7);
  GameDataManager* store = StartStore(runtime, defaults);
  for (;;) {
    PlayReport report{0, false, 0};
    store->Change([&](GameData& d) { report.xp = d.playerData.stats.xP += 1; });
    report.atNs = NowNs();
    if (write(reportFd, &report, sizeof report) != sizeof report) _exit(3);
    const long writes = store->saveStats().writes;
    runtime.frame();
    if (store->saveStats().writes != writes) {
      report.writeStarted = true;
      report.atNs = NowNs();
      if (write(reportFd, &report, sizeof report) != sizeof report) _exit(3);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

// Reads reports until the child is gone; returns the last one (`last` when there was none).
int32_t DrainReports(int fd, int32_t last) {
  int32_t value = 0;
  while (read(fd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

TEST(SaveKill, AKilledSaveLeavesTheLastOrTheNextCompleteSavedGame) {
  TempDir folder;
  const GameData defaults = SmallDefaults();
  {
    // An installed game, up to date: the children start without a migration.
    TestRuntime install(folder.path(), 7);
    StartStore(install, defaults);
    engine::PlayerPrefs::SetString("ApplicationCurrentVersion", engine::Application::version());
    engine::PlayerPrefs::Save();
  }

  std::mt19937 rng(20260101);
  std::uniform_int_distribution<int> pauseMicros(0, 2000);
  int32_t confirmed = 0;  // the counter of the saved game the last check found
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(folder.path(), defaults, fds[1]);
    }
    close(fds[1]);
    int32_t reported = confirmed;
    ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
        << "the child saved nothing";
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
    reported = DrainReports(fds[0], reported);
    close(fds[0]);

    GameData saved;
    std::string why;
    ASSERT_TRUE(engine::json::Parse(ReadText(folder.path() / "GameData.json"), saved, &why)) << why;
    const int32_t xp = saved.playerData.stats.xP;
    ASSERT_TRUE(xp == reported || xp == reported + 1) << "saved " << xp << ", last reported " << reported;
    EXPECT_EQ(saved, WithXp(defaults, xp));
    GameData backup;
    EXPECT_TRUE(engine::json::Parse(ReadText(folder.path() / "GameData.json.bak"), backup, &why)) << why;
    confirmed = xp;
  }

  // The game starts on what the last kill left, with nothing to recover.
  TestRuntime relaunch(folder.path(), 7);
  GameDataManager* store = StartStore(relaunch, defaults);
  EXPECT_EQ(store->data, WithXp(defaults, confirmed));
  EXPECT_FALSE(relaunch.logged("cannot be read"));
  EXPECT_FALSE(relaunch.logged("does not match"));
}

TEST(SaveKill, AKillDuringACoalescedWriteLosesAtMostTheLastSecond) {
  constexpr int kCoalescedKills = 8;
  TempDir folder;
  const GameData defaults = SmallDefaults();
  {
    TestRuntime install(folder.path(), 7);
    StartStore(install, defaults)->FinishSaving();
    engine::PlayerPrefs::SetString("ApplicationCurrentVersion", engine::Application::version());
    engine::PlayerPrefs::Save();
  }
  std::mt19937 rng(20260102);
  std::uniform_int_distribution<int> playMillis(1100, 1600), pauseMicros(0, 1500);
  for (int kill = 0; kill < kCoalescedKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PlayForever(folder.path(), defaults, fds[1]);
    }
    close(fds[1]);
    // Play a while, then kill just after a write starts, while it is most likely still in flight.
    std::vector<PlayReport> reports;
    const int64_t killAfterNs = NowNs() + int64_t(playMillis(rng)) * 1000000;
    PlayReport report{};
    while (read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
      reports.push_back(report);
      if (report.writeStarted && report.atNs >= killAfterNs) break;
    }
    ASSERT_FALSE(reports.empty()) << "the child played nothing";
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
    const int64_t killedAtNs = NowNs();
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
    while (read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) reports.push_back(report);
    close(fds[0]);

    int32_t lastChange = 0, secondBeforeKill = 0;
    for (const PlayReport& r : reports) {
      lastChange = std::max(lastChange, r.xp);
      if (r.atNs <= killedAtNs - 1000000000) secondBeforeKill = std::max(secondBeforeKill, r.xp);
    }
    GameData saved;
    std::string why;
    ASSERT_TRUE(engine::json::Parse(ReadText(folder.path() / "GameData.json"), saved, &why)) << why;
    const int32_t xp = saved.playerData.stats.xP;
    EXPECT_GE(xp, secondBeforeKill) << "the kill lost more than the last second";
    EXPECT_LE(xp, lastChange);
    EXPECT_EQ(saved, WithXp(defaults, xp));
    GameData backup;
    EXPECT_TRUE(engine::json::Parse(ReadText(folder.path() / "GameData.json.bak"), backup, &why)) << why;
  }
}

}  // namespace
