// Ordinary accidents to the saved game: it is deleted, something that is no file stands in its place,
// or it holds a document of the wrong shape. None of them may cost the player progress that the backup
// still holds, and nothing the game cannot read is ever written over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "../game/data/store_fixture.h"
#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/prefs.h"

namespace {

using namespace store_fixture;
using testing_support::TempDir;
using testing_support::TestRuntime;

// A player some way into the game: three stars on the first level, the second one open, coins earned.
GameData Progressed(const GameData& defaults) {
  GameData data = defaults;
  data.restorent[0].eprisode[0].eprisodeStars = 3;
  data.restorent[0].eprisode[1].isUnlocked = true;
  data.restorent[0].unlockLevels = 2;
  data.playerData.stats.currentCoins = 605;
  data.playerData.stats.TotalCoins = 900;
  data.playerData.stats.totalStars = 3;
  return data;
}

// An install whose backup holds `backup`; `main` prepares whatever stands at GameData.json.
void Install(const std::filesystem::path& folder, const std::string& backup, bool upToDate = true) {
  TestRuntime install(folder, 7);
  if (upToDate) engine::PlayerPrefs::SetString("ApplicationCurrentVersion", engine::Application::version());
  engine::PlayerPrefs::Save();
  ASSERT_TRUE(engine::WriteFileAtomically(folder / "GameData.json.bak", backup, nullptr, false));
}

TEST(SavedGameAccidents, AMissingSavedGameIsRestoredFromItsBackup) {
  const GameData defaults = SmallDefaults();
  TempDir folder;
  Install(folder.path(), engine::json::Dump(Progressed(defaults)));
  TestRuntime runtime(folder.path(), 7);
  GameDataManager* store = StartStore(runtime, defaults);
  EXPECT_EQ(store->data, Progressed(defaults));
  EXPECT_EQ(ReadSavedGame(runtime), Progressed(defaults));
  EXPECT_TRUE(runtime.logged("GameData.json is missing; restored the saved game from GameData.json.bak"));
}

// Each thing that can stand where the saved game belongs and cannot be read as it.
struct Stand_in {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  const char* why;  // as the error line says it
  bool needsNonRoot = false;
};

const Stand_in kStandIns[] = {
    {"a directory", [](const auto& path) { std::filesystem::create_directory(path); }, "is a directory, not a file"},
    {"a named pipe", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, "is a named pipe, not a file"},
    {"a dangling link", [](const auto& path) { std::filesystem::create_symlink("gone.json", path); },
     "is a symbolic link to nothing"},
    {"a link to a device", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
     "is a device, not a file"},
    {"a file it may not read",
     [](const auto& path) {
       ASSERT_TRUE(engine::WriteFileAtomically(path, "{}", nullptr, false));
       std::filesystem::permissions(path, std::filesystem::perms::none);
     },
     "cannot be opened (Permission denied)", true},
};

TEST(SavedGameAccidents, SomethingThatIsNoReadableFileIsLeftAloneAndTheGameGoesOnWithoutSaving) {
  const GameData defaults = SmallDefaults();
  const std::string backup = engine::json::Dump(Progressed(defaults));
  for (const Stand_in& c : kStandIns) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) continue;  // root reads any file
    TempDir folder;
    Install(folder.path(), backup);
    const auto main = folder.path() / "GameData.json";
    c.make(main);
    struct stat before {};
    ASSERT_EQ(lstat(main.c_str(), &before), 0);
    {
      TestRuntime runtime(folder.path(), 7);
      testing::internal::CaptureStderr();
      GameDataManager* store = StartStore(runtime, defaults);
      const std::string stderrText = testing::internal::GetCapturedStderr();
      const std::string line = std::string("Saved game GameData.json ") + c.why +
                               "; the game goes on without saving, and leaves it and GameData.json.bak as they are";
      EXPECT_TRUE(runtime.logged(line));
      EXPECT_NE(stderrText.find(line), std::string::npos) << stderrText;
      EXPECT_EQ(store->data, Progressed(defaults)) << "the game goes on from the backup";
      store->data.playerData.stats.xP += 1;
      EXPECT_FALSE(store->SaveJson());
      store->LoadJson();
    }
    struct stat after {};
    ASSERT_EQ(lstat(main.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "what stood there was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadText(folder.path() / "GameData.json.bak"), backup);
    if (c.needsNonRoot) std::filesystem::permissions(main, std::filesystem::perms::owner_all);
  }
}

// A saved game that reads as JSON but is empty, of the wrong shape or has numbers in the wrong form: the
// original is kept aside, numbers keep their value, and the backup wins when it holds more.
TEST(SavedGameAccidents, ADocumentOfTheWrongShapeNeverLowersProgress) {
  const GameData defaults = SmallDefaults();
  const GameData progressed = Progressed(defaults);
  const nlohmann::json sound = nlohmann::json::parse(engine::json::Dump(progressed));
  const auto withCoins = [&](const nlohmann::json& coins) {
    nlohmann::json document = sound;
    document["playerData"]["stats"]["currentCoins"] = coins;
    return document.dump();
  };
  struct Case {
    const char* name;
    std::string main;
    bool upToDate;  // false: the start migrates the document too
  };
  const Case cases[] = {
      {"an empty object", "{}", true},
      {"an empty object, migrated", "{}", false},
      {"no restaurants", R"({"restorent":[],"playerData":{}})", true},
      {"coins as a fraction", withCoins(605.5), true},
      {"coins as text", withCoins("605"), true},
      {"coins as text, migrated", withCoins("605"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    Install(folder.path(), engine::json::Dump(progressed), c.upToDate);
    ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / "GameData.json", c.main, nullptr, false));
    TestRuntime runtime(folder.path(), 7);
    GameDataManager* store = StartStore(runtime, defaults);
    EXPECT_EQ(store->data.playerData.stats.currentCoins, 605);
    EXPECT_EQ(store->data.restorent[0].eprisode[0].eprisodeStars, 3);
    EXPECT_EQ(store->data.restorent[0].unlockLevels, 2);
    EXPECT_EQ(ReadSavedGame(runtime), store->data);
    std::vector<std::filesystem::path> aside = FilesStartingWith(runtime, "GameData.json.before-");
    ASSERT_EQ(aside.size(), 1u) << "the original is kept aside";
    EXPECT_EQ(ReadText(aside[0]), c.main);
    // Later saves never put less than the player had into the backup.
    for (int save = 0; save < 2; ++save) {
      store->LoadJson();
      store->data.playerData.stats.xP += 1;
      ASSERT_TRUE(store->SaveJson());
    }
    GameData backup;
    ASSERT_TRUE(engine::json::Parse(ReadText(folder.path() / "GameData.json.bak"), backup));
    EXPECT_EQ(backup.playerData.stats.currentCoins, 605);
    EXPECT_EQ(backup.restorent[0].eprisode[0].eprisodeStars, 3);
  }
}

}  // namespace
