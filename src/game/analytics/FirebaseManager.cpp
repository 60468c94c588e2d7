/*
 * Sends the game's level, ad, power-up and plain events to Firebase, with copies to ByteBrew and,
 * for level progress, AppsFlyer. The ByteBrew copy goes out first, before Firebase's own
 * conditions are checked, so it does not depend on them. A level event stores the current level,
 * which later ad and power-up events carry. Paid ads also feed the layer's revenue total, but only
 * after the conditions for custom events have passed. The object also holds the ad revenue
 * thresholds read from JSON and answers remote configuration lookups with a fallback.
 */
#include "game/analytics/FirebaseManager.h"

#include <array>
#include <exception>
#include <memory>

#include "engine/json_record.h"
#include "engine/json_text.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraLog.h"
#include "game/analytics/ByteBrewHelper.h"
#include "game/analytics/Quillora_AppsFlyer.h"
#include "services/firebase/analytics.h"

namespace {

// Uses the enum's value as an index, so each table must list its names in the enum's order. A
// value past the end gives Unknown: with 4 names, index 4 is already out. A negative value becomes
// a huge index and ends there too.
template <class E, size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
  const auto index = static_cast<size_t>(value);
  return index < N ? names[index] : std::string_view("Unknown");
}

// Fills text fields that have no value for an event, so the event keeps the same set of keys.
constexpr std::string_view kNotApplicable = "N.A";

// The layer's switches on Quillora, at their creation values when there is no layer.
bool CustomLogsEnabled() {
  // The two switches differ without a layer: custom logs count as on, the ByteBrew copy as off.
  const Quillora* layer = Quillora::Instance();
  return !layer || layer->getenableFirebaseLogs();
}
bool ByteBrewEnabled() {
  const Quillora* layer = Quillora::Instance();
  return layer && layer->EnableByteBrew;
}
// Null both when ByteBrew is switched off and when its helper has not registered yet; callers then
// leave out the copy.
ByteBrewHelper* ByteBrewCopy() {
  return ByteBrewEnabled() ? ByteBrewHelper::Instance() : nullptr;
}

void AddToRevenueTotal(double value, FirebaseManager::AdFormats format) {
  if (Quillora* layer = Quillora::Instance())
    layer->updateUserLevelLTV(value, std::string(FirebaseManager::Name(format)));
}

// The one place that owns the manager, shared by Instance and ResetSession.
std::unique_ptr<FirebaseManager>& Slot() {
  static std::unique_ptr<FirebaseManager> instance;
  return instance;
}

}  // namespace

// These strings are sent as event names and parameter values, so changing one changes what the
// analytics services receive. The other Name tables follow the same rule.
std::string_view FirebaseManager::Name(LevelType value) {
  static constexpr std::array<std::string_view, 9> names = {"Classic", "Boss",  "Multiplayer", "Challenge", "MetaGame",
                                                            "Puzzle",  "Mode1", "Mode2",       "Mode3"};
  return NameIn(names, value);
}
std::string_view FirebaseManager::Name(LevelStatus value) {
  static constexpr std::array<std::string_view, 4> names = {"LevelStart", "LevelFailed", "LevelComplete", "LevelSkip"};
  return NameIn(names, value);
}
std::string_view FirebaseManager::Name(AdFormats value) {
  static constexpr std::array<std::string_view, 6> names = {"Banner",        "MedRect",       "OpenAd",
                                                            "Interestitial", "RewardedVideo", "RewardedInterestitial"};
  return NameIn(names, value);
}
std::string_view FirebaseManager::Name(AdStatus value) {
  static constexpr std::array<std::string_view, 4> names = {"AdRequest", "AdClick", "AdPaid", "AdFailedToShow"};
  return NameIn(names, value);
}
std::string_view FirebaseManager::Name(LevelFailReason value) {
  static constexpr std::array<std::string_view, 5> names = {"NotApplicable", "OutOfTime", "OutOfMoves", "Collided",
                                                            "OutOfHealth"};
  return NameIn(names, value);
}
std::string_view FirebaseManager::Name(PowerUpNames value) {
  static constexpr std::array<std::string_view, 10> names = {"PowerUp1", "PowerUp2", "PowerUp3", "PowerUp4",
                                                             "PowerUp5", "PowerUp6", "PowerUp7", "PowerUp8",
                                                             "PowerUp9", "PowerUp10"};
  return NameIn(names, value);
}

// Created on first use, and again on the first use after ResetSession.
FirebaseManager& FirebaseManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new FirebaseManager());
  return *slot;
}

// Destroys the manager with its stored level and thresholds. References taken from Instance()
// earlier are invalid from here on, so callers must fetch a new one.
void FirebaseManager::ResetSession() {
  Slot().reset();
}

