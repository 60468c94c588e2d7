#pragma once
// Runs a call with the process's standard error sent to a temporary file and returns what was written
// there. The sound library and its drivers print device errors straight to standard error (on a
// machine without sound, a dozen "cannot find card" lines); captured, they go to the debug log instead
// of the player's terminal.
#include <functional>
#include <string>

namespace frontend {

std::string CaptureStderr(const std::function<void()>& call);

}  // namespace frontend
