#include "layers/include_arrows.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace layers {

namespace {

// Arrows point one way: app -> frontend -> scenes -> game -> engine, services. The engine and the
// service stand-ins know nothing of each other or of the game, but for the shared readers below.
const std::map<std::string, std::set<std::string>, std::less<>> kMayInclude = {
    {"engine", {"engine"}},
    {"services", {"services"}},
    {"game", {"engine", "services", "game"}},
    {"scenes", {"engine", "services", "game", "scenes"}},
    {"frontend", {"engine", "services", "game", "scenes", "frontend"}},
    {"app", {"engine", "services", "game", "scenes", "frontend", "app"}},
};

// The engine's bounded readers of outside files and JSON text (regular files only, capped in size and
// nesting) are the one way every layer reads what lies on disk; the stand-ins read theirs with them too.
const std::set<std::string, std::less<>> kSharedReaders = {"engine/files.h", "engine/json_text.h"};

bool IsSdl(std::string_view included) {
  return included.starts_with("SDL");
}

}  // namespace

std::string ForbiddenArrow(std::string_view layer, std::string_view included) {
  if (IsSdl(included)) return layer == "frontend" ? "" : "only the front end talks to SDL";
  if (kSharedReaders.contains(included)) return "";
  const size_t slash = included.find('/');
  if (slash == std::string_view::npos) return "";
  const std::string target(included.substr(0, slash));
  if (!kMayInclude.contains(target)) return "";  // not one of our layers
  const auto allowed = kMayInclude.find(layer);
  if (allowed == kMayInclude.end()) return "";
  if (allowed->second.contains(target)) return "";
  return std::string(layer) + " may not include " + target;
}

std::vector<std::string> ForbiddenIncludes(const std::filesystem::path& srcRoot) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(srcRoot)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::filesystem::path relative = entry.path().lexically_relative(srcRoot);
    const std::string layer = relative.begin()->string();
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string why = ForbiddenArrow(layer, match[1].str());
      if (!why.empty())
        found.push_back(relative.generic_string() + ":" + std::to_string(number) + ": includes " + match[1].str() +
                        " (" + why + ")");
    }
  }
  return found;
}

}  // namespace layers
