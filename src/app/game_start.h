#pragma once
// What every run of the game does before its first frame, whatever drives it (the window, a headless
// run, the bot, a playback), and the session recording any of them can keep.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontend/screen_overlay.h"
#include "game/replay/SessionRecorder.h"

namespace engine {
class Runtime;
}

// Registers the scenes, picture sizes and sound lengths, and asks for the first scene (`scene`, or the
// first of the build list when empty). False, with a message, when the asked scene is not in the list.
bool StartScenes(const std::string& scene);

// The service stand-ins' test ads and toasts, once the splash scene has made them.
frontend::OverlaySources ServiceOverlay();

// The data folder's files as the session starts, taken before the runtime opens them.
struct SessionStart {
  std::filesystem::path dataDir;
  std::vector<replay::DataFile> files;
  std::string scene;
  bool playerClosesAds = false;
};
SessionStart TakeSessionStart(const std::filesystem::path& dataDir, std::string scene, bool playerClosesAds);

// Starts recording the session on `runtime` to `path` and arms the crash evidence; nullptr, with a
// message on stderr, when the file cannot be written (the game plays on unrecorded).
std::unique_ptr<replay::SessionRecorder> StartRecording(const SessionStart& start, engine::Runtime& runtime,
                                                        const std::filesystem::path& path);

// Where the window keeps its session's recording; the one before it is kept beside it.
std::filesystem::path WindowRecordingPath(const std::filesystem::path& dataDir);
