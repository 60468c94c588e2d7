/*
 * Answers elapsed-time, days and level checks from remotely set thresholds, falling back to
 * built-in defaults when Remote Config is absent or does not know a key. Start claims the single
 * instance, schedules Initialize and stamps the three delay clocks; Initialize registers the
 * defaults and fetches, and OnFetchComplete activates what arrived. The checks read their
 * thresholds through RemoteDouble, which uses getRemoteValue when an instance exists, so they can
 * be asked before the fetch has finished.
 */
#include "game/remote/RemoteValues.h"

#include <cstdio>
#include <ctime>
#include <variant>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/QuilloraLog.h"
#include "game/data/GameDataManager.h"

namespace {

constexpr double kInitDelaySeconds = 0.1;
constexpr const char* kInitializeCall = "Initialize";
constexpr double kMsPerDay = 24.0 * 60 * 60 * 1000;
constexpr int64_t kDefaultAdDelaySeconds = 60;
constexpr int64_t kDefaultEnableAfterLevel = 3;

void Log(const std::string& message) {
  engine::Debug::Log("RemoteConfig::" + message);
}

services::firebase::RemoteConfig* Config() {
  return AdLayerServices::Current().remoteConfig;
}

// ConfigValue is built from text, so each default type is written out first. The bool case has its
// own branch because std::to_string would turn true into "1".
std::string DefaultText(const services::firebase::DefaultValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
          return v;
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, double>)
          return QuilloraText(v);
        else
          return std::to_string(v);
      },
      value);
}

// The defaults the component registers; "OffersJson" is the text the scene gives.
FirebaseManager::DefaultsMap GameDefaults(const std::string& offersJson) {
  return {{"LevelCompleteAdDelay", kDefaultAdDelaySeconds},      {"LevelFailAdDelay", kDefaultAdDelaySeconds},
          {"LevelSelectionTime1forAds", kDefaultAdDelaySeconds}, {"DaysPast", std::int64_t{0}},
          {"enableafterlevelnumber", kDefaultEnableAfterLevel},  {"OffersJson", offersJson}};
}

// A numeric key's value; without the component, its registered default.
double RemoteDouble(const std::string& key) {
  if (RemoteValues::_instance) return RemoteValues::_instance->getRemoteValue(key).doubleValue();
  // A key missing from GameDefaults makes at() throw, so a new numeric key needs a default there
  // before it is read here.
  return services::firebase::ConfigValue(DefaultText(GameDefaults("").at(key)),
                                         services::firebase::ValueSource::Default)
      .doubleValue();
}

// True once more than the delay has passed since the stamp, which then restarts at now; a refusal
// leaves the stamp alone, so the wait goes on counting. With a delay of 60, exactly 60 s refuses
// and 60.001 s passes. Asking uses up the interval, so call it only when ready to act on true.
bool Gate(int64_t& stamp, const std::string& key, const std::string& label) {
  const int64_t now = engine::Clock::UtcNowMs();
  const double secondsPassed = static_cast<double>(now - stamp) / 1000.0;
  const double delay = RemoteDouble(key);
  Log(label + QuilloraText(delay));
  Log("Value for SecondsPassed is: " + QuilloraText(secondsPassed));
  if (secondsPassed <= delay) return false;
  stamp = now;
  return true;
}

// Local wall-clock milliseconds as "YYYY-MM-DD HH:MM:SS", and back.
std::string LocalDateText(int64_t localMs) {
  const std::time_t seconds = static_cast<std::time_t>(localMs / 1000);
  std::tm parts{};
  // The input is already shifted to local time; localtime_r would apply the zone offset a second
  // time. timegm in ParseLocalDate matches this.
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

std::optional<int64_t> ParseLocalDate(const std::string& text) {
  std::tm parts{};
  char rest = 0;
  // Exactly six conversions are wanted: fewer means a malformed date, and a seventh means the
  // final %c found text after the seconds.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                  &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &rest) != 6)
    return std::nullopt;
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  return static_cast<int64_t>(timegm(&parts)) * 1000;
}

}  // namespace

void RemoteValues::Start() {
  // A duplicate component stops here, before it schedules anything or sets a stamp.
  if (!engine::ClaimOrDestroy(_instance, this)) return;
  if (!node()->parent()) node()->DontDestroyOnLoad();
  initPlugin();
  const int64_t now = engine::Clock::UtcNowMs();
  // Starting from now makes the first pass of each delay check wait its full delay after launch.
  LevelCompleteTime1ForAds = LevelFailTime1ForAds = LevelSelectionTime1forAds = now;
}

