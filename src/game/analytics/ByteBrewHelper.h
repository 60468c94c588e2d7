#pragma once
// ByteBrewHelper: the layer's copy of its events for ByteBrew (custom, progression and ad events, ad
// tracking) and ByteBrew's remote configuration. It sits on the node Quillora activates when ByteBrew is
// enabled, and keeps itself across scene loads. Its log lines carry the prefix "Quillora BB:: ".
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"
#include "game/analytics/FirebaseManager.h"
#include "services/core/params.h"

class ByteBrewHelper : public engine::Component, public engine::SingleInstance<ByteBrewHelper> {
 public:
  // The helper once its node is active (it registers itself then); nullptr before.
  static ByteBrewHelper* Instance() { return HasRegistered() ? SingleInstance<ByteBrewHelper>::Instance() : nullptr; }

  int totalInterestitialAds = 0;  // interstitials paid since the last level start
  int totalRewardedVideoAds = 0;  // rewarded videos and rewarded interstitials paid since then
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  int64_t LevelStartTime = 0;  // local milliseconds
  std::function<void()> customRemoteValuesMethod;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The game's function run whenever ByteBrew reports new remote values.
  void setRemoteConfigOnSuccess(std::function<void()> method) { customRemoteValuesMethod = std::move(method); }

  void logLevelProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type, int levelNumber,
                           FirebaseManager::LevelFailReason reason);
  void logMaxAdData(FirebaseManager::AdStatus status, FirebaseManager::AdFormats format, Placeholders placement,
                    const services::max::AdInfo& info);
  void logAdmobData(FirebaseManager::AdStatus status, FirebaseManager::AdFormats format, Placeholders placement,
                    const services::admob::AdValue& paid);
  void logPowerUpUsage(FirebaseManager::PowerUpNames standard, const std::string& gameName);
  void logEvent(const std::string& name);
  void logCustomEvent(const std::string& name, const std::string& parameter, const std::string& value);
  // Starts the library when it is not ready yet, and then reports false.
  bool isByteBrewInitialized();
  // Both ad counters back to 0.
  void ResetAds();

 private:
  // ByteBrew is on in the layer's settings; logs when it is not.
  bool enabled() const;
  void fetchRemoteValues();
  void onRemoteValuesUpdated();
  void send(const std::string& name, const services::TextParams& params);
  void countPayment(FirebaseManager::AdFormats format, Placeholders placement, const std::string& provider,
                    const std::string& unitId, double revenue);
};