FirebaseManager::FirebaseManager() {
  readLTVThresholds();
}

// AdMob counts in millionths of the currency unit: 2500 micros become 0.0025.
float AdmobPaidValue(const services::admob::AdValue& value) {
  return static_cast<float>(value.valueMicros) / 1000000.0f;
}

// Asked for on each use because the layer's services can be replaced or cleared during the
// manager's life; null means there is none.
services::firebase::Analytics* FirebaseManager::analytics() const {
  return AdLayerServices::Current().firebaseAnalytics;
}

const services::firebase::RemoteConfig* FirebaseManager::remoteConfig() const {
  return AdLayerServices::Current().remoteConfig;
}

// The last gate before Firebase. It returns false without logging when Firebase is not ready or
// absent, so callers that want a log line check beforehand.
bool FirebaseManager::sendFirebaseEvent(const std::string& name, const services::Params& params) {
  services::firebase::Analytics* firebase = analytics();
  if (!_FirebaseOkToUse || !firebase) return false;
  firebase->logEvent(name, params);
  return true;
}

// Logs one reason at most: the settings switch is checked first, so a disabled log hides the fact
// that Firebase is not ready.
bool FirebaseManager::customEventsOpen() const {
  if (!CustomLogsEnabled()) {
    QuilloraLog("Firebase Custom Logs are Disabled. No Custom event will be logged.");
    return false;
  }
  if (!_FirebaseOkToUse) {
    QuilloraLog("Firebase has issues cannot log Event.");
    return false;
  }
  return true;
}

// Plain events ignore the custom log switch and need only a ready Firebase. Exceptions end in the
// log instead of reaching the game; since both services share one try block, an exception from the
// ByteBrew copy also skips Firebase.
void FirebaseManager::logEvent(const std::string& name) {
  try {
    if (ByteBrewHelper* bytebrew = ByteBrewCopy()) bytebrew->logEvent(name);
    if (!_FirebaseOkToUse) {
      QuilloraLog("Firebase is not Ready to use for Analytics.");
      return;
    }
    sendFirebaseEvent(name, {});
  } catch (const std::exception& e) {
    QuilloraLog(std::string("Firebasebase Exception while logging ") + name + ": " + e.what());
  }
}

void FirebaseManager::logEventWithStringValueParameter(const std::string& name,
                                                       const std::optional<std::string>& parameter,
                                                       const std::string& value) {
  try {
    if (ByteBrewHelper* bytebrew = ByteBrewCopy()) bytebrew->logCustomEvent(name, parameter.value_or(""), value);
    if (!_FirebaseOkToUse) {
      QuilloraLog("Firebase has issues cannot log Event.");
      return;
    }
    // Firebase gets the bare event when either half of the pair is missing, while the ByteBrew
    // copy above has received the value as it came.
    if (!parameter || value.empty())
      sendFirebaseEvent(name, {});
    else
      sendFirebaseEvent(name, {{*parameter, value}});
  } catch (const std::exception& e) {
    QuilloraLog(std::string("Firebasebase Exception while logging ") + name + ": " + e.what());
  }
}

void FirebaseManager::logEventWithIntValueParameter(const std::string& name,
                                                    const std::optional<std::string>& parameter, int value) {
  try {
    if (ByteBrewHelper* bytebrew = ByteBrewCopy())
      bytebrew->logCustomEvent(name, parameter.value_or(""), std::to_string(value));
    if (!_FirebaseOkToUse) {
      QuilloraLog("Firebase has issues cannot log Event.");
      return;
    }
    // Only a missing parameter name drops the value; a 0 is sent like any other number. Firebase
    // receives it as an integer, ByteBrew as text.
    if (!parameter)
      sendFirebaseEvent(name, {});
    else
      sendFirebaseEvent(name, {{*parameter, static_cast<std::int64_t>(value)}});
  } catch (const std::exception& e) {
    QuilloraLog(std::string("Firebasebase Exception while logging ") + name + ": " + e.what());
  }
}

void FirebaseManager::logLevelProgression(LevelStatus status, LevelType type, int levelNumber, LevelFailReason reason) {
  try {
    QuilloraLog("ProgressionEvent::" + std::string(Name(status)) + ":" + std::string(Name(type)) + ":" +
                std::to_string(levelNumber) + ": " + std::string(Name(reason)));
    // Set before any service is called, so that later ad and power-up events carry this level even
    // if sending fails or custom events are closed.
    currentLevelNumber = levelNumber;
    currentLevelStatus = Name(status);
    currentLevelType = Name(type);
    const Quillora* layer = Quillora::Instance();
    if (layer && layer->getLogAFExtraEvents())
      Quillora_AppsFlyer::Instance()->sendEvent("af_level_achieved", {{"af_level", std::to_string(levelNumber)}});
    if (ByteBrewHelper* bytebrew = ByteBrewCopy()) bytebrew->logLevelProgression(status, type, levelNumber, reason);
    // Placed after the AppsFlyer and ByteBrew calls because it speaks for Firebase alone.
    if (!customEventsOpen()) return;
    // The fail reason goes with each status here, whereas the ByteBrew copy adds it only to a
    // failed level.
    sendFirebaseEvent(std::string(Name(status)), {{"LevelType", std::string(Name(type))},
                                                  {"LevelNo", static_cast<std::int64_t>(levelNumber)},
                                                  {"LevelFailReason", std::string(Name(reason))}});
  } catch (const std::exception& e) {
    QuilloraLog(std::string("Firebasebase Exception while logging level progression: ") + e.what());
  }
}

