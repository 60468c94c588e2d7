/*
 * Builds the runtime that tests play on and gives them ways to act on it and look into its log.
 * Each TestRuntime turns a data folder and a seed into headless options with a simulated clock,
 * and keeps the runtime for its own lifetime.
 */
#include "test_runtime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <random>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id separates test processes running side by side, the counter separates folders
  // within one process, and the random number avoids leftovers from an earlier process with the
  // same id.
  path_ = std::filesystem::temp_directory_path() / ("emberfold-test-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

engine::RuntimeOptions TestOptions(const std::filesystem::path& dataDir, uint64_t seed) {
  engine::RuntimeOptions o;
  o.dataDir = dataDir;
  o.seed = seed;
  o.headless = true;
  o.simulatedClock = true;
  o.startUtcMs = kTestEpochMs;
  o.localOffsetMinutes = 0;
  return o;
}

// Relies on temp_ being declared before dataDir_. The runtime is declared last, so it is destroyed
// before its folder is removed.
TestRuntime::TestRuntime(uint64_t seed) : dataDir_(temp_.path()) {
  runtime_ = std::make_unique<engine::Runtime>(TestOptions(dataDir_, seed));
}

TestRuntime::TestRuntime(const std::filesystem::path& dataDir, uint64_t seed) : dataDir_(dataDir) {
  runtime_ = std::make_unique<engine::Runtime>(TestOptions(dataDir_, seed));
}

bool TestRuntime::tap(std::string_view path) {
  engine::Node* node = nullptr;
  for (engine::Scene* scene : {runtime_->activeScene(), runtime_->persistentScene()})
    if (scene && !node) node = scene->Find(path);
  if (!node) {
    ADD_FAILURE() << "no node at " << path;
    return false;
  }
  auto* button = node->GetComponent<engine::Button>();
  if (!button) {
    ADD_FAILURE() << "no button on " << path;
    return false;
  }
  return button->Press();
}

int TestRuntime::countLogged(std::string_view text) const {
  int n = 0;
  // Counts lines, not occurrences: a line holding the text twice adds one.
  for (const auto& line : runtime_->logLines())
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

bool TestRuntime::logged(std::string_view text) const {
  return countLogged(text) > 0;
}

}  // namespace testing_support
