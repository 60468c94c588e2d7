/*
 * Turns a recorded session into JSON lines and back. HeaderLine and EventLine each make one line;
 * ReadRecording takes the file line by line, the first through ParseHeader and the rest through
 * ParseEvent. The parsing helpers throw on bad input, and a single catch in ReadRecording adds the
 * path and line number. The keys and kind names written here must match those the parsers look up.
 * TappedPath and Describe give taps and events a text form that the playback also uses for its
 * comparisons.
 */
#include "game/replay/Recording.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace replay {

namespace {

using nlohmann::json;

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A recording holds a copy of the data folder; anything much larger than a saved game is not one.
constexpr std::uintmax_t kMaxRecordingBytes = 256u << 20;
// Waits on the map step minutes at a time; no frame is longer than a day.
constexpr double kLongestFrameSeconds = 86400;

// Packs three bytes at a time into 24 bits and writes them as four 6-bit digits, with '=' where
// the input ran out. The two bytes "Ma" make 0x4D6100, digits 19, 22 and 4, so the result is
// "TWE=".
std::string EncodeBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

// Collects 6 bits a character and gives out a byte whenever 8 are there. For "TWE=" the second
// character makes 12 bits, which yields 'M' and leaves 4; the third makes 10, which yields 'a' and
// leaves 2; '=' ends the loop. Bits already given out stay in v and are shifted off its top.
std::optional<std::string> DecodeBase64(const std::string& text) {
  std::string out;
  uint32_t v = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    // The length 64 leaves out the array's terminating zero, so a zero byte in the text is refused
    // like other foreign characters, spaces and line breaks included.
    const char* at = std::char_traits<char>::find(kBase64, 64, c);
    if (!at) return std::nullopt;
    v = (v << 6) | static_cast<uint32_t>(at - kBase64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xFF);
    }
  }
  return out;
}

bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow: 0xC3 shifted right by 5 is 6, so one
    // more is expected. A continuation byte in the lead position matches no case and gives -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Refuses a sequence that runs past the end: in a string of 2 bytes, a two-byte lead at index
    // 1 gives 1 + 1 >= 2. For a single-byte character the limit is one higher, so the last one
    // passes.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

std::string ActionName(AdAction action) {
  return action == AdAction::Close ? "close" : "click";
}

// Indexed by the enumerator's integer value, so the names must stay in the order of MapPointer.
// PointerNamed searches the same four entries to go back from name to value.
constexpr const char* kMapPointerNames[] = {"down", "move", "up", "scroll"};

std::string PointerName(MapPointer action) {
  return kMapPointerNames[static_cast<int>(action)];
}

MapPointer PointerNamed(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == kMapPointerNames[i]) return static_cast<MapPointer>(i);
  throw std::invalid_argument("an unknown map pointer action");
}

// Writes the frame number as "at" and the kind as "e", then the fields of that kind. ParseEvent
// reads the same names back, so a key changed here must change there too.
json EventJson(const RecordedEvent& event) {
  json j{{"at", event.at}};
  std::visit(
      [&](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, FramesEvent>) {
          j["e"] = "frames";
          json runs = json::array();
          // Each run becomes a pair: three frames of 0.5 s and then one of 0.25 s are written as
          // [[0.5,3],[0.25,1]].
          for (const auto& [seconds, count] : e.runs) runs.push_back(json::array({seconds, count}));
          j["dt"] = std::move(runs);
        } else if constexpr (std::is_same_v<T, SkipEvent>) {
          j["e"] = "skip";
          j["max"] = e.maxSeconds;
        } else if constexpr (std::is_same_v<T, TapEvent>) {
          j["e"] = "tap";
          j["x"] = e.point.x;
          j["y"] = e.point.y;
          j["hit"] = e.hit;
        } else if constexpr (std::is_same_v<T, BackEvent>) {
          j["e"] = "back";
        } else if constexpr (std::is_same_v<T, PauseEvent>) {
          j["e"] = "pause";
          j["on"] = e.paused;
        } else if constexpr (std::is_same_v<T, FocusEvent>) {
          j["e"] = "focus";
          j["on"] = e.focused;
        } else if constexpr (std::is_same_v<T, ClockEvent>) {
          j["e"] = "clock";
          j["ms"] = e.ms;
        } else if constexpr (std::is_same_v<T, AdEvent>) {
          j["e"] = "ad";
          j["action"] = ActionName(e.action);
        } else if constexpr (std::is_same_v<T, MapPointerEvent>) {
          j["e"] = "map";
          j["action"] = PointerName(e.action);
          j["x"] = e.x;
        } else if constexpr (std::is_same_v<T, DigestEvent>) {
          j["e"] = "digest";
          // Written as text because a reader that holds JSON numbers as doubles would lose the low
          // bits of a 64-bit value.
          j["state"] = DigestText(e.state);
        } else if constexpr (std::is_same_v<T, LevelStartEvent>) {
          j["e"] = "levelStart";
          j["restaurant"] = e.restaurant;
          j["level"] = e.level;
          j["savedGame"] = DigestText(e.savedGame);
        } else if constexpr (std::is_same_v<T, LevelEndEvent>) {
          j["e"] = "levelEnd";
          j["restaurant"] = e.restaurant;
          j["level"] = e.level;
          j["won"] = e.won;
          j["stars"] = e.stars;
          j["coins"] = e.coins;
        } else {
          // Takes whatever the branches above leave, which is EndEvent. A new alternative of
          // EventBody without its own branch would land here and be recorded as the end.
          j["e"] = "end";
        }
      },
      event.body);
  return j;
}

