#pragma once
// One engine runtime shared by every input of a fuzz run (and by the replay in the tests): its own data
// and assets folders, on /dev/shm where there is one so the stores' flushes cost nothing, a simulated
// clock and no debug.log. Fresh() gives each input the same empty start, so a finding replays alone.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/runtime.h"

namespace fuzz_entries {

class FuzzSession {
 public:
  static FuzzSession& Get();
  FuzzSession(const FuzzSession&) = delete;
  FuzzSession& operator=(const FuzzSession&) = delete;
  ~FuzzSession();

  engine::Runtime& runtime() { return *runtime_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

  // Empties both folders, the preferences in memory and the log.
  void Fresh();
  void WriteData(const std::string& fileName, std::string_view bytes) const;
  void WriteAsset(const std::string& fileName, std::string_view bytes) const;

 private:
  FuzzSession();

  std::filesystem::path root_, dataDir_, assetsDir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace fuzz_entries