void RemoteValues::OnDestroy() {
  // Only the holder clears the pointer, so destroying a duplicate leaves the live instance
  // registered.
  if (_instance == this) _instance = nullptr;
}

void RemoteValues::initPlugin() {
  // Neither a finished nor a pending initialisation is scheduled again.
  if (is_initialized || IsInvoking(kInitializeCall)) return;
  Invoke(
      kInitializeCall, [this] { Initialize(); }, kInitDelaySeconds);
}

void RemoteValues::StopTask() {
  // Stops only a pending Initialize; a fetch already started carries on.
  CancelInvoke(kInitializeCall);
}

void RemoteValues::Initialize() {
  // Stored before the config check, because getRemoteValue reads them even when there is no Remote
  // Config.
  defaults = GameDefaults(OffersJson);
  auto* config = Config();
  if (!config) {
    Log("Remote Config is not available; using the defaults.");
    is_initialized = true;
    return;
  }
  config->setDefaultsAsync(defaults, [] {});
  Log("Fetching data...");
  config->fetchAsync(
      0, ForComponent(this, [this](const services::firebase::FetchResult& result) { OnFetchComplete(result); }));
}

void RemoteValues::OnFetchComplete(const services::firebase::FetchResult& result) {
  Log(result.succeeded ? "Fetch completed successfully!" : "Fetch encountered an error.");
  auto* config = Config();
  switch (config->info().lastFetchStatus) {
    case services::firebase::LastFetchStatus::Pending:
      Log("Latest Fetch call still pending.");
      break;
    case services::firebase::LastFetchStatus::Failure:
      Log("Fetch failed for unknown reason");
      break;
    case services::firebase::LastFetchStatus::Success:
      // Fetched values are not served until they are activated.
      config->activateAsync([](bool) {});
      Log("Remote data loaded and ready (last fetch time " + QuilloraText(config->info().fetchTime) + ").");
      break;
  }
  // Set after a failed fetch too, so initPlugin will not try again and reads continue with the
  // values at hand.
  is_initialized = true;
}

services::firebase::ConfigValue RemoteValues::getRemoteValue(const std::string& key) const {
  // Starting as Static sends a missing Remote Config down the same fallback path as an unknown
  // key.
  services::firebase::ConfigValue value("", services::firebase::ValueSource::Static);
  if (const auto* config = Config()) value = config->getValue(key);
  // Remote Config keeps the defaults of its last registration only, and the ad layer registers its own
  // after this component: a key Remote Config no longer knows reads this component's default.
  if (value.source() == services::firebase::ValueSource::Static) {
    // Before Initialize has run, defaults is still empty, so the map is built on the spot.
    const FirebaseManager::DefaultsMap known = defaults.empty() ? GameDefaults(OffersJson) : defaults;
    if (auto it = known.find(key); it != known.end())
      value = services::firebase::ConfigValue(DefaultText(it->second), services::firebase::ValueSource::Default);
  }
  Log("Getting Remote Value for Key: " + key + " Value:" + value.stringValue());
  return value;
}

bool RemoteValues::isLevelCompleteAdDelay() {
  return Gate(LevelCompleteTime1ForAds, "LevelCompleteAdDelay", "Value for Ad Delay is:");
}

bool RemoteValues::isLevelFailAdDelay() {
  return Gate(LevelFailTime1ForAds, "LevelFailAdDelay", "Value for isLevelFailAdDelay  is:");
}

bool RemoteValues::isLevelSelectionAdDelay() {
  return Gate(LevelSelectionTime1forAds, "LevelSelectionTime1forAds", "Value for LevelSelectionTime1forAds  is:");
}

bool RemoteValues::DaysPast() {
  const int64_t now = engine::Clock::LocalNowMs();
  const std::string stored = engine::PlayerPrefs::GetString("AppLaunchDate", LocalDateText(now));
  // A missing or unreadable launch date counts as now, giving about 0 days passed.
  AppLaunchDate = ParseLocalDate(stored).value_or(now);
  const double daysPassed = static_cast<double>(now - AppLaunchDate) / kMsPerDay;
  // Days are fractional: 36 hours is 1.5, which meets a threshold of 1 but not 2.
  return daysPassed >= RemoteDouble("DaysPast");
}

bool RemoteValues::EnableAfterLevel() {
  const GameDataManager* store = GameDataManager::Instance();
  if (!store || store->data.restorent.empty()) return false;
  // Only the first restaurant's unlockLevels counts; with the default of 3, a value of 3 passes
  // and 2 does not.
  return RemoteDouble("enableafterlevelnumber") <= store->data.restorent[0].unlockLevels;
}
