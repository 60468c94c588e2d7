#pragma once
// What a crash leaves behind: on a fatal signal or an uncaught exception, the recording of the session
// so far and the end of the debug log are copied into the data folder, and stderr says where, before
// the process ends as it would have. The copies use only calls that are safe inside a signal handler.
#include <filesystem>

namespace replay {

class CrashEvidence {
 public:
  // Installs the handlers; the copies go to `dataDir`, beside debug.log.
  static void Install(const std::filesystem::path& dataDir);
  // The recording being written now (empty: none).
  static void SetRecording(const std::filesystem::path& recording);

  static constexpr const char* kRecordingCopy = "crash-session.replay";
  static constexpr const char* kLogTail = "crash-debug.log";
};

}  // namespace replay
