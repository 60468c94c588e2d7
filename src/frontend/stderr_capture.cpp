/*
 * Works on the file descriptor instead of the stream, so output that bypasses stdio is caught too;
 * the old descriptor waits in `saved` until the call returns.
 */
#include "frontend/stderr_capture.h"

#include <unistd.h>

#include <cstdio>

namespace frontend {

std::string CaptureStderr(const std::function<void()>& call) {
  std::fflush(stderr);
  FILE* sink = std::tmpfile();
  const int saved = sink ? dup(STDERR_FILENO) : -1;
  if (saved < 0 || dup2(fileno(sink), STDERR_FILENO) < 0) {
    if (saved >= 0) close(saved);
    if (sink) std::fclose(sink);
    call();  // nowhere to send it: the text stays on standard error
    return {};
  }
  call();
  // Flushed while the sink is still in place, or buffered text would reach the real standard
  // error.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(sink);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink)) > 0;) text.append(buffer, n);
  std::fclose(sink);
  return text;
}

}  // namespace frontend
