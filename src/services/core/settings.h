#pragma once
// How the sandboxes behave: read from `services.json` in the data folder (one JSON object per service,
// keys in snake_case), every missing key at its default, and overridable from the command line with
// set("admob.fill_rate", "0.5"). One field list per service (describe) drives reading, setting and the
// checks, so they never disagree.
//
// {
//   "device":        {"offline": false},
//   "admob", "max":  {"latency_min": 0.5, "latency_max": 2, "fill_rate": 0.9, "show_failure_rate": 0,
//                     "close_early_rate": 0, "click_rate": 0.05, "ad_seconds": 5, "rewarded_seconds": 15,
//                     "reward_type": "Reward", "reward_amount": 1, "revenue_per_impression": 0.004},
//                    and for "max" also "sdk_key",
//   "firebase":      {"dependencies_missing": false, "latency_min": 0.5, "latency_max": 2,
//                     "fetch_failure_rate": 0},
//   "bytebrew":      {"latency_min", "latency_max", "remote_configs": {"key": "text value"}},
//   "appsflyer":     {"latency_min", "latency_max", "dev_key", "app_id"},
//   "facebook":      {"latency_min", "latency_max", "login": "success" | "cancelled" | "error",
//                     "user_id", "name", "email", "picture_url"},
//   "playstore":     {"latency_min", "latency_max", "review_available": true, "update_available": false,
//                     "update_priority": 0, "staleness_days": 0, "update_download_seconds": 3},
//   "notifications": {"latency_min", "latency_max", "permission_granted": true},
//   "consent":       {"latency_min", "latency_max", "consent_required": false, "form_available": true,
//                     "player_consents": true}
// }
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// Seconds a request takes, drawn uniformly from [min, max].
struct Latency {
  double min;
  double max;
};

class SettingsVisitor {
 public:
  virtual ~SettingsVisitor() = default;
  virtual void flag(std::string_view key, bool& value) = 0;
  virtual void number(std::string_view key, double& value, double min, double max) = 0;
  virtual void integer(std::string_view key, int& value, int min, int max) = 0;
  virtual void text(std::string_view key, std::string& value) = 0;
  // A text that is a secret: read and set like text, never shown in a message.
  virtual void secret(std::string_view key, std::string& value) = 0;
  virtual void choice(std::string_view key, std::string& value, std::initializer_list<const char*> allowed) = 0;
  virtual void textMap(std::string_view key, std::map<std::string, std::string>& values) = 0;
  virtual void problem(std::string message) = 0;
  // "latency_min" and "latency_max"; a maximum below the minimum is raised to it.
  void latency(Latency& latency);
};

struct DeviceSettings {
  bool offline = false;  // no network: every request that needs one fails
  void describe(SettingsVisitor& v);
};

// AdMob and AppLovin MAX.
struct AdNetworkSettings {
  Latency latency{0.5, 2.0};      // load latency
  double fillRate = 0.9;          // share of loads that get an ad
  double showFailureRate = 0.0;   // share of shows that fail to display
  double closeEarlyRate = 0.0;    // share of full-screen ads the player closes before the countdown ends
  double clickRate = 0.05;        // share of shown ads the player clicks
  double adSeconds = 5.0;         // countdown of interstitials and app-open ads
  double rewardedSeconds = 15.0;  // countdown of rewarded formats
  std::string rewardType = "Reward";
  double rewardAmount = 1.0;
  double revenuePerImpression = 0.004;  // USD, the mean for an interstitial; other formats scale it
  void describe(SettingsVisitor& v);
};

// AppLovin MAX also starts with the app's SDK key, a secret no message shows.
struct MaxSettings : AdNetworkSettings {
  std::string sdkKey = "emberfold-sandbox-max-sdk-key";
  void describe(SettingsVisitor& v);
};

struct FirebaseSettings {
  bool dependenciesMissing = false;  // the dependency check answers "missing"; Firebase stays unusable
  Latency latency{0.5, 2.0};         // Remote Config fetch latency
  double fetchFailureRate = 0.0;
  void describe(SettingsVisitor& v);
};

struct ByteBrewSettings {
  Latency latency{0.3, 1.0};
  std::map<std::string, std::string> remoteConfigs;  // the server's remote configuration
  void describe(SettingsVisitor& v);
};

struct AppsFlyerSettings {
  Latency latency{0.3, 1.0};
  // The app's credentials the game starts the SDK with. The developer key is a secret: no message
  // ever shows it.
  std::string devKey = "emberfold-sandbox-appsflyer-key";
  std::string appId = "com.sizzlewick.emberfold";  // the store app id
  void describe(SettingsVisitor& v);
};

struct FacebookSettings {
  Latency latency{0.3, 1.0};
  std::string login = "success";  // how the player answers the login dialog: success, cancelled, error
  std::string userId = "100000000000001";
  std::string name = "Sandbox Chef";
  std::string email = "sandbox.chef@example.com";
  std::string pictureUrl = "https://example.com/sandbox-chef.png";
  void describe(SettingsVisitor& v);
};

struct PlayStoreSettings {
  Latency latency{0.3, 1.0};
  bool reviewAvailable = true;  // the store can give a review flow
  bool updateAvailable = false;
  int updatePriority = 0;
  int stalenessDays = 0;
  double updateDownloadSeconds = 3.0;
  void describe(SettingsVisitor& v);
};

struct NotificationSettings {
  Latency latency{0.2, 0.5};  // how long the player takes to answer the permission dialog
  bool permissionGranted = true;
  void describe(SettingsVisitor& v);
};

struct ConsentSettings {
  Latency latency{0.3, 1.0};
  bool consentRequired = false;  // the player is in a region that needs the consent form
  bool formAvailable = true;
  bool playerConsents = true;  // how the player answers the consent form: false refuses consent to ads
  void describe(SettingsVisitor& v);
};

struct Settings {
  DeviceSettings device;
  AdNetworkSettings admob;
  MaxSettings max;
  FirebaseSettings firebase;
  ByteBrewSettings bytebrew;
  AppsFlyerSettings appsflyer;
  FacebookSettings facebook;
  PlayStoreSettings playstore;
  NotificationSettings notifications;
  ConsentSettings consent;

  // Reads `file`. A missing file gives the defaults silently; a broken file, a value of the wrong type or
  // out of range, or an unknown key gives the default for what it spoils and a message in `messages`.
  static Settings load(const std::filesystem::path& file, std::vector<std::string>& messages);

  // Sets one value from text, by "service.key". Returns the reason when nothing was set.
  std::optional<std::string> set(std::string_view path, std::string_view value);
};

}  // namespace services
