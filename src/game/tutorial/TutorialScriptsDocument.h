#pragma once
// The tutorial scripts of one restaurant: assets/tutorials/restaurant<R>.json.
//
//   {"restaurant": 1,
//    "levels": [{"level": 1,
//                "tutorialsteps": [{"stepsCount": 7,
//                                   "steps": [{"id": "egg", "stepType": "MainFood",
//                                              "Instruction": "Tap the eggs to pick one up"}, ...]}]}]}
//
// `stepType` is one of "Custmer", "MainFood", "prossesingOrStorage", "Tip"; `issendtoProcess` may be
// given (bool). A level is listed at most once, from 1 to 40; `stepsCount` runs from 1 to the number of
// steps of its group. A document that breaks a rule is rejected with a message naming the place.
//
// Writing a script: a step is done when the next report names its `id` (a source or station name,
// "custmer" when an order is placed or served, "Tip" when coins are collected); a step whose id is "egg"
// takes any report. Serving one dish of a larger order reports "custmer" twice, so an "egg" step must
// not follow a customer step. After the last gated step any report ends the group, so the last step is
// best the coins ("Tip"): their collection is what comes next.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/map/LevelNumbering.h"
#include "game/tutorial/Tutorial.h"

struct TutorialScripts {
  int restaurant = 0;
  std::vector<Tutorial> levels;  // by level - 1, always 40 entries; levels without a script are empty
};

struct TutorialScriptsResult {
  std::optional<TutorialScripts> scripts;
  std::string error;  // why the document was rejected
};

TutorialScriptsResult ParseTutorialScripts(std::string_view text, const std::string& source);
// The shipped scripts of restaurant r (from 1); a restaurant without the asset has no tutorials. The
// result is kept for the next read of the same text, and stays valid until then.
const TutorialScriptsResult& LoadTutorialScripts(int restaurant);
// The asset name of restaurant r's scripts.
std::string TutorialScriptsAsset(int restaurant);
