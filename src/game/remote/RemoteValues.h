#pragma once
// RemoteValues: the game's own remote configuration. It registers the game's defaults with Firebase
// Remote Config, fetches the server's values at every launch (no cache) and answers lookups by key. It
// also owns the three interstitial spacing gates the game consults before it asks for an ad.
// It keeps itself across scene loads; its log lines carry the prefix "RemoteConfig::".
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "game/ads/AdFormatSupport.h"
#include "game/analytics/FirebaseManager.h"
#include "services/firebase/remote_config.h"

class RemoteValues : public engine::Component {
 public:
  static inline RemoteValues* _instance = nullptr;

  bool is_initialized = false;  // the first fetch completed, in any way
  FirebaseManager::DefaultsMap defaults;
  // Spacing-gate stamps, UTC milliseconds.
  static inline int64_t LevelCompleteTime1ForAds = 0;
  static inline int64_t LevelFailTime1ForAds = 0;
  static inline int64_t LevelSelectionTime1forAds = 0;
  // Install date read by DaysPast, local milliseconds.
  static inline int64_t AppLaunchDate = 0;
  std::string OffersJson;  // default of the key "OffersJson", set in the scene

  int NumberOfTries() const { return _CurrentTry; }

  void Start() override;
  void OnDestroy() override;

  // The value of a key: the server's once fetched and activated, else the registered default.
  services::firebase::ConfigValue getRemoteValue(const std::string& key) const;

  // Each gate opens (true) when more seconds than its remote delay have passed since it last opened (or
  // since the component started), and then starts counting again.
  static bool isLevelCompleteAdDelay();   // "LevelCompleteAdDelay": the interstitial after a won level
  static bool isLevelFailAdDelay();       // "LevelFailAdDelay": after a failed level
  static bool isLevelSelectionAdDelay();  // "LevelSelectionTime1forAds": at a level start from the map
  // At least "DaysPast" days have passed since the install date ("AppLaunchDate"; absent reads as now).
  static bool DaysPast();
  // "enableafterlevelnumber" is at most the number of levels open in the first restaurant.
  static bool EnableAfterLevel();

  bool ISPluginIniitalized() const { return is_initialized; }
  void initPlugin();
  void StopTask();

 private:
  int _CurrentTry = 0;
  void Initialize();
  void OnFetchComplete(const services::firebase::FetchResult& result);
};
