#pragma once
// FirebaseManager: the single entry point for the layer's analytics events. Each event goes first to
// ByteBrew (when enabled), then, through its gates, to Firebase Analytics. It also keeps the level the
// player is in (sent with every later event), the ad-revenue thresholds and the remote values.
//
// One object for the whole run, created on first use.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/Placeholders.h"
#include "services/admob/admob.h"
#include "services/core/params.h"
#include "services/firebase/remote_config.h"
#include "services/max/max_sdk.h"

namespace services::firebase {
class Analytics;
}

// The ad-revenue thresholds document: {"ltvjson": {...five single-precision values...}}.
struct LTVData {
  float AdLTV_OneDay_Top10Percent = 0;
  float AdLTV_OneDay_Top20Percent = 0;
  float AdLTV_OneDay_Top30Percent = 0;
  float AdLTV_OneDay_Top40Percent = 0;
  float AdLTV_OneDay_Top50Percent = 0;
  template <class V>
  void Fields(V& v) {
    v("AdLTV_OneDay_Top10Percent", AdLTV_OneDay_Top10Percent);
    v("AdLTV_OneDay_Top20Percent", AdLTV_OneDay_Top20Percent);
    v("AdLTV_OneDay_Top30Percent", AdLTV_OneDay_Top30Percent);
    v("AdLTV_OneDay_Top40Percent", AdLTV_OneDay_Top40Percent);
    v("AdLTV_OneDay_Top50Percent", AdLTV_OneDay_Top50Percent);
  }
};

struct RootObject {
  LTVData ltvjson;
  template <class V>
  void Fields(V& v) {
    v("ltvjson", ltvjson);
  }
};

// The thresholds shipped with the game (US dollars of one day's ad revenue).
inline constexpr std::string_view kDefaultLTVjson =
    R"({"ltvjson": {"AdLTV_OneDay_Top10Percent": 0.035131999931763858, )"
    R"("AdLTV_OneDay_Top20Percent": 0.013849999872036278, "AdLTV_OneDay_Top30Percent": 0.0071549999993294477, )"
    R"("AdLTV_OneDay_Top40Percent": 0.0039739999629091471, "AdLTV_OneDay_Top50Percent": 0.0024639999028295279}})";

class FirebaseManager {
 public:
  enum class LevelType { Classic, Boss, Multiplayer, Challenge, MetaGame, Puzzle, Mode1, Mode2, Mode3 };
  enum class LevelStatus { LevelStart, LevelFailed, LevelComplete, LevelSkip };
  enum class AdFormats { Banner, MedRect, OpenAd, Interestitial, RewardedVideo, RewardedInterestitial };
  enum class AdStatus { AdRequest, AdClick, AdPaid, AdFailedToShow };
  enum class LevelFailReason { NotApplicable, OutOfTime, OutOfMoves, Collided, OutOfHealth };
  enum class PowerUpNames {
    PowerUp1,
    PowerUp2,
    PowerUp3,
    PowerUp4,
    PowerUp5,
    PowerUp6,
    PowerUp7,
    PowerUp8,
    PowerUp9,
    PowerUp10
  };

  // Value names, as the events send them.
  static std::string_view Name(LevelType value);
  static std::string_view Name(LevelStatus value);
  static std::string_view Name(AdFormats value);
  static std::string_view Name(AdStatus value);
  static std::string_view Name(LevelFailReason value);
  static std::string_view Name(PowerUpNames value);

  using DefaultsMap = std::map<std::string, services::firebase::DefaultValue>;
  using DefaultsFunction = std::function<void(DefaultsMap&)>;

  static FirebaseManager& Instance();
  // A fresh object, as a new run of the app has. Tests that build a new runtime call it.
  static void ResetSession();

  bool _FirebaseOkToUse = false;  // Firebase answered that its dependencies are available
  int currentLevelNumber = -1;    // of the last progression event; sent as "LevelNo" with every event
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  bool logAdRequests = false;    // send MAX "AdRequest" events
  bool logBannerAdData = false;  // send MAX events of the Banner format
  std::string LTVjson{kDefaultLTVjson};
  double LtvDay1Top10 = 0, LtvDay1Top20 = 0, LtvDay1Top30 = 0, LtvDay1Top40 = 0, LtvDay1Top50 = 0;
  std::optional<RootObject> ltvData;  // the last thresholds document read

  // Start-up state shared with the start-up sequence.
  bool canCallStartUpScene = true;
  std::string AdsJson;
  DefaultsMap defaults;
  DefaultsFunction customRemoteValuesFuntion;
  std::function<void()> setGameLogicRemoteValuesFuntion;

  bool isFirebaseOkToUse() const { return _FirebaseOkToUse; }

  void logEvent(const std::string& name);
  // Without a parameter name, or with the value "", the bare event goes to Firebase.
  void logEventWithStringValueParameter(const std::string& name, const std::optional<std::string>& parameter,
                                        const std::string& value);
  void logEventWithIntValueParameter(const std::string& name, const std::optional<std::string>& parameter, int value);
  void logLevelProgression(LevelStatus status, LevelType type, int levelNumber, LevelFailReason reason);
  void logPowerUpUsage(PowerUpNames standard, const std::string& gameName);
  // An AdMob ad's life: the paid value is given for AdPaid only.
  void logAdmobData(AdStatus status, AdFormats format, Placeholders placement,
                    const std::optional<services::admob::AdValue>& paid);
  // A MAX ad's life: the ad's information is given for clicks and payments.
  void logMaxAdData(AdStatus status, AdFormats format, Placeholders placement, const services::max::AdInfo* info);
  // The standard "ad_impression" event of a MAX payment (sent when Firebase is usable).
  void logMaxAdImpression(const services::max::AdInfo& info);
  // Sends a Firebase event as it is (no custom-log switch); false when Firebase is not usable.
  bool sendFirebaseEvent(const std::string& name, const services::Params& params);

  // Parses LTVjson and copies its five thresholds; a document that cannot be read leaves them as they are.
  bool readLTVThresholds();

  // Remote values: `fallback` while Firebase is not usable, else the remote value (or its default).
  int64_t getRemoteLong(const std::string& key, int64_t fallback) const;
  bool getRemoteValuebool(const std::string& key, bool fallback) const;
  double getValueDouble(const std::string& key, double fallback) const;
  std::string getValueString(const std::string& key, const std::string& fallback) const;

 private:
  FirebaseManager();
  // The custom-log switch and Firebase's readiness; logs the reason when closed.
  bool customEventsOpen() const;
  services::firebase::Analytics* analytics() const;
  const services::firebase::RemoteConfig* remoteConfig() const;
  services::Params adParams(std::string_view placement, std::string_view source, std::string_view platform,
                            std::string_view unit, std::string_view currency, services::ParamValue value,
                            AdFormats format) const;
};

// The AdMob paid value in currency units, as the layer reports it: micro-units in single precision.
float AdmobPaidValue(const services::admob::AdValue& value);
