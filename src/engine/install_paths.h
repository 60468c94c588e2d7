#pragma once
// Where the shipped assets are: beside an installed binary (<prefix>/bin/emberfold reads
// <prefix>/share/emberfold/assets), or else the source tree the binary was built from.
#include <filesystem>

namespace engine {

std::filesystem::path ShippedAssetsDir();

// The assets folder of an installation whose binary is `executable`, if it holds the game data.
std::filesystem::path InstalledAssetsDirFor(const std::filesystem::path& executable);

}  // namespace engine
