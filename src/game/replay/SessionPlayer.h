#pragma once
// Plays a recording back on a runtime made from its header: feeds the recorded frames and inputs in
// their order and checks, at every digest and level result the recording holds, that the game is where
// it was when it was recorded. The first difference stops the playback and is kept.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime.h"
#include "game/replay/LevelWatch.h"
#include "game/replay/Recording.h"

namespace replay {

struct Mismatch {
  long frame = 0;
  std::string what;
};

// Writes the recorded data files into an empty `dataDir`. False with the reason on failure.
bool WriteDataFolder(const RecordingHeader& header, const std::filesystem::path& dataDir, std::string& error);

// The runtime options a recording was made with, on the simulated clock, for `dataDir`.
engine::RuntimeOptions PlaybackOptions(const RecordingHeader& header, const std::filesystem::path& dataDir);

class SessionPlayer {
 public:
  // `back` is what the back button does (the scenes own it).
  SessionPlayer(const Recording& recording, std::function<void()> back);

  // Plays up to and including the next frame (inputs and checks due before it included). False once
  // the recording is played out or a mismatch stopped it.
  bool StepFrame(engine::Runtime& runtime);
  // Plays everything that is left.
  void PlayToEnd(engine::Runtime& runtime);

  bool done() const { return next_ >= recording_.events.size() || mismatch_.has_value(); }
  const std::optional<Mismatch>& mismatch() const { return mismatch_; }
  // Levels whose recorded results the playback reached, as recorded.
  const std::vector<LevelEndEvent>& levels() const { return levels_; }
  long framesPlayed() const { return framesPlayed_; }
  double secondsPlayed() const { return secondsPlayed_; }

 private:
  // Applies one event other than frames; false on a mismatch.
  bool Apply(engine::Runtime& runtime, const RecordedEvent& event);
  bool CheckLevel(long frame, const EventBody& recorded);
  void Fail(long frame, std::string what);
  void AfterFrame();

  const Recording& recording_;
  std::function<void()> back_;
  size_t next_ = 0;
  size_t run_ = 0;    // within the frames event at `next_`
  long runDone_ = 0;  // frames of that run played
  LevelWatch levelWatch_;
  std::vector<EventBody> pendingLevels_;  // seen by the watch, not yet met in the recording
  long lastAgreed_ = 0;                   // frame of the last digest that matched
  bool adsMadeInteractive_ = false;
  long framesPlayed_ = 0;
  double secondsPlayed_ = 0;
  std::optional<Mismatch> mismatch_;
  std::vector<LevelEndEvent> levels_;
};

}  // namespace replay
