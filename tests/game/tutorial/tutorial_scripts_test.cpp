// The tutorial scripts reader: a document read into its levels, and each kind of fault refused with a
// message naming the place.
#include <gtest/gtest.h>

#include "game/tutorial/TutorialScriptsDocument.h"

namespace {

// Level 3 is the only level in the document, so the checks cover both where a listed level lands
// and what the unlisted ones look like. Its first group holds three steps under a count of 2, and
// its second holds a single step.
TEST(TutorialScripts, ReadsGroupsStepsAndTheirFieldsByLevel) {
  const auto result = ParseTutorialScripts(R"({"restaurant": 2, "levels": [
      {"level": 3, "tutorialsteps": [
        {"stepsCount": 2, "steps": [
          {"id": "cola", "stepType": "MainFood", "Instruction": "Tap the fountain", "issendtoProcess": true},
          {"id": "custmer", "stepType": "Custmer", "Instruction": "Serve"},
          {"id": "Tip", "stepType": "Tip", "Instruction": "Coins"}]},
        {"stepsCount": 1, "steps": [{"id": "grill", "stepType": "prossesingOrStorage", "Instruction": "Grill"}]}]}]})",
                                           "test");
  // Stops here with the reader's own message if the document was refused, since the lines below
  // look inside the scripts.
  ASSERT_TRUE(result.scripts) << result.error;
  EXPECT_EQ(result.scripts->restaurant, 2);
  // There is a slot for each of the 40 levels whether listed or not, and level n sits at index n -
  // 1. Level 3 is therefore levels[2], and levels[0] stays empty.
  ASSERT_EQ(result.scripts->levels.size(), 40u);
  EXPECT_TRUE(result.scripts->levels[0].tutorialsteps.empty());
  const Tutorial& level3 = result.scripts->levels[2];
  ASSERT_EQ(level3.tutorialsteps.size(), 2u);
  const Tutorialsteps& first = level3.tutorialsteps[0];
  // The count may be lower than the number of steps: it stays 2 while all three steps are kept,
  // the Tip being the one beyond it.
  EXPECT_EQ(first.stepsCount, 2);
  ASSERT_EQ(first.steps.size(), 3u);
  EXPECT_EQ(first.steps[0].id, "cola");
  EXPECT_EQ(first.steps[0].stepType, StepType::MainFood);
  EXPECT_TRUE(first.steps[0].issendtoProcess);
  EXPECT_EQ(first.steps[0].Instruction, "Tap the fountain");
  EXPECT_EQ(first.steps[1].stepType, StepType::Custmer);
  EXPECT_EQ(first.steps[2].stepType, StepType::Tip);
  EXPECT_EQ(level3.tutorialsteps[1].steps[0].stepType, StepType::prossesingOrStorage);
}

TEST(TutorialScripts, RefusesFaultsNamingThePlace) {
  const std::string step = R"({"id": "egg", "stepType": "MainFood", "Instruction": "Tap"})";
  // These two helpers wrap a group in a level and a level in a document, so each case spells out
  // only the part that is wrong. Two level() texts joined by a comma make two entries that both
  // say level 1. The message then names levels[1], the second entry counted from zero, and level
  // 1, the number written in it.
  auto doc = [&](const std::string& level) { return R"({"restaurant": 1, "levels": [)" + level + "]}"; };
  auto level = [&](const std::string& group) { return R"({"level": 1, "tutorialsteps": [)" + group + "]}"; };
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {"[1, 2]", "t: not a JSON object"},
      {R"({"levels": []})", "t: \"restaurant\" is missing"},
      {doc(R"({"level": 41, "tutorialsteps": []})"), "t: levels[0].level: expected a whole number from 1 to 40"},
      {doc(level(R"({"stepsCount": 1, "steps": [)" + step + "]}") + "," +
           level(R"({"stepsCount": 1, "steps": [)" + step + "]}")),
       "t: levels[1]: level 1 is listed twice"},
      {doc(R"({"level": 1, "tutorialsteps": []})"),
       "t: levels[0].tutorialsteps: expected a list of at least one group"},
      {doc(level(R"({"stepsCount": 2, "steps": [)" + step + "]}")),
       "t: levels[0].tutorialsteps[0].stepsCount: expected a whole number from 1 to 1"},
      {doc(level(R"({"stepsCount": 1, "steps": [{"id": "egg", "stepType": "Oven", "Instruction": "x"}]})")),
       "t: levels[0].tutorialsteps[0].steps[0].stepType: expected \"Custmer\""},
      {doc(level(R"({"stepsCount": 1, "steps": [{"id": "egg", "stepType": "MainFood", "Instruction": ""}]})")),
       "t: levels[0].tutorialsteps[0].steps[0].Instruction: expected a non-empty text"},
  };
  for (const auto& c : cases) {
    const auto result = ParseTutorialScripts(c.text, "t");
    EXPECT_FALSE(result.scripts) << c.text;
    // The expected text need only occur somewhere in the message, so wording after it may change,
    // but the place and the start of the reason may not.
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.text << "\n" << result.error;
  }
}

}  // namespace
