/*
 * Plays a recording back into a running game and stops at the first difference. StepFrame walks
 * the event list: it hands events to Apply until it meets a frames event, then runs one frame of
 * it. Apply both drives the runtime, with taps, pauses and clock jumps, and checks it, with
 * digests and level results. WriteDataFolder and PlaybackOptions prepare the folder and the
 * runtime options from the recording's header.
 */
#include "game/replay/SessionPlayer.h"

#include "engine/files.h"
#include "engine/state_digest.h"
#include "game/ads/ServiceSandboxHost.h"
#include "services/sandboxes.h"

namespace replay {

namespace {

std::string Quoted(const std::string& path) {
  return path.empty() ? "nothing" : path;
}

}  // namespace

bool WriteDataFolder(const RecordingHeader& header, const std::filesystem::path& dataDir, std::string& error) {
  std::error_code ec;
  // The error code is not looked at here; a folder that could not be made shows when the first
  // file is written. Files already in the folder and not named in the header are left there.
  std::filesystem::create_directories(dataDir, ec);
  for (const DataFile& file : header.files) {
    if (!engine::WriteFileAtomically(dataDir / file.name, file.bytes, &error, /*sync=*/false)) return false;
  }
  return true;
}

// Carries over what the start of a session depends on: seed, start time and local offset. The
// header's playerClosesAds is not an option here but is applied later by AfterFrame.
engine::RuntimeOptions PlaybackOptions(const RecordingHeader& header, const std::filesystem::path& dataDir) {
  engine::RuntimeOptions options;
  options.dataDir = dataDir;
  options.seed = header.seed;
  options.headless = true;
  options.simulatedClock = true;
  options.startUtcMs = header.startUtcMs;
  options.localOffsetMinutes = header.localOffsetMinutes;
  return options;
}

SessionPlayer::SessionPlayer(const Recording& recording, std::function<void()> back)
    : recording_(recording), back_(std::move(back)) {}

void SessionPlayer::Fail(long frame, std::string what) {
  // Keeps the first mismatch, since later ones may just follow from it.
  if (!mismatch_) mismatch_ = Mismatch{frame, std::move(what)};
}

// The level events the game shows now must be the recorded one.
bool SessionPlayer::CheckLevel(long frame, const EventBody& recorded) {
  // One Poll can return a start and an end together, while the recording holds them as two events.
  // What this call does not use waits in pendingLevels_ for the next recorded level event.
  for (EventBody& seen : levelWatch_.Poll()) pendingLevels_.push_back(std::move(seen));
  if (pendingLevels_.empty()) {
    Fail(frame, "the recording has " + Describe(recorded) + " here; the playback has no such level event");
    return false;
  }
  const EventBody seen = pendingLevels_.front();
  pendingLevels_.erase(pendingLevels_.begin());
  if (Describe(seen) != Describe(recorded)) {
    Fail(frame, "the recording has " + Describe(recorded) + "; the playback has " + Describe(seen));
    return false;
  }
  if (const auto* end = std::get_if<LevelEndEvent>(&recorded)) levels_.push_back(*end);
  return true;
}

bool SessionPlayer::Apply(engine::Runtime& runtime, const RecordedEvent& event) {
  const long frame = runtime.frameCount();
  // An event belongs to the point after exactly `at` frames. A different count means that the
  // playback has run ahead or behind, so the event is not applied.
  if (event.at != frame) {
    Fail(frame, "the recording's next event (" + Describe(event.body) + ") is for frame " + std::to_string(event.at));
    return false;
  }
  if (const auto* tap = std::get_if<TapEvent>(&event.body)) {
    // Looked up before the tap is sent, because the tap itself may change what lies under the
    // point.
    const std::string hit = TappedPath(runtime, tap->point);
    if (hit != tap->hit) {
      Fail(frame, Describe(event.body) + " presses " + Quoted(hit) + " in the playback");
      return false;
    }
    runtime.Tap(tap->point);
  } else if (const auto* skip = std::get_if<SkipEvent>(&event.body)) {
    runtime.AdvanceToNextEvent(skip->maxSeconds);
  } else if (std::holds_alternative<BackEvent>(event.body)) {
    if (back_) back_();
  } else if (const auto* pause = std::get_if<PauseEvent>(&event.body)) {
    runtime.SetApplicationPause(pause->paused);
  } else if (const auto* focus = std::get_if<FocusEvent>(&event.body)) {
    runtime.SetApplicationFocus(focus->focused);
  } else if (const auto* clock = std::get_if<ClockEvent>(&event.body)) {
    runtime.AdvanceWallClock(clock->ms);
  } else if (const auto* ad = std::get_if<AdEvent>(&event.body)) {
    ServiceSandboxHost* host = ServiceSandboxHost::Instance();
    services::AdScreen* screen = host ? &host->sandboxes().hub.adScreen() : nullptr;
    if (!screen || !screen->current()) {
      Fail(frame, "the recording has an " + Describe(event.body) + "; the playback shows no ad");
      return false;
    }
    if (ad->action == AdAction::Close)
      screen->close();
    else
      screen->click();
  } else if (const auto* pointer = std::get_if<MapPointerEvent>(&event.body)) {
    PositionScript* drag = PositionScript::Find();
    if (!drag) {
      Fail(frame, "the recording has a " + Describe(event.body) + "; the playback shows no map");
      return false;
    }
    drag->Apply(pointer->action, pointer->x);
  } else if (const auto* digest = std::get_if<DigestEvent>(&event.body)) {
    if (engine::StateDigest(runtime) != digest->state) {
      Fail(frame,
           "the game's state differs from the recording (it last agreed at frame " + std::to_string(lastAgreed_) + ")");
      return false;
    }
    // Remembered for the message above: a later digest that differs places the divergence between
    // this frame and that one.
    lastAgreed_ = frame;
  } else if (std::holds_alternative<LevelStartEvent>(event.body) || std::holds_alternative<LevelEndEvent>(event.body)) {
    return CheckLevel(frame, event.body);
  }
  // The end event also arrives here, with nothing to do. Frames events do not, since StepFrame
  // handles them itself.
  return true;
}

// After each frame, as the window does: once the stand-ins exist, a recorded window's player closes
// full-screen ads by tapping, not by the script.
void SessionPlayer::AfterFrame() {
  if (!recording_.header.playerClosesAds || adsMadeInteractive_) return;
  if (ServiceSandboxHost* host = ServiceSandboxHost::Instance()) {
    host->sandboxes().hub.adScreen().setInteractive(true);
    adsMadeInteractive_ = true;
  }
}

// Runs one frame and returns true, after applying the events recorded before it. False means that
// the list is finished or that an event did not match; in the second case next_ stays on that
// event.
bool SessionPlayer::StepFrame(engine::Runtime& runtime) {
  while (!done()) {
    const RecordedEvent& event = recording_.events[next_];
    const auto* frames = std::get_if<FramesEvent>(&event.body);
    if (!frames) {
      if (!Apply(runtime, event)) return false;
      ++next_;
      continue;
    }
    // Checked before the event's first frame alone, as `at` counts the frames run before the whole
    // event; by its second frame the runtime's count has moved past it.
    if (runDone_ == 0 && run_ == 0 && event.at != runtime.frameCount()) {
      Fail(runtime.frameCount(), "the recording's frames go on from frame " + std::to_string(event.at));
      return false;
    }
    const auto& [seconds, count] = frames->runs[run_];
    runtime.Tick(seconds);
    AfterFrame();
    ++framesPlayed_;
    secondsPlayed_ += seconds;
    // With runs of 3 frames at 0.5 s and 1 at 0.25 s, the third call resets runDone_ and moves
    // run_ to 1. The fourth finishes the last run, so run_ returns to 0 and next_ moves on.
    if (++runDone_ == count) {
      runDone_ = 0;
      if (++run_ == frames->runs.size()) {
        run_ = 0;
        ++next_;
      }
    }
    return true;
  }
  return false;
}

// Returns after a mismatch as well as at the end, so the caller has to look at the recorded
// mismatch to tell them apart.
void SessionPlayer::PlayToEnd(engine::Runtime& runtime) {
  while (StepFrame(runtime)) {
  }
}

}  // namespace replay
