/*
 * Collects file paths while the game runs normally, then on a fatal signal or std::terminate
 * copies the recording and the tail of the debug log and names the copies on stderr. Install and
 * SetRecording fill the global path buffers, and both handlers go through LeaveEvidence, where an
 * empty path makes CopyFile skip that file. The process then ends by the signal's default action,
 * the earlier terminate handler or abort.
 */
#include "game/replay/CrashEvidence.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <string>

namespace replay {

namespace {

constexpr size_t kPathMax = 4096;
constexpr off_t kLogTailBytes = off_t{64} * 1024;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Filled before any crash, read by the handler: plain buffers, no allocation there.
char g_recording[kPathMax];
char g_recordingCopy[kPathMax];
char g_log[kPathMax];
char g_logTail[kPathMax];
// Not set back to 0: a fatal signal raised while LeaveEvidence runs finds it set and goes straight
// on to its default action.
volatile std::sig_atomic_t g_writing = 0;
std::terminate_handler g_previousTerminate = nullptr;

void SetPath(char* buffer, const std::filesystem::path& path) {
  const std::string text = path.string();
  // A path that does not fit with its terminator becomes empty, not truncated, since a truncated
  // one could name another file.
  if (text.size() >= kPathMax) {
    buffer[0] = '\0';
    return;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void Say(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

// Copies `from` (from `offset` on) to `to`; false when nothing could be copied.
bool CopyFile(const char* from, const char* to, off_t fromEnd) {
  if (!from[0] || !to[0]) return false;
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  if (fromEnd > 0) {
    // Keeps the last 64 KiB: a log of 200,000 bytes is read from 134,464 on, one of 10,000 from
    // its start.
    const off_t size = ::lseek(in, 0, SEEK_END);
    ::lseek(in, size > fromEnd ? size - fromEnd : 0, SEEK_SET);
  }
  const int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    return false;
  }
  char buffer[8192];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (::write(out, buffer, static_cast<size_t>(n)) != n) {
      ok = false;
      break;
    }
  }
  ::close(in);
  ::close(out);
  return ok;
}

void LeaveEvidence(const char* what) {
  if (g_writing) return;  // a crash while writing the evidence
  g_writing = 1;
  Say("emberfold: ");
  Say(what);
  if (CopyFile(g_recording, g_recordingCopy, 0)) {
    Say("; the session's recording is in ");
    Say(g_recordingCopy);
  }
  if (CopyFile(g_log, g_logTail, kLogTailBytes)) {
    Say("; the end of the debug log is in ");
    Say(g_logTail);
  }
  Say("\n");
}

void OnFatalSignal(int signal) {
  LeaveEvidence(signal == SIGABRT ? "aborted" : "crashed");
  // With the default action back, the raised signal ends the process instead of entering this
  // handler again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

[[noreturn]] void OnTerminate() {
  std::string what = "stopped by an uncaught exception";
  if (const std::exception_ptr error = std::current_exception()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what += std::string(" (") + e.what() + ")";
    } catch (...) {
    }
  }
  LeaveEvidence(what.c_str());
  std::signal(SIGABRT, SIG_DFL);  // the evidence is written; the abort below ends the process
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

}  // namespace

void CrashEvidence::Install(const std::filesystem::path& dataDir) {
  SetPath(g_log, dataDir / "debug.log");
  SetPath(g_logTail, dataDir / kLogTail);
  SetPath(g_recordingCopy, dataDir / kRecordingCopy);
  static bool installed = false;
  // The paths above may change on a later call, but a second set_terminate would return
  // OnTerminate as the previous handler, and it would then call itself.
  if (installed) return;
  installed = true;
  for (int signal : kFatalSignals) std::signal(signal, OnFatalSignal);
  g_previousTerminate = std::set_terminate(OnTerminate);
}

void CrashEvidence::SetRecording(const std::filesystem::path& recording) {
  SetPath(g_recording, recording);
}

}  // namespace replay
