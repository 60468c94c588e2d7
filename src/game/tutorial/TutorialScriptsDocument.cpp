/*
 * Turns a restaurant's tutorial JSON into scripts indexed by level. ParseTutorialScripts walks
 * levels, groups and steps through the Read helpers, which throw ReadError with the place of the
 * problem. It catches that error at the top, so callers get either a full set of scripts or a
 * message, not a partial result. LoadTutorialScripts fetches the text asset, checks that it
 * belongs to the restaurant asked for, and keeps the parsed result.
 */
#include "game/tutorial/TutorialScriptsDocument.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/application.h"
#include "engine/parsed_text.h"
#include "game/content/DocumentFields.h"

namespace {

using Json = nlohmann::json;
using namespace documents;

StepType ReadStepType(const Json& value, const std::string& where) {
  static const std::pair<const char*, StepType> kNames[] = {{"Custmer", StepType::Custmer},
                                                            {"MainFood", StepType::MainFood},
                                                            {"prossesingOrStorage", StepType::prossesingOrStorage},
                                                            {"Tip", StepType::Tip}};
  // The match is exact and case-sensitive. A value that is not a string skips the loop and ends in
  // the same error as an unknown name.
  if (value.is_string())
    for (const auto& [name, type] : kNames)
      if (value.get<std::string>() == name) return type;
  throw ReadError{where + ": expected \"Custmer\", \"MainFood\", \"prossesingOrStorage\" or \"Tip\""};
}

Steps ReadStep(const Json& value, const std::string& where) {
  Steps step;
  step.stepType = ReadStepType(Field(value, "stepType", where), where + ".stepType");
  // Customer and tip steps point at whatever customer or pile is there; their id only gates the report.
  step.id = ReadText(Field(value, "id", where), where + ".id");
  step.Instruction = ReadText(Field(value, "Instruction", where), where + ".Instruction");
  // The flag is optional: without it the step keeps the default from Steps. When given it must be
  // a real boolean, so 1 or "true" is rejected.
  if (value.contains("issendtoProcess")) {
    if (!value["issendtoProcess"].is_boolean()) throw ReadError{where + ".issendtoProcess: expected true or false"};
    step.issendtoProcess = value["issendtoProcess"].get<bool>();
  }
  return step;
}

Tutorialsteps ReadGroup(const Json& value, const std::string& where) {
  Tutorialsteps group;
  const Json& steps = Field(value, "steps", where);
  if (!steps.is_array() || steps.empty()) throw ReadError{where + ".steps: expected a list of at least one step"};
  for (size_t i = 0; i < steps.size(); ++i)
    group.steps.push_back(ReadStep(steps[i], where + ".steps[" + std::to_string(i) + "]"));
  // Read after the steps because their number is the upper bound: a group of three steps accepts a
  // count from 1 to 3.
  group.stepsCount =
      WholeNumber(Field(value, "stepsCount", where), where + ".stepsCount", 1, static_cast<int>(group.steps.size()));
  return group;
}

}  // namespace

TutorialScriptsResult ParseTutorialScripts(std::string_view text, const std::string& source) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is reported on the next line.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return {std::nullopt, source + ": not a JSON object"};
  try {
    TutorialScripts scripts;
    scripts.restaurant = WholeNumber(Field(doc, "restaurant", source), source + ": restaurant", 1, 1000);
    // Sized before reading so that levels may be listed in any order: level 7 fills entry 6, and
    // levels not listed keep an empty Tutorial.
    scripts.levels.resize(kLevelsPerRestaurant);
    const Json& levels = Field(doc, "levels", source);
    if (!levels.is_array()) throw ReadError{source + ": \"levels\" must be a list"};
    std::set<int> seen;
    for (size_t i = 0; i < levels.size(); ++i) {
      const std::string where = source + ": levels[" + std::to_string(i) + "]";
      const int level = WholeNumber(Field(levels[i], "level", where), where + ".level", 1, kLevelsPerRestaurant);
      // Without this check a repeated level would append its groups to those of the first listing.
      if (!seen.insert(level).second) throw ReadError{where + ": level " + std::to_string(level) + " is listed twice"};
      const Json& groups = Field(levels[i], "tutorialsteps", where);
      if (!groups.is_array() || groups.empty())
        throw ReadError{where + ".tutorialsteps: expected a list of at least one group"};
      Tutorial& tutorial = scripts.levels[static_cast<size_t>(level - 1)];
      for (size_t g = 0; g < groups.size(); ++g)
        tutorial.tutorialsteps.push_back(ReadGroup(groups[g], where + ".tutorialsteps[" + std::to_string(g) + "]"));
    }
    return {std::move(scripts), ""};
  } catch (const ReadError& e) {
    return {std::nullopt, e.message};
  }
}

std::string TutorialScriptsAsset(int restaurant) {
  return "tutorials/restaurant" + std::to_string(restaurant);
}

const TutorialScriptsResult& LoadTutorialScripts(int restaurant) {
  const std::string name = TutorialScriptsAsset(restaurant);
  const auto text = engine::Resources::LoadText(name);
  if (!text) {
    // Static like the one below, because the function returns a reference that has to outlive the
    // call.
    static engine::ParsedText<TutorialScriptsResult> missing;
    return missing.Get(restaurant, "", [&](const std::string&) {
      return TutorialScriptsResult{std::nullopt, name + ": no such text asset"};
    });
  }
  static engine::ParsedText<TutorialScriptsResult> parsed;  // read by every level's build
  return parsed.Get(restaurant, *text, [&](const std::string& t) {
    TutorialScriptsResult result = ParseTutorialScripts(t, name);
    // The parser cannot know which restaurant was wanted, so a valid document for another one is
    // turned down here. Asking for 2 and reading 3 gives "describes restaurant 3".
    if (result.scripts && result.scripts->restaurant != restaurant)
      return TutorialScriptsResult{std::nullopt,
                                   name + ": describes restaurant " + std::to_string(result.scripts->restaurant)};
    return result;
  });
}
