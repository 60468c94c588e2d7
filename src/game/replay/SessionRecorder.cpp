/*
 * Turns runtime callbacks and front-end calls into lines of one recording file. Frames are
 * gathered in memory as runs of equal duration, and any other event flushes them first, so the
 * order of lines is the order of play. Inputs also raise a flag that makes the next frame callback
 * write a state digest. Attach starts the flow, and Finish writes the closing lines and detaches.
 * A failed write closes the file, after which later events are dropped and ok() is false.
 */
#include "game/replay/SessionRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/files.h"
#include "engine/state_digest.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/replay/CrashEvidence.h"
#include "services/sandboxes.h"

namespace replay {

namespace {

SessionRecorder* g_active = nullptr;

// 16u << 20 is 16,777,216 bytes. A file of exactly that size is still taken, one byte more and it
// is left out.
constexpr std::uintmax_t kMaxSnapshotFileBytes = 16u << 20;

// Files the game writes as it runs, which a playback makes again by itself.
bool IsRunLog(const std::string& name) {
  return name == "debug.log" || name == "analytics.jsonl" || name.ends_with(".replay") || name.starts_with("crash-") ||
         name.ends_with(".tmp");
}

}  // namespace

// Looks at the top level of the folder only. Entries that are skipped or cannot be read leave no
// trace in the result, and a folder that cannot be opened gives an empty list.
std::vector<DataFile> SnapshotDataFolder(const std::filesystem::path& dataDir) {
  std::vector<DataFile> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code fileError;
    // When the size cannot be read, file_size returns the largest uintmax_t, so the limit test
    // drops that file as well.
    if (IsRunLog(name) || !entry.is_regular_file(fileError) || entry.is_symlink(fileError) ||
        entry.file_size(fileError) > kMaxSnapshotFileBytes)
      continue;
    if (auto bytes = engine::ReadFile(entry.path())) files.push_back({name, std::move(*bytes)});
  }
  // Directory order is unspecified, so sorting by name gives the same files the same order in the
  // header.
  std::sort(files.begin(), files.end(), [](const DataFile& a, const DataFile& b) { return a.name < b.name; });
  return files;
}

SessionRecorder::SessionRecorder(std::filesystem::path path, const RecordingHeader& header) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot write the recording " + path_.string() + ": " + std::strerror(errno);
    return;
  }
  const std::string line = HeaderLine(header);
  // A partly written header counts as a failure. Setting fd_ to -1 then makes ok() false, and
  // Attach and Write do nothing.
  if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    error_ = "cannot write the recording " + path_.string() + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
  }
}

SessionRecorder::~SessionRecorder() {
  Detach();
  if (fd_ >= 0) ::close(fd_);
}

SessionRecorder* SessionRecorder::Active() {
  return g_active;
}

void SessionRecorder::Attach(engine::Runtime& runtime) {
  if (!ok()) return;
  runtime_ = &runtime;
  runtime.SetObserver(this);
  framesStart_ = runtime.frameCount();
  g_active = this;
  CrashEvidence::SetRecording(path_);
}

// Runs again from the destructor after Finish. The cleared fields leave the second pass nothing to
// undo.
void SessionRecorder::Detach() {
  // The ad screen's listener captures this recorder, so it has to be removed before the recorder
  // goes away.
  if (listeningToAds_)
    if (ServiceSandboxHost* host = ServiceSandboxHost::Instance())
      host->sandboxes().hub.adScreen().setPlayerListener({});
  listeningToAds_ = false;
  if (runtime_) runtime_->SetObserver(nullptr);
  runtime_ = nullptr;
  // Clears the global and the crash evidence only if they still belong to this recorder, so
  // detaching an older one leaves a newer one in place.
  if (g_active == this) {
    g_active = nullptr;
    CrashEvidence::SetRecording({});
  }
}

