// Command lines that make no sense end with one clear line on stderr and exit status 2, and the ones
// that make sense in another order are honoured. A command that only reports writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "support/test_runtime.h"

namespace {

struct Outcome {
  int status;
  std::string err;
};

// Runs the game from inside dir, so relative names such as file.txt resolve there and stray output
// lands there. A run that hangs is stopped after 60 seconds and timeout then gives status 124,
// which no test here expects. A shell that did not exit normally gives -1.
Outcome Emberfold(const std::string& arguments, const std::filesystem::path& dir) {
  const auto errFile = dir / "stderr.txt";
  const std::string command = "cd '" + dir.string() + "' && timeout 60 " + EMBERFOLD_GAME_BINARY + " " + arguments +
                              " > /dev/null 2> '" + errFile.string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, engine::ReadFile(errFile).value_or("")};
}

TEST(CommandLineNonsense, EachGetsAClearErrorAndExitStatusTwo) {
  testing_support::TempDir dir;
  // A plain file, for the cases that pass it where a folder is needed.
  ASSERT_TRUE(engine::WriteFileAtomically(dir.path() / "file.txt", "x"));
  // Ends in a space so that a case can append its own options directly.
  const std::string data = "--data-dir '" + (dir.path() / "data").string() + "' ";
  struct Case {
    std::string arguments;
    const char* says;
  };
  // Each text is looked for as a part of stderr, so a case pins the telling words and not the
  // whole line. Rows without the data prefix test the folder option itself or a command given no
  // folder.
  const Case cases[] = {
      {"--data-dir '' --headless --seconds 1", "--data-dir needs a folder"},
      {"--data-dir file.txt --headless --seconds 1", "is not a folder"},
      {data + "--headless --seconds nan", "expected a finite number, got nan"},
      {data + "--seed -1 --headless --seconds 1", "expected a whole number from 0, got -1"},
      {data + "--scene '' --headless --seconds 1", "expected a scene name"},
      {data + "--service admob.no_such_key=1 --headless --seconds 1", "unknown setting admob.no_such_key"},
      {data + "--service admob.fill_rate --headless --seconds 1", "expected KEY=VALUE"},
      {data + "--headless --autoplay", "say how long with --seconds"},
      {"order-value egg", "\"egg\" is not the number of a dish"},
      {"order-value 99", "\"99\" is not the number of a dish"},
      {"order-value ''", "\"\" is not the number of a dish"},
      {"order-value 0+x", "\"x\" is not the number of a dish"},
      {"play", "--bot is required"},
      {"--data-dir file.txt play --bot --levels 1-1", "--data-dir needs a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Emberfold(c.arguments, dir.path());
    // EXPECT rather than ASSERT, so one failing command line does not hide the results of those
    // after it.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // The runs start in this folder, so a game that fell back to the current folder for its data
  // would leave the file here.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "GameData.json")) << "a run wrote into the current folder";
}

TEST(CommandLineNonsense, OptionsBeforePlayAreHonouredAndReportsWriteNothing) {
  testing_support::TempDir dir;
  const auto data = dir.path() / "data";
  EXPECT_EQ(Emberfold("--data-dir '" + data.string() + "' --seed 3 play --bot --levels 1-1", dir.path()).status, 0);
  // The file shows that the folder given before the word play reached the bot's game.
  EXPECT_TRUE(std::filesystem::exists(data / "GameData.json")) << "the bot played a scratch game";

  const auto out = dir.path() / "GameData.json";
  // Asks for the table and names an output file together; printing must win and leave that file
  // unmade.
  const Outcome table = Emberfold("design-levels --table 1 --out '" + out.string() + "'", dir.path());
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_FALSE(std::filesystem::exists(out)) << "printing the table wrote the game data";
  EXPECT_EQ(Emberfold("design-levels --table 99 --out '" + out.string() + "'", dir.path()).status, 2);

  // The valid counterpart of 0+x above: dish numbers joined by a plus sign.
  EXPECT_EQ(Emberfold("order-value 0+7", dir.path()).status, 0);
}

}  // namespace
