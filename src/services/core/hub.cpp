/*
 * Builds the shared parts in member order, which matters: settingsMessages_ must exist before
 * Settings::load() fills it.
 */
#include "services/core/hub.h"

namespace services {

namespace {

std::filesystem::path inFolder(const std::filesystem::path& folder, const char* name) {
  // An empty folder stays an empty path; joining would give a file in the working directory.
  return folder.empty() ? std::filesystem::path() : folder / name;
}

}  // namespace

ServiceHub::ServiceHub(HubOptions options)
    : dataFolder_(std::move(options.dataFolder)),
      seed_(options.seed),
      logger_(std::move(options.log)),
      settings_(Settings::load(inFolder(dataFolder_, "services.json"), settingsMessages_)),
      analytics_(dataFolder_, logger_),
      adScreen_(scheduler_) {
  for (const auto& message : settingsMessages_) logger_.write(LogLevel::Warning, message);
}

}  // namespace services