// A whole number of the type's range; a fraction, a number out of range or another kind of value is
// refused (the JSON library would convert it with undefined results).
template <class T>
T Whole(const json& j) {
  if (!j.is_number_integer()) throw std::invalid_argument("a whole number was expected");
  // The parser stores a number without a minus sign as unsigned, so a seed above the int64_t
  // maximum arrives here and is not squeezed through a signed type.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
      throw std::invalid_argument("a number out of range");
    return static_cast<T>(v);
  }
  const auto v = j.get<std::int64_t>();
  // The lower bound is 0 for an unsigned T, so -1 is refused as a seed but accepted as an int. The
  // upper bound is tested for v > 0 alone, since a negative value cast to unsigned would look
  // larger than the maximum.
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
    throw std::invalid_argument("a number out of range");
  return static_cast<T>(v);
}

// A canvas coordinate or distance.
float Coordinate(const json& j) {
  if (!j.is_number()) throw std::invalid_argument("a number was expected");
  const double v = j.get<double>();
  // Checked while still a double: converting a value beyond float's range, such as 1e300, would be
  // undefined.
  if (!std::isfinite(v) || std::abs(v) > 1e6) throw std::invalid_argument("a coordinate out of range");
  return static_cast<float>(v);
}

// Reads back the hexadecimal text of DigestText. std::stoull throws when there is no number to
// read or it exceeds 64 bits, and ReadRecording reports that like other bad lines.
uint64_t ParseDigest(const json& j) {
  return std::stoull(j.get<std::string>(), nullptr, 16);
}

// Throws (json or std) on a line that is not an event.
RecordedEvent ParseEvent(const json& j) {
  RecordedEvent event;
  event.at = Whole<long>(j.at("at"));
  if (event.at < 0) throw std::invalid_argument("a negative frame number");
  const std::string kind = j.at("e").get<std::string>();
  if (kind == "frames") {
    FramesEvent frames;
    for (const json& run : j.at("dt")) {
      const double seconds = run.at(0).get<double>();
      const long count = Whole<long>(run.at(1));
      // The range is tested in negated form so that NaN, which fails both comparisons, is refused.
      // A count below 1 must not get through: SessionPlayer::StepFrame ends a run when its
      // counter, raised before the test, equals the count, and it would never equal 0.
      if (!(seconds >= 0 && seconds <= kLongestFrameSeconds) || count < 1)
        throw std::invalid_argument("a frame run out of range");
      frames.runs.emplace_back(seconds, count);
    }
    event.body = std::move(frames);
  } else if (kind == "skip") {
    const double maxSeconds = j.at("max").get<double>();
    if (!(maxSeconds >= 0 && maxSeconds <= kLongestFrameSeconds))
      throw std::invalid_argument("a clock skip out of range");
    event.body = SkipEvent{maxSeconds};
  } else if (kind == "tap") {
    event.body = TapEvent{{Coordinate(j.at("x")), Coordinate(j.at("y"))}, j.at("hit").get<std::string>()};
  } else if (kind == "back") {
    event.body = BackEvent{};
  } else if (kind == "pause") {
    event.body = PauseEvent{j.at("on").get<bool>()};
  } else if (kind == "focus") {
    event.body = FocusEvent{j.at("on").get<bool>()};
  } else if (kind == "clock") {
    event.body = ClockEvent{Whole<int64_t>(j.at("ms"))};
  } else if (kind == "ad") {
    const std::string action = j.at("action").get<std::string>();
    // Checked first because the choice below turns whatever is not "close" into a click.
    if (action != "close" && action != "click") throw std::invalid_argument("an unknown ad action");
    event.body = AdEvent{action == "close" ? AdAction::Close : AdAction::Click};
  } else if (kind == "map") {
    event.body = MapPointerEvent{PointerNamed(j.at("action").get<std::string>()), Coordinate(j.at("x"))};
  } else if (kind == "digest") {
    event.body = DigestEvent{ParseDigest(j.at("state"))};
  } else if (kind == "levelStart") {
    event.body =
        LevelStartEvent{Whole<int>(j.at("restaurant")), Whole<int>(j.at("level")), ParseDigest(j.at("savedGame"))};
  } else if (kind == "levelEnd") {
    event.body = LevelEndEvent{Whole<int>(j.at("restaurant")), Whole<int>(j.at("level")), j.at("won").get<bool>(),
                               Whole<int>(j.at("stars")), Whole<int>(j.at("coins"))};
  } else if (kind == "end") {
    event.body = EndEvent{};
  } else {
    throw std::invalid_argument("an unknown event \"" + kind + "\"");
  }
  return event;
}

