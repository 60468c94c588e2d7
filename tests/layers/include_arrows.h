#pragma once
// The include arrows between the layers of src/: which layers a file of each layer may include, and
// that only the front end talks to SDL.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

// Why a file of `layer` may not include `included` (a path as written between the quotes or angle
// brackets), or an empty text when the arrow is allowed. Includes of no layer of ours (the standard
// library, nlohmann, a file beside the includer) are always allowed; SDL only from the front end.
std::string ForbiddenArrow(std::string_view layer, std::string_view included);

// Every include under `srcRoot` (one folder per layer) that crosses a forbidden arrow, as
// "file:line: includes X (reason)".
std::vector<std::string> ForbiddenIncludes(const std::filesystem::path& srcRoot);

}  // namespace layers