void SessionRecorder::Write(long at, EventBody body) {
  if (fd_ < 0 || finished_) return;
  const std::string line = EventLine({at, std::move(body)});
  const char* p = line.data();
  size_t left = line.size();
  // write may take only part of the line, so the loop goes on from where it stopped. An
  // interrupted call is retried, and any other failure ends the recording for good.
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "the recording " + path_.string() + " stopped: " + std::strerror(errno);
      ::close(fd_);
      fd_ = -1;
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void SessionRecorder::WriteInput(long at, EventBody body) {
  FlushFrames();
  Write(at, std::move(body));
  inputSinceDigest_ = true;
}

// The line carries framesStart_, the frame at which the first run began, not the current one. The
// swap leaves frames_ empty for the next batch.
void SessionRecorder::FlushFrames() {
  if (frames_.runs.empty()) return;
  FramesEvent frames;
  std::swap(frames, frames_);
  Write(framesStart_, std::move(frames));
}

void SessionRecorder::NoteLevels(long framesRun) {
  for (EventBody& event : levels_.Poll()) {
    FlushFrames();
    Write(framesRun, std::move(event));
  }
}

// The player's taps on a full-screen ad (the window's close button, or the bot's) settle it from
// outside the game: they are inputs like any tap.
void SessionRecorder::ListenToAds() {
  // Tried from every recorded frame because the host may not exist yet when the recorder is
  // attached. The flag stops it after the first success.
  if (listeningToAds_) return;
  ServiceSandboxHost* host = ServiceSandboxHost::Instance();
  if (!host) return;
  host->sandboxes().hub.adScreen().setPlayerListener(
      [this](bool closed) { RecordAdAction(closed ? AdAction::Close : AdAction::Click); });
  listeningToAds_ = true;
}

// The order matters: level events and the digest are written before this frame joins a run, so at
// framesRun 30 the digest line stands between the frames before it and this one.
void SessionRecorder::OnFrame(long framesRun, double realSeconds) {
  if (finished_) return;
  ListenToAds();
  NoteLevels(framesRun);
  // A digest right after every input, so a playback that takes an input differently is caught at once.
  if (inputSinceDigest_ || (framesRun > 0 && framesRun % kDigestFrames == 0)) {
    inputSinceDigest_ = false;
    FlushFrames();
    Write(framesRun, DigestEvent{engine::StateDigest(*runtime_)});
  }
  if (frames_.runs.empty()) framesStart_ = framesRun;
  // Durations are compared exactly, so no precision is lost by merging: 0.016, 0.016, 0.02 become
  // the runs (0.016, 2) and (0.02, 1).
  if (!frames_.runs.empty() && frames_.runs.back().first == realSeconds)
    ++frames_.runs.back().second;
  else
    frames_.runs.emplace_back(realSeconds, 1);
}

void SessionRecorder::OnTap(long framesRun, engine::Vector2 canvasPoint) {
  WriteInput(framesRun, TapEvent{canvasPoint, runtime_ ? TappedPath(*runtime_, canvasPoint) : ""});
}

void SessionRecorder::OnApplicationPause(long framesRun, bool paused) {
  WriteInput(framesRun, PauseEvent{paused});
}

void SessionRecorder::OnApplicationFocus(long framesRun, bool focused) {
  WriteInput(framesRun, FocusEvent{focused});
}

// Goes through Write rather than WriteInput, so a clock jump does not ask for an extra digest.
// OnClockSkip does the same.
void SessionRecorder::OnWallClockJump(long framesRun, int64_t ms) {
  FlushFrames();
  Write(framesRun, ClockEvent{ms});
}

void SessionRecorder::OnClockSkip(long framesRun, double maxSeconds) {
  FlushFrames();
  Write(framesRun, SkipEvent{maxSeconds});
}

// The front end passes no frame number, so it is read from the runtime. While detached, the call
// is ignored.
void SessionRecorder::RecordBack() {
  if (!runtime_) return;
  WriteInput(runtime_->frameCount(), BackEvent{});
}

void SessionRecorder::RecordAdAction(AdAction action) {
  if (!runtime_) return;
  WriteInput(runtime_->frameCount(), AdEvent{action});
}

void SessionRecorder::RecordMapPointer(MapPointer action, float x) {
  if (!runtime_) return;
  WriteInput(runtime_->frameCount(), MapPointerEvent{action, x});
}

// The digest needs runtime_, so it comes before Detach, and finished_ is set last because Write
// refuses everything once it is true. A second call does nothing.
void SessionRecorder::Finish() {
  if (!runtime_ || finished_) return;
  const long framesRun = runtime_->frameCount();
  NoteLevels(framesRun);
  FlushFrames();
  Write(framesRun, DigestEvent{engine::StateDigest(*runtime_)});
  Write(framesRun, EndEvent{});
  finished_ = true;
  Detach();
}

}  // namespace replay