RecordingHeader ParseHeader(const json& j) {
  if (j.at("emberfold").get<std::string>() != "recording") throw std::invalid_argument("not a recording");
  RecordingHeader h;
  h.version = j.at("version").get<std::string>();
  h.seed = Whole<uint64_t>(j.at("seed"));
  h.startUtcMs = Whole<int64_t>(j.at("startUtcMs"));
  h.localOffsetMinutes = Whole<int>(j.at("localOffsetMinutes"));
  h.playerClosesAds = j.at("playerClosesAds").get<bool>();
  h.scene = j.at("scene").get<std::string>();
  h.serviceSettings = j.at("services").get<std::vector<std::string>>();
  for (const json& file : j.at("files")) {
    DataFile f;
    // WriteDataFolder appends this name to the data folder's path, so a slash or ".." in it could
    // put the file elsewhere.
    f.name = file.at("name").get<std::string>();
    // Names come from the recording: only plain names of the data folder's own files are taken.
    if (f.name.empty() || f.name == "." || f.name == ".." || f.name.find('/') != std::string::npos ||
        f.name.find('\0') != std::string::npos)
      throw std::invalid_argument("a data file named \"" + f.name + "\"");
    // The key present tells the form: HeaderLine writes "text" for content that passes IsUtf8 and
    // "base64" for the rest.
    if (file.contains("text")) {
      f.bytes = file.at("text").get<std::string>();
    } else {
      auto bytes = DecodeBase64(file.at("base64").get<std::string>());
      if (!bytes) throw std::invalid_argument("data file " + f.name + " is not base64");
      f.bytes = std::move(*bytes);
    }
    h.files.push_back(std::move(f));
  }
  return h;
}

}  // namespace

// Pads to 16 digits, so 255 becomes "00000000000000ff"; the buffer's 17th byte holds the
// terminator.
std::string DigestText(uint64_t digest) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

std::string HeaderLine(const RecordingHeader& header) {
  json files = json::array();
  for (const DataFile& file : header.files) {
    json f{{"name", file.name}};
    // JSON strings carry UTF-8 and the library's dump throws on bytes that are not, so binary
    // files go in as base64.
    if (IsUtf8(file.bytes))
      f["text"] = file.bytes;
    else
      f["base64"] = EncodeBase64(file.bytes);
    files.push_back(std::move(f));
  }
  const json j{{"emberfold", "recording"},
               {"format", kRecordingFormat},
               {"version", header.version},
               {"seed", header.seed},
               {"startUtcMs", header.startUtcMs},
               {"localOffsetMinutes", header.localOffsetMinutes},
               {"playerClosesAds", header.playerClosesAds},
               {"scene", header.scene},
               {"services", header.serviceSettings},
               {"files", std::move(files)}};
  // Without an indent, dump adds no line breaks and escapes those inside strings. A data file of
  // many lines therefore still fits on the one header line that ReadRecording takes with a single
  // getline.
  return j.dump() + "\n";
}

std::string EventLine(const RecordedEvent& event) {
  return EventJson(event).dump() + "\n";
}

