/*
 * Answers questions about the app from build constants and the current runtime's state, and reads
 * shipped text assets. Most calls go through State(), so what they set or record belongs to that
 * runtime.
 */
#include "engine/application.h"

#include "build_info.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/runtime_state.h"

namespace engine {

std::string Application::version() {
  return emberfold::build::kVersion;
}
std::string Application::identifier() {
  return "com.emberfold.game";
}
std::string Application::productName() {
  return "Emberfold";
}
std::string Application::platform() {
  return "Linux";
}
bool Application::isHeadless() {
  return State().options.headless;
}
const std::filesystem::path& Application::persistentDataPath() {
  return State().options.dataDir;
}

NetworkReachability Application::internetReachability() {
  return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
  State().reachability = reachability;
}

void Application::OpenURL(const std::string& url) {
  RuntimeState& s = State();
  s.openedUrls.push_back(url);
  Debug::Log("Open URL: " + url);
  // The address is recorded and logged first, so it is kept even when no opener is set, as a run
  // without a front end may have it.
  if (s.urlOpener) s.urlOpener(url);
}

const std::vector<std::string>& Application::openedUrls() {
  return State().openedUrls;
}

void Application::Quit() {
  // Only raises a flag; Play's loop reads it before each frame, so the frame under way is still
  // completed.
  State().quitRequested = true;
}
bool Application::quitRequested() {
  return State().quitRequested;
}
bool Application::isFocused() {
  return State().focused;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  // Asset names are plain names: nothing may reach outside the assets folder.
  const std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return std::nullopt;
  // Checked part by part, so "a/../b" is refused while a name that merely contains two dots, such
  // as "a..b", passes.
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  const auto& dir = State().options.assetsDir;
  // The bare name wins over the extensions: "GameData" tries GameData, then GameData.json, then
  // GameData.txt.
  for (const char* ext : {"", ".json", ".txt"}) {
    auto path = dir / relative;
    path += ext;
    // With an error code a failed file check counts as not found instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return ReadFile(path);
  }
  return std::nullopt;
}

const std::filesystem::path& Resources::assetsPath() {
  return State().options.assetsDir;
}

}  // namespace engine