void FirebaseManager::logPowerUpUsage(PowerUpNames standard, const std::string& gameName) {
  try {
    if (ByteBrewHelper* bytebrew = ByteBrewCopy()) bytebrew->logPowerUpUsage(standard, gameName);
    if (!CustomLogsEnabled()) {
      QuilloraLog("Firebase Custom Logs are Disabled. No Custom event will be logged.");
      return;
    }
    // Written before the readiness check, so the log shows the power-up even when Firebase cannot
    // take the event.
    QuilloraLog("PowerUp Used::: " + std::string(Name(standard)) + ":::" + gameName +
                "LevelNo:" + std::to_string(currentLevelNumber) + "LevelType:" + currentLevelType);
    if (!_FirebaseOkToUse) {
      QuilloraLog("Firebase has issues cannot log Event.");
      return;
    }
    sendFirebaseEvent("PowerUpUsed", {{"LevelType", currentLevelType},
                                      {"LevelNo", static_cast<std::int64_t>(currentLevelNumber)},
                                      {"StandardPowerUpName", std::string(Name(standard))},
                                      {"GamePowerUpName", gameName}});
  } catch (const std::exception& e) {
    QuilloraLog(std::string("Firebasebase Exception while logging power-up: ") + e.what());
  }
}

// Gives AdMob and MAX events the same keys, so they can be compared in one report. The value is a
// number for an ad that carries revenue and text for one that does not, which is why it arrives as
// a ParamValue.
services::Params FirebaseManager::adParams(std::string_view placement, std::string_view source,
                                           std::string_view platform, std::string_view unit, std::string_view currency,
                                           services::ParamValue value, AdFormats format) const {
  const auto level = static_cast<std::int64_t>(currentLevelNumber);
  return {{"Placeholder", std::string(placement)},
          {"LevelNo", level},
          {"AdSource", std::string(source)},
          {"AdPlatform", std::string(platform)},
          {"AdUnitName", std::string(unit)},
          {"Currency", std::string(currency)},
          {"value", std::move(value)},
          {"LevelNo", level},
          {"LevelType", currentLevelType},
          {"AdFormat", std::string(Name(format))}};
}

void FirebaseManager::logAdmobData(AdStatus status, AdFormats format, Placeholders placement,
                                   const std::optional<services::admob::AdValue>& paid) {
  try {
    // Both the status and an amount are needed. A paid status without an amount is still sent, but
    // with placeholder texts and without touching the revenue total.
    const bool isPaid = status == AdStatus::AdPaid && paid.has_value();
    // ByteBrew gets only paid AdMob ads; requests, clicks and failures go to Firebase alone.
    if (ByteBrewHelper* bytebrew = ByteBrewCopy(); bytebrew && isPaid)
      bytebrew->logAdmobData(status, format, placement, *paid);
    if (!customEventsOpen()) return;
    const float value = isPaid ? AdmobPaidValue(*paid) : 0.0f;
    services::Params params = isPaid ? adParams(PlaceholderName(placement), kNotApplicable, "Admob", kNotApplicable,
                                                paid->currencyCode, static_cast<double>(value), format)
                                     : adParams(PlaceholderName(placement), kNotApplicable, "Admob", kNotApplicable,
                                                kNotApplicable, std::string(kNotApplicable), format);
    sendFirebaseEvent(std::string(Name(status)), params);
    // Reached only when custom events are open, so with them disabled a payment does not enter the
    // revenue total. The result of the send above is not considered.
    if (isPaid) AddToRevenueTotal(value, format);
  } catch (const std::exception& e) {
    QuilloraLog(std::string("Firebasebase Exception while logging AdMob data: ") + e.what());
  }
}