// Climbs from the pressed button to the root, putting each parent's name in front: "PlayButton"
// becomes "Canvas/PlayButton". Siblings with the same name give the same path, so it identifies a
// button only as far as names differ.
std::string TappedPath(const engine::Runtime& runtime, engine::Vector2 point) {
  const engine::Button* button = runtime.HitTest(point);
  std::string path;
  for (const engine::Node* node = button ? button->node() : nullptr; node; node = node->parent())
    path = node->name() + (path.empty() ? "" : "/" + path);
  return path;
}

std::optional<Recording> ReadRecording(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path.string() + " is not a recording file";
    return std::nullopt;
  }
  // If the size cannot be read, file_size returns the largest uintmax_t, so that case is refused
  // here too. The limit is 268,435,456 bytes.
  if (std::filesystem::file_size(path, ec) > kMaxRecordingBytes) {
    error = path.string() + " is too large to be a recording";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  Recording recording;
  std::string line;
  long number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The recorder writes each line whole with its newline: a last line without one was cut short.
    if (in.eof() && number > 1) break;
    try {
      const json j = json::parse(line);
      if (number == 1) {
        const int format = Whole<int>(j.at("format"));
        // Parsed before the format is compared, so a file whose header does not parse is reported
        // as not a recording header, whatever its format number says.
        recording.header = ParseHeader(j);
        if (format != kRecordingFormat) {
          error = "recording format " + std::to_string(format) + " is not this build's (" +
                  std::to_string(kRecordingFormat) + ")";
          return std::nullopt;
        }
      } else {
        recording.events.push_back(ParseEvent(j));
      }
    } catch (const std::exception& e) {
      // One bad line refuses the whole recording, and the events read before it are discarded. A
      // blank line counts as bad, since it does not parse as JSON.
      error = path.string() + ", line " + std::to_string(number) + ": " +
              (number == 1 ? "not a recording header (" : "not a recorded event (") + e.what() + ")";
      return std::nullopt;
    }
  }
  if (number == 0) {
    error = path.string() + " is empty";
    return std::nullopt;
  }
  return recording;
}

// SessionPlayer::CheckLevel compares level events by this text, not field by field. A field left
// out of the level start or level end wording would no longer be compared in a playback.
std::string Describe(const EventBody& body) {
  return std::visit(
      [](const auto& e) -> std::string {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, TapEvent>) {
          std::ostringstream out;
          // The stream prints six significant digits, so a coordinate shown here may be rounded;
          // the recording line keeps its own value.
          out << "tap at (" << e.point.x << ", " << e.point.y << ")" << (e.hit.empty() ? "" : " on " + e.hit);
          return out.str();
        } else if constexpr (std::is_same_v<T, BackEvent>) {
          return "back button";
        } else if constexpr (std::is_same_v<T, PauseEvent>) {
          return e.paused ? "pause" : "resume";
        } else if constexpr (std::is_same_v<T, FocusEvent>) {
          return e.focused ? "focus gained" : "focus lost";
        } else if constexpr (std::is_same_v<T, ClockEvent>) {
          return "wall clock moved " + std::to_string(e.ms) + " ms";
        } else if constexpr (std::is_same_v<T, AdEvent>) {
          return "ad " + ActionName(e.action);
        } else if constexpr (std::is_same_v<T, MapPointerEvent>) {
          std::ostringstream out;
          out << "map pointer " << PointerName(e.action) << " at " << e.x;
          return out.str();
        } else if constexpr (std::is_same_v<T, LevelStartEvent>) {
          return "the start of level " + std::to_string(e.restaurant) + "-" + std::to_string(e.level) +
                 " on saved game " + DigestText(e.savedGame);
        } else if constexpr (std::is_same_v<T, LevelEndEvent>) {
          return "level " + std::to_string(e.restaurant) + "-" + std::to_string(e.level) + (e.won ? " won" : " lost") +
                 " with " + std::to_string(e.stars) + " stars and " + std::to_string(e.coins) + " coins";
        } else if constexpr (std::is_same_v<T, DigestEvent>) {
          return "state digest " + DigestText(e.state);
        } else if constexpr (std::is_same_v<T, FramesEvent>) {
          return "frames";
        } else if constexpr (std::is_same_v<T, SkipEvent>) {
          std::ostringstream out;
          out << "clock skip of at most " << e.maxSeconds << " s";
          return out.str();
        } else {
          return "the end";
        }
      },
      body);
}

}  // namespace replay
