// A session recording, as `emberfold replay` reads it: what reads must write back and read the same.
#include <string>

#include "engine/files.h"
#include "fuzz_entries.h"
#include "fuzz_session.h"
#include "game/replay/Recording.h"

namespace fuzz_entries {

// Reads the input, writes the result out through HeaderLine and EventLine, reads that back and
// compares the two. An input the reader refuses is fine as long as it gives a reason.
std::string Recording(std::string_view input) {
  FuzzSession& session = FuzzSession::Get();
  session.Fresh();
  session.WriteData("input.replay", input);
  std::string error;
  const auto recording = replay::ReadRecording(session.dataDir() / "input.replay", error);
  if (!recording) return error.empty() ? "a refused recording gave no reason" : "";
  std::string text = replay::HeaderLine(recording->header);
  for (const replay::RecordedEvent& event : recording->events) text += replay::EventLine(event);
  session.WriteData("again.replay", text);
  const auto again = replay::ReadRecording(session.dataDir() / "again.replay", error);
  if (!again) return "a recording written back could not be read: " + error;
  // Equal counts are settled first, since the loops below index both recordings with the same i.
  if (again->events.size() != recording->events.size() || again->header.files.size() != recording->header.files.size())
    return "a recording written back lost events or files";
  // Times must match exactly; bodies are compared through their Describe text.
  for (size_t i = 0; i < again->events.size(); ++i)
    if (again->events[i].at != recording->events[i].at ||
        replay::Describe(again->events[i].body) != replay::Describe(recording->events[i].body))
      return "event " + std::to_string(i) + " changed when written back";
  // Files are matched by position, and only their bytes are compared.
  for (size_t i = 0; i < again->header.files.size(); ++i)
    if (again->header.files[i].bytes != recording->header.files[i].bytes)
      return "a data file changed when written back";
  return "";
}

}  // namespace fuzz_entries
