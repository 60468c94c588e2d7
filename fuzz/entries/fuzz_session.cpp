/*
 * Keeps one engine runtime and its two folders alive for the whole process and wipes them between
 * inputs. Get() builds everything on its first call; an entry then calls Fresh() before it writes
 * its files, because Fresh() deletes whatever the folders hold. The folders go when the session is
 * destroyed.
 */
#include "fuzz_session.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/runtime_state.h"

namespace fuzz_entries {

namespace {

std::filesystem::path TemporaryRoot() {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  // Shared memory is used only if it is a directory this process can write to; otherwise the
  // system's temporary folder is the base.
  const std::filesystem::path base = std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                                         ? shm
                                         : std::filesystem::temp_directory_path();
  // The process id keeps fuzz jobs running side by side out of each other's folders.
  return base / ("emberfold-fuzz-" + std::to_string(::getpid()));
}

void EmptyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

FuzzSession& FuzzSession::Get() {
  static FuzzSession session;
  return session;
}

FuzzSession::FuzzSession() : root_(TemporaryRoot()), dataDir_(root_ / "data"), assetsDir_(root_ / "assets") {
  std::filesystem::create_directories(dataDir_);
  std::filesystem::create_directories(assetsDir_);
  engine::RuntimeOptions options;
  options.dataDir = dataDir_;
  options.assetsDir = assetsDir_;
  options.writeDebugLog = false;
  options.startUtcMs = 1767225600000;  // 2026-01-01 00:00:00 UTC
  options.localOffsetMinutes = 0;
  runtime_ = std::make_unique<engine::Runtime>(options);
}

FuzzSession::~FuzzSession() {
  // Destroyed by hand first: as a member it would otherwise outlive this body and still exist when
  // its folders are removed.
  runtime_.reset();
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void FuzzSession::Fresh() {
  EmptyFolder(dataDir_);
  EmptyFolder(assetsDir_);
  runtime_->state().prefs.clear();
  runtime_->state().prefsDirty = false;
  runtime_->ClearLog();
}

void FuzzSession::WriteData(const std::string& fileName, std::string_view bytes) const {
  Write(dataDir_ / fileName, bytes);
}

void FuzzSession::WriteAsset(const std::string& fileName, std::string_view bytes) const {
  Write(assetsDir_ / fileName, bytes);
}

}  // namespace fuzz_entries