void FirebaseManager::logMaxAdData(AdStatus status, AdFormats format, Placeholders placement,
                                   const services::max::AdInfo* info) {
  try {
    // Clicks and payments are the statuses that describe a particular ad and need its info;
    // requests and failures to show may come with a null info.
    const bool carriesAd = status == AdStatus::AdClick || status == AdStatus::AdPaid;
    // Runs ahead of the filters below, so ByteBrew also hears of banner clicks and payments that
    // are kept from Firebase.
    if (ByteBrewHelper* bytebrew = ByteBrewCopy(); bytebrew && info && carriesAd)
      bytebrew->logMaxAdData(status, format, placement, *info);
    if (!customEventsOpen()) return;
    if (status == AdStatus::AdRequest && !logAdRequests) {
      QuilloraLog("Not logging ADREQUESTS to FB");
      return;
    }
    // Returning here also keeps banner payments out of the revenue total, which is updated at the
    // end of this method.
    if (format == AdFormats::Banner && !logBannerAdData) {
      QuilloraLog("Not logging BannerAd Data to FB");
      return;
    }
    // The parameters and the revenue line below read info without another check, so a click or
    // payment without it must stop here.
    if (carriesAd && !info) {
      QuilloraLog("Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check Integration.");
      return;
    }
    // Requests and failures are sent without their placement, unlike in logAdmobData, which keeps
    // it.
    const services::Params params = carriesAd ? adParams(PlaceholderName(placement), info->networkName, "Max",
                                                         info->adUnitIdentifier, "USD", info->revenue, format)
                                              : adParams(kNotApplicable, kNotApplicable, "Max", kNotApplicable, "USD",
                                                         std::string(kNotApplicable), format);
    sendFirebaseEvent(std::string(Name(status)), params);
    // A payment is one of the statuses that passed the null check, so info is set here. The cast
    // gives the total the same float precision as AdMob amounts.
    if (status == AdStatus::AdPaid) AddToRevenueTotal(static_cast<float>(info->revenue), format);
  } catch (const std::exception& e) {
    QuilloraLog(std::string("Firebasebase Exception while logging MAX data: ") + e.what());
  }
}

// Sends ad_impression, the event name Firebase uses for ad revenue. It skips the custom log
// switch, the ByteBrew copy and the revenue total, so it needs only a ready Firebase; exceptions
// are not caught here and reach the caller.
void FirebaseManager::logMaxAdImpression(const services::max::AdInfo& info) {
  sendFirebaseEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                      {"ad_source", info.networkName},
                                      {"ad_unit_name", info.adUnitIdentifier},
                                      {"ad_format", info.adFormat},
                                      {"value", info.revenue},
                                      {"currency", std::string("USD")}});
}

// Returns false and leaves all thresholds untouched when the text is not an object holding an
// ltvjson object.
bool FirebaseManager::readLTVThresholds() {
  const nlohmann::json document = engine::json::ParseOutside(LTVjson);
  // The order matters: contains must come before the lookup, because indexing a const JSON object
  // with an absent key is undefined.
  if (document.is_discarded() || !document.is_object() || !document.contains("ltvjson") ||
      !document["ltvjson"].is_object()) {
    QuilloraLog("The ad revenue thresholds could not be read; keeping the current ones.");
    return false;
  }
  // Filled apart from ltvData and copied over afterwards, so values from an earlier read are not
  // mixed into the new ones.
  RootObject parsed;
  engine::json::Read(document, parsed);
  ltvData = parsed;
  const LTVData& values = parsed.ltvjson;
  // Flat copies of the one-day thresholds; they must be refreshed along with ltvData, or the two
  // would disagree.
  LtvDay1Top10 = values.AdLTV_OneDay_Top10Percent;
  LtvDay1Top20 = values.AdLTV_OneDay_Top20Percent;
  LtvDay1Top30 = values.AdLTV_OneDay_Top30Percent;
  LtvDay1Top40 = values.AdLTV_OneDay_Top40Percent;
  LtvDay1Top50 = values.AdLTV_OneDay_Top50Percent;
  return true;
}

// The fallback covers only a Firebase that is not ready or has no configuration. Once both are
// there, the configuration's answer is returned as it is, also for a key it does not know. The
// three getters below work the same way.
int64_t FirebaseManager::getRemoteLong(const std::string& key, int64_t fallback) const {
  const auto* config = remoteConfig();
  return _FirebaseOkToUse && config ? config->getValue(key).longValue() : fallback;
}

bool FirebaseManager::getRemoteValuebool(const std::string& key, bool fallback) const {
  const auto* config = remoteConfig();
  return _FirebaseOkToUse && config ? config->getValue(key).boolValue() : fallback;
}

double FirebaseManager::getValueDouble(const std::string& key, double fallback) const {
  const auto* config = remoteConfig();
  return _FirebaseOkToUse && config ? config->getValue(key).doubleValue() : fallback;
}

std::string FirebaseManager::getValueString(const std::string& key, const std::string& fallback) const {
  const auto* config = remoteConfig();
  return _FirebaseOkToUse && config ? config->getValue(key).stringValue() : fallback;
}
