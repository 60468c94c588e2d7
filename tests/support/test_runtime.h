#pragma once
// A fresh, deterministic runtime for one test: a temporary data folder, a fixed clock and seed, the
// log captured in memory, frames at a fixed step, and taps by node path.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/runtime.h"

namespace testing_support {

// A folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// 2026-01-01 00:00:00 UTC: the wall clock every test runtime starts at.
inline constexpr int64_t kTestEpochMs = 1767225600000;

engine::RuntimeOptions TestOptions(const std::filesystem::path& dataDir, uint64_t seed = 7);

class TestRuntime {
 public:
  explicit TestRuntime(uint64_t seed = 7);
  // A runtime on an existing data folder (to test what survives a restart).
  TestRuntime(const std::filesystem::path& dataDir, uint64_t seed);

  engine::Runtime& runtime() { return *runtime_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Runs frames at `step` (default 60 frames per second) for `seconds` of real time.
  void advance(double seconds, double step = 1.0 / 60.0) { runtime_->Advance(seconds, step); }
  // One frame.
  void frame(double step = 1.0 / 60.0) { runtime_->Tick(step); }
  // Presses the button on the node at `path` (from the scene roots, active scene first). Fails the
  // test when the node or its button is missing, and returns false when the button did not take it.
  bool tap(std::string_view path);
  // True when some log line contains `text`.
  bool logged(std::string_view text) const;
  int countLogged(std::string_view text) const;

 private:
  TempDir temp_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
