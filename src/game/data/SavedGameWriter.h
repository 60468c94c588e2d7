#pragma once
// Writes the saved game on a worker thread, one document at a time. The store hands it an immutable
// copy of the tree; the worker serializes it, refreshes the backup when asked, and writes it atomically
// (temporary file, fsync, rename). It lets go of the tree before the outcome is posted, under its lock,
// so a tree the store replaced meanwhile is freed on the worker. The store polls for the outcome on the
// main thread, where it logs.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/data/GameData.h"
#include "game/data/SavedGameText.h"

// Which file a path names, so a reload can tell whether anyone but the store changed it.
struct FileIdentity {
  unsigned long device = 0, inode = 0;
  long long size = -1, modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
  static FileIdentity Of(const std::filesystem::path& path);  // size -1 when there is nothing
};

class SavedGameWriter {
 public:
  struct Job {
    std::shared_ptr<const GameData> tree;
    std::filesystem::path file;
    std::optional<std::filesystem::path> backup;  // link the current file here first (once a session)
  };
  struct Outcome {
    bool written = false;
    std::string error;        // why the write failed
    std::string backupError;  // why the backup could not be refreshed
    FileIdentity identity;    // of the file after the write
  };

  SavedGameWriter();
  ~SavedGameWriter();  // finishes the job in hand, then stops the worker
  SavedGameWriter(const SavedGameWriter&) = delete;
  SavedGameWriter& operator=(const SavedGameWriter&) = delete;

  // Whether a job was handed over and its outcome not taken yet.
  bool busy() const { return busy_; }
  // Hands a job to the worker; only when not busy.
  void Start(Job job);
  // Whether the job in hand is done and its outcome waits to be taken (one atomic load).
  bool finished() const { return posted_.load(std::memory_order_acquire); }
  // The outcome of the job in hand once it is done, without waiting.
  std::optional<Outcome> Poll();
  // Waits for the job in hand and returns its outcome (nothing when there was none).
  std::optional<Outcome> Wait();

 private:
  void Run();
  static Outcome Write(const Job& job, SavedGameText& text, std::string& buffer);
  // Takes the posted outcome; under the lock.
  std::optional<Outcome> Take();

  bool busy_ = false;  // main thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> job_;           // guarded by mutex_
  std::optional<Outcome> outcome_;   // guarded by mutex_
  std::atomic<bool> posted_{false};  // outcome_ holds an outcome: a poll looks here without the lock
  bool stopping_ = false;            // guarded by mutex_
  std::thread worker_;
};
