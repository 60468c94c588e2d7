#include "game/data/SavedGameWriter.h"

#include <sys/stat.h>

#include <system_error>
#include <utility>

#include "engine/files.h"

FileIdentity FileIdentity::Of(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return {static_cast<unsigned long>(info.st_dev), static_cast<unsigned long>(info.st_ino),
          static_cast<long long>(info.st_size),
          static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

namespace {

// Makes `backup` another name of the current saved game. The write that follows puts a new file in
// place of `file`, so the backup keeps the document as it was: a hard link costs no copy. Where links
// are not supported the file is copied. Returns why it failed, or "".
std::string BackUp(const std::filesystem::path& file, const std::filesystem::path& backup) {
  std::error_code ec;
  auto staged = backup;
  staged += ".tmp";
  std::filesystem::remove(staged, ec);
  std::filesystem::create_hard_link(file, staged, ec);
  if (ec) std::filesystem::copy_file(file, staged, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) std::filesystem::rename(staged, backup, ec);
  return ec ? ec.message() : std::string();
}

}  // namespace

SavedGameWriter::SavedGameWriter() : worker_([this] { Run(); }) {}

SavedGameWriter::~SavedGameWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void SavedGameWriter::Start(Job job) {
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    outcome_.reset();
    posted_.store(false, std::memory_order_relaxed);
  }
  busy_ = true;
  wake_.notify_all();
}

std::optional<SavedGameWriter::Outcome> SavedGameWriter::Poll() {
  if (!finished()) return std::nullopt;
  std::lock_guard lock(mutex_);
  return Take();
}

std::optional<SavedGameWriter::Outcome> SavedGameWriter::Wait() {
  if (!busy_) return std::nullopt;
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return outcome_.has_value(); });
  return Take();
}

std::optional<SavedGameWriter::Outcome> SavedGameWriter::Take() {
  busy_ = false;
  posted_.store(false, std::memory_order_relaxed);
  return std::exchange(outcome_, std::nullopt);
}

void SavedGameWriter::Run() {
  std::string buffer;  // reused: a write allocates nothing once it has grown
  SavedGameText text;  // keeps what the last write made of each restaurant
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return job_.has_value() || stopping_; });
    if (!job_) return;  // stopping, with nothing left in hand
    std::optional<Job> job = std::move(job_);
    job_.reset();
    lock.unlock();
    Outcome outcome = Write(*job, text, buffer);
    job.reset();
    lock.lock();
    outcome_ = std::move(outcome);
    posted_.store(true, std::memory_order_release);
    wake_.notify_all();
  }
}

SavedGameWriter::Outcome SavedGameWriter::Write(const Job& job, SavedGameText& text, std::string& buffer) {
  Outcome outcome;
  buffer.clear();
  text.DumpTo(buffer, *job.tree);
  if (job.backup) outcome.backupError = BackUp(job.file, *job.backup);
  outcome.written = engine::WriteFileAtomically(job.file, buffer, &outcome.error);
  outcome.identity = FileIdentity::Of(job.file);
  return outcome;
}
