// A restaurant's tutorial scripts: the reader either refuses a document with a message or gives 40
// levels whose groups each gate between 1 and all of their steps.
#include <string>

#include "fuzz_entries.h"
#include "game/tutorial/TutorialScriptsDocument.h"

namespace fuzz_entries {

std::string TutorialScripts(std::string_view input) {
  const TutorialScriptsResult result = ParseTutorialScripts(input, "fuzz input");
  if (!result.scripts) return result.error.empty() ? "scripts were refused without a message" : std::string();
  if (result.scripts->levels.size() != static_cast<size_t>(kLevelsPerRestaurant))
    return "accepted scripts do not cover the 40 levels";
  for (const Tutorial& level : result.scripts->levels)
    for (const Tutorialsteps& group : level.tutorialsteps)
      if (group.stepsCount < 1 || group.stepsCount > static_cast<int>(group.steps.size()))
        return "an accepted group gates steps it does not have";
  return "";
}

}  // namespace fuzz_entries
