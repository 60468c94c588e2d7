/*
 * Holds the steps between a created runtime and a running game: registering content, opening the
 * first scene, and setting up the service overlay and the session recording. For a recording,
 * TakeSessionStart notes the data folder first, and StartRecording later puts that snapshot in the
 * header along with the runtime's seed and clock.
 */
#include "app/game_start.h"

#include <iostream>

#include "build_info.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/runtime_state.h"
#include "engine/scene.h"
#include "frontend/sound_bank.h"
#include "frontend/sprite_catalogue.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/data/GameManager.h"
#include "game/replay/CrashEvidence.h"
#include "scenes/build_list.h"
#include "scenes/map_scene.h"
#include "services/sandboxes.h"

// False is returned only for a scene name that is not in the build list.
bool StartScenes(const std::string& scene) {
  engine::Debug::Log("Assets from " + engine::Resources::assetsPath().string());
  frontend::SpriteCatalogue::RegisterNativeSizes();
  frontend::SoundBank::RegisterClipLengths();
  RegisterBuildList();
  if (engine::SceneManager::sceneCountInBuildSettings() == 0) return true;  // an empty canvas
  if (scene.empty()) {
    engine::SceneManager::LoadScene(0);
    return true;
  }
  const int index = engine::SceneManager::BuildIndexOf(scene);
  if (index < 0) {
    std::cerr << "emberfold: there is no scene named '" << scene << "' in the build list\n";
    return false;
  }
  // A restaurant's level scene started directly opens that restaurant's first level.
  if (index > kMapSceneIndex) {
    // The restaurants follow the map in the build list, so the scene two places after it is
    // restaurant 2.
    GameManager::Instance().CurrentRestorent = index - kMapSceneIndex;
    GameManager::Instance().CurrentLevel = 1;
  }
  engine::SceneManager::LoadScene(index);
  return true;
}

// Without a host the sources stay empty. Otherwise they point into the host's sandboxes and must
// not be used after it is gone.
frontend::OverlaySources ServiceOverlay() {
  ServiceSandboxHost* host = ServiceSandboxHost::Instance();
  if (!host) return {};
  services::Sandboxes& sandboxes = host->sandboxes();
  return {&sandboxes.hub.adScreen(), &sandboxes.platform};
}

// The files are copied now because a replay has to begin from the folder as it was before play
// changed it.
SessionStart TakeSessionStart(const std::filesystem::path& dataDir, std::string scene, bool playerClosesAds) {
  return {dataDir, replay::SnapshotDataFolder(dataDir), std::move(scene), playerClosesAds};
}

std::unique_ptr<replay::SessionRecorder> StartRecording(const SessionStart& start, engine::Runtime& runtime,
                                                        const std::filesystem::path& path) {
  const engine::RuntimeState& state = runtime.state();
  replay::RecordingHeader header;
  header.version = emberfold::build::kVersion;
  header.seed = state.options.seed;
  header.startUtcMs = state.startUtcMs;
  // Milliseconds to minutes: 7,200,000 becomes 120.
  header.localOffsetMinutes = state.localOffsetMs / 60000;
  header.playerClosesAds = start.playerClosesAds;
  header.scene = start.scene;
  header.serviceSettings = ServiceSandboxHost::commandLineSettings();
  header.files = start.files;
  auto recorder = std::make_unique<replay::SessionRecorder>(path, header);
  // A recorder that failed costs only the recording: the caller gets null, and neither the crash
  // evidence nor the recorder is attached.
  if (!recorder->ok()) {
    std::cerr << "emberfold: " << recorder->error() << "; playing on without a recording\n";
    return nullptr;
  }
  replay::CrashEvidence::Install(start.dataDir);
  recorder->Attach(runtime);
  return recorder;
}

// Moves the last recording aside, replacing an older previous one. symlink_status does not follow
// links, so only a regular file is renamed, and a failed rename is ignored.
std::filesystem::path WindowRecordingPath(const std::filesystem::path& dataDir) {
  std::filesystem::path path = dataDir / "last_session.replay";
  std::error_code ignored;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored)))
    std::filesystem::rename(path, dataDir / "previous_session.replay", ignored);
  return path;
}
