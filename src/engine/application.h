#pragma once
// Facts about the app and the device, and the few things the app asks of the platform.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static std::string version();      // the project version
  static std::string identifier();   // package identifier
  static std::string productName();  // "Emberfold"
  static std::string platform();     // "Linux" on the desktop
  static bool isHeadless();
  static const std::filesystem::path& persistentDataPath();

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Opens a web page or mail link. Records it; the front end hands it to the desktop.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();

  // Asks the app to quit after the current frame.
  static void Quit();
  static bool quitRequested();

  static bool isFocused();
};

// Shipped text assets, read by name ("GameData" reads assets/GameData.json).
class Resources {
 public:
  static std::optional<std::string> LoadText(const std::string& name);
  static const std::filesystem::path& assetsPath();
};

// The design canvas the game lays itself out on.
class Screen {
 public:
  static constexpr int width = 1920;
  static constexpr int height = 1080;
};

}  // namespace engine
