#pragma once
// A hub on a temporary data folder with its log captured, and frames pumped at a fixed step.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/core/hub.h"
#include "support/test_runtime.h"

namespace services_test {

class HubFixture : public ::testing::Test {
 protected:
  // A new hub on the same data folder: what the next launch of the app sees.
  services::ServiceHub& makeHub(std::uint64_t seed = 7) {
    hub_ = std::make_unique<services::ServiceHub>(
        services::HubOptions{dir_.path(), seed, [this](services::LogLevel, const std::string& line) {
                               std::lock_guard lock(logMutex_);
                               log_.push_back(line);
                             }});
    return *hub_;
  }

  services::ServiceHub& hub() {
    if (!hub_) makeHub();
    return *hub_;
  }

  // Pumps frames of `step` seconds for `seconds` of simulated time.
  void advance(double seconds, double step = 1.0 / 60.0) {
    const double end = hub().now() + seconds;
    for (double t = hub().now() + step; t < end; t += step) hub().pump(t);
    hub().pump(end);
  }

  void writeFile(const std::string& name, const std::string& text) { std::ofstream(dir_.path() / name) << text; }

  std::vector<std::string> fileLines(const std::string& name) const {
    std::ifstream in(dir_.path() / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::vector<std::string> log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }

  bool logged(const std::string& text) {
    for (const auto& line : log()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  const std::filesystem::path& dataDir() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
  std::unique_ptr<services::ServiceHub> hub_;
};

}  // namespace services_test
