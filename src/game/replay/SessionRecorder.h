#pragma once
// Records a session as it is played: listens to the runtime for frames, taps, pause, focus and clock
// jumps, the player's taps on full-screen ads from the ad screen, the back button and the map's drag
// from the front end, and notes each level's
// start and result, and a digest of the state after every input and every half second of frames. Every line is written
// to the file as it happens, so the recording on disk is whole up to the last event even if the game dies.
#include <filesystem>
#include <string>

#include "engine/runtime.h"
#include "game/replay/LevelWatch.h"
#include "game/replay/Recording.h"

namespace replay {

// The data folder's files a session starts from: the saved game, preferences and service settings,
// not the logs or recordings the game writes as it goes.
std::vector<DataFile> SnapshotDataFolder(const std::filesystem::path& dataDir);

class SessionRecorder : public engine::RuntimeObserver {
 public:
  static constexpr long kDigestFrames = 30;

  // Opens `path` (never through a symbolic link) and writes the header. `ok()` says whether it could.
  SessionRecorder(std::filesystem::path path, const RecordingHeader& header);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

  // Starts and stops listening to the runtime.
  void Attach(engine::Runtime& runtime);
  void Detach();

  void RecordBack();
  void RecordAdAction(AdAction action);
  void RecordMapPointer(MapPointer action, float x);
  // Writes the last frames, a final digest and the end mark; nothing is recorded afterwards.
  void Finish();

  void OnFrame(long framesRun, double realSeconds) override;
  void OnTap(long framesRun, engine::Vector2 canvasPoint) override;
  void OnApplicationPause(long framesRun, bool paused) override;
  void OnApplicationFocus(long framesRun, bool focused) override;
  void OnWallClockJump(long framesRun, int64_t ms) override;
  void OnClockSkip(long framesRun, double maxSeconds) override;

  // The recorder of this process that a crash writes out (the last one attached), or nullptr.
  static SessionRecorder* Active();

 private:
  void Write(long at, EventBody body);
  void WriteInput(long at, EventBody body);
  void FlushFrames();
  void NoteLevels(long framesRun);
  void ListenToAds();

  std::filesystem::path path_;
  std::string error_;
  int fd_ = -1;
  engine::Runtime* runtime_ = nullptr;
  bool finished_ = false;
  long framesStart_ = 0;
  FramesEvent frames_;
  LevelWatch levels_;
  bool inputSinceDigest_ = false;
  bool listeningToAds_ = false;
};

}  // namespace replay
