#pragma once
// A recorded session: what the game was launched with (build, seed, clock, service settings, the data
// folder's files) and, in order, everything that drove it afterwards (frame lengths, taps, the back
// button, pause and focus, wall-clock jumps, the player settling a full-screen ad), with digests of the
// game's state and the level results to check a playback against.
//
// On disk it is JSON lines: the header first, then one event a line, so a recording cut short by a crash
// still reads up to its last whole line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "game/map/PositionScript.h"

namespace engine {
class Runtime;
}

namespace replay {

inline constexpr int kRecordingFormat = 1;

struct DataFile {
  std::string name;  // within the data folder
  std::string bytes;
};

struct RecordingHeader {
  std::string version;  // the build that recorded it; another build cannot play it back
  uint64_t seed = 0;
  int64_t startUtcMs = 0;
  int localOffsetMinutes = 0;
  bool playerClosesAds = false;  // a window: full-screen ads close by the player's tap, not by a script
  std::string scene;             // first scene asked for ("" = the first of the build list)
  std::vector<std::string> serviceSettings;
  std::vector<DataFile> files;
};

// Frames run one after the other: (length in seconds, count) runs.
struct FramesEvent {
  std::vector<std::pair<double, long>> runs;
};
struct TapEvent {
  engine::Vector2 point;
  std::string hit;  // path of the button the tap pressed, "" for none
};
struct BackEvent {};
// The clock jumped to the next due call, at most `maxSeconds` ahead, with no frame run.
struct SkipEvent {
  double maxSeconds = 0;
};
struct PauseEvent {
  bool paused = false;
};
struct FocusEvent {
  bool focused = false;
};
struct ClockEvent {
  int64_t ms = 0;
};
// The player's pointer on the map's drag (down, move, up at a canvas x; a wheel turn by a distance).
struct MapPointerEvent {
  MapPointer action = MapPointer::Down;
  float x = 0;
};
enum class AdAction { Close, Click };
struct AdEvent {
  AdAction action = AdAction::Close;
};
struct DigestEvent {
  uint64_t state = 0;
};
struct LevelStartEvent {
  int restaurant = 0, level = 0;
  uint64_t savedGame = 0;  // digest of the saved game as the level started
};
struct LevelEndEvent {
  int restaurant = 0, level = 0;
  bool won = false;
  int stars = 0, coins = 0;
};
struct EndEvent {};

using EventBody = std::variant<FramesEvent, SkipEvent, TapEvent, BackEvent, PauseEvent, FocusEvent, ClockEvent, AdEvent,
                               MapPointerEvent, DigestEvent, LevelStartEvent, LevelEndEvent, EndEvent>;

struct RecordedEvent {
  long at = 0;  // frames run before it
  EventBody body;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedEvent> events;
};

std::string HeaderLine(const RecordingHeader& header);
std::string EventLine(const RecordedEvent& event);

// Reads a recording; nullopt with the reason in `error` when it is not one. A last line cut short (the
// recorder was killed while writing it) is dropped.
std::optional<Recording> ReadRecording(const std::filesystem::path& path, std::string& error);

// Describes an event for messages: "tap at (812, 400) on Canvas/PlayButton".
std::string Describe(const EventBody& body);

std::string DigestText(uint64_t digest);

// The path of the button a tap at the point presses ("" for none), as recordings name it.
std::string TappedPath(const engine::Runtime& runtime, engine::Vector2 point);

}  // namespace replay
