#pragma once
// `--tap PATH@SECONDS` for headless runs and screenshots: at that much game time the button at the node
// path of the active scene is tapped the way a finger would (through the hit test), so a screenshot
// can show what a player's tap leads to: a panel, a test ad, a level.
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

struct TimedTap {
  std::string path;  // "Canvas/FreeGemsButton"
  double seconds = 0;
  std::string text;  // as written on the command line
};

// Reads "PATH@SECONDS"; nothing when the text is not of that form.
std::optional<TimedTap> ParseTimedTap(const std::string& text);

class TimedTaps {
 public:
  explicit TimedTaps(std::vector<TimedTap> taps);

  // Makes the taps that are due after `elapsed` seconds. False, with error(), when a due tap found no
  // shown button a finger could reach at its path.
  bool AfterFrame(engine::Runtime& runtime, double elapsed);
  const std::string& error() const { return error_; }

 private:
  std::vector<TimedTap> pending_;  // by time
  std::string error_;
};
