/*
 * Finds the assets folder from the running binary's own path, falling back to a folder fixed at
 * build time.
 */
#include "engine/install_paths.h"

#include <system_error>

#include "build_info.h"

namespace engine {

std::filesystem::path InstalledAssetsDirFor(const std::filesystem::path& executable) {
  std::error_code ec;
  auto dir = executable.parent_path().parent_path() / "share" / "emberfold" / "assets";
  // With the error code, a folder that cannot be examined counts as no installation instead of
  // throwing.
  if (std::filesystem::is_regular_file(dir / "GameData.json", ec)) return dir;
  return {};
}

std::filesystem::path ShippedAssetsDir() {
  std::error_code ec;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    if (auto installed = InstalledAssetsDirFor(executable); !installed.empty()) return installed;
  }
  return emberfold::build::kAssetsDir;
}

}  // namespace engine
