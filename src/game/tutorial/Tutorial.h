#pragma once
// The script of a level's tutorial: groups of steps played in order, each step naming what the hand
// points at and what the next report must name. Read from assets/tutorials/restaurant<R>.json (see
// TutorialScriptsDocument.h).
#include <string>
#include <vector>

// What a step points at.
enum class StepType : int {
  Custmer = 0,              // the first customer's seat
  MainFood = 1,             // a food source, by name
  prossesingOrStorage = 2,  // a station, by name
  Tip = 3,                  // a waiting coin pile
};

// One step.
struct Steps {
  std::string id;  // the source or station to point at, and what the next report must contain
  StepType stepType = StepType::Custmer;
  bool issendtoProcess = false;  // carried in the data, no effect
  std::string Instruction;       // shown in the bubble
};

// One group of steps; only the first `stepsCount` are pointed at and gated.
struct Tutorialsteps {
  int stepsCount = 0;
  std::vector<Steps> steps;
};

// The script of one level; a level without a tutorial has no groups.
struct Tutorial {
  std::vector<Tutorialsteps> tutorialsteps;
};
