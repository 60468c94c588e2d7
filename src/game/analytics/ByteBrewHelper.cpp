/*
 * Turns the game's level, ad, power-up and plain events into ByteBrew calls and fetches ByteBrew's
 * remote values. The log methods first ask enabled() and then go through send(), which drops an
 * event while the library is not ready. The level and ad paths share state: a level start stores
 * the level and zeroes the ad counters, paid ads raise the counters and carry the stored level,
 * and the level's end reports both. Remote values follow their own path, begun in Start and
 * repeated on a timer until the library is ready to load them.
 */
#include "game/analytics/ByteBrewHelper.h"

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/node.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/Quillora.h"
#include "game/ads/QuilloraLog.h"
#include "game/ads/ServiceCallbacks.h"
#include "services/bytebrew/bytebrew.h"

namespace {

constexpr const char* kFetchRemoteValues = "FetchRemoteValues";

// Seconds between two tries to fetch the remote values while the library is still starting.
constexpr double kRemoteRetrySeconds = 3.0;

void BBLog(const std::string& message) {
  engine::Debug::Log("Quillora BB:: " + message);
}

// Looked up again on each use instead of being kept, because the ad layer's services can be
// cleared while this component still exists. Null means there is no ByteBrew to talk to, so
// callers check it first.
services::bytebrew::ByteBrew* Library() {
  return AdLayerServices::Current().bytebrew;
}

// The argument must come from the same local clock as LocalNowMs, as LevelStartTime does. A level
// started 12500 ms ago gives 12.5 here before it becomes text.
std::string SecondsSince(int64_t localMs) {
  return QuilloraText(static_cast<double>(engine::Clock::LocalNowMs() - localMs) / 1000.0);
}

}  // namespace

void ByteBrewHelper::Awake() {
  // A false result means this component does not hold the single registration, so nothing below
  // may run for it.
  if (!ClaimOrDestroy(this)) return;
  // Gives TimeTaken a starting point even when a level end is logged before any level start.
  LevelStartTime = engine::Clock::LocalNowMs();
  if (!node()->parent()) node()->DontDestroyOnLoad();
}

void ByteBrewHelper::OnDestroy() {
  Unregister(this);
}

// Initialising comes first because fetchRemoteValues can load only from a library that is ready;
// if it is not ready yet, the fetch queues its own retry.
void ByteBrewHelper::Start() {
  if (!enabled()) return;
  if (auto* library = Library()) library->initializeByteBrew();
  fetchRemoteValues();
}

bool ByteBrewHelper::enabled() const {
  const Quillora* layer = Quillora::Instance();
  if (layer && layer->EnableByteBrew) return true;
  BBLog("ByteBrew is Disabled from the Quillora settings.");
  return false;
}

// Either asks the library for its values or queues itself again 3 seconds later, so it repeats
// until the library is ready. The retry is queued only while the device has a network; a try made
// offline ends the chain.
void ByteBrewHelper::fetchRemoteValues() {
  auto* library = Library();
  if (library && library->isByteBrewInitialized()) {
    BBLog("Fetching Byte Brew Remote Values");
    // ForComponent brings the answer to the main thread and drops it once this helper is gone, so
    // the captured pointer is used only while it is valid.
    library->loadRemoteConfigs(ForComponent(this, [this] { onRemoteValuesUpdated(); }));
    return;
  }
  BBLog("Remote Failed. Trying Again.");
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
    Invoke(
        kFetchRemoteValues, [this] { fetchRemoteValues(); }, kRemoteRetrySeconds);
}

// The new values are not passed along: the game's function, if one was set, has to read them
// itself.
void ByteBrewHelper::onRemoteValuesUpdated() {
  BBLog("Byte Brew Update Started");
  if (customRemoteValuesMethod)
    customRemoteValuesMethod();
  else
    BBLog("Bytebrew Remote Values are not Set.");
  BBLog("Byte Brew Update End");
}

// The call that has to start the library returns false even if starting it succeeds at once.
// Callers therefore skip their current event, and a later call finds the library ready.
bool ByteBrewHelper::isByteBrewInitialized() {
  auto* library = Library();
  if (!library) return false;
  if (library->isByteBrewInitialized()) return true;
  library->initializeByteBrew();
  return false;
}

// An event that arrives before the library is ready is logged as a problem and dropped, not
// queued.
void ByteBrewHelper::send(const std::string& name, const services::TextParams& params) {
  if (!isByteBrewInitialized()) {
    BBLog("ByteBrew has issues cannot log Event.");
    return;
  }
  // Library() needs no null check here, since isByteBrewInitialized() returns true only when there
  // is a library.
  Library()->newCustomEvent(name, params);
}

void ByteBrewHelper::ResetAds() {
  totalInterestitialAds = 0;
  totalRewardedVideoAds = 0;
}

// Sends up to two events for one status: a custom event with the details, then ByteBrew's own
// progression event.
void ByteBrewHelper::logLevelProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type,
                                         int levelNumber, FirebaseManager::LevelFailReason reason) {
  if (!enabled()) return;
  using Status = FirebaseManager::LevelStatus;
  // Stored before anything is sent, because later ad and power-up events take their LevelNo and
  // LevelType from these fields, even if this event itself is dropped.
  currentLevelNumber = levelNumber;
  currentLevelStatus = FirebaseManager::Name(status);
  currentLevelType = FirebaseManager::Name(type);
  const std::string level = std::to_string(levelNumber);
  if (status == Status::LevelStart) {
    // The clock and the counters restart together, so that the level's closing event covers this
    // level alone.
    LevelStartTime = engine::Clock::LocalNowMs();
    ResetAds();
    send("LevelStart", {{"LevelNo", level}, {"LevelType", currentLevelType}});
  } else {
    // A level started 45000 ms ago with one paid interstitial and two paid rewarded videos reports
    // a TimeTaken of 45, InterWatched 1 and RVWatched 2.
    services::TextParams params = {{"LevelNo", level},
                                   {"LevelType", currentLevelType},
                                   {"TimeTaken", SecondsSince(LevelStartTime)},
                                   {"InterWatched", std::to_string(totalInterestitialAds)},
                                   {"RVWatched", std::to_string(totalRewardedVideoAds)}};
    if (status == Status::LevelFailed) params.emplace_back("FailReason", FirebaseManager::Name(reason));
    send(currentLevelStatus, params);
  }
  // A skipped level has no progression event. The library is asked again because send() does not
  // tell whether it was ready.
  if (status == Status::LevelSkip || !isByteBrewInitialized()) return;
  using Progression = services::bytebrew::ProgressionType;
  // With skips already gone, what is neither a start nor a failure counts as completed.
  const Progression progression = status == Status::LevelStart    ? Progression::Started
                                  : status == Status::LevelFailed ? Progression::Failed
                                                                  : Progression::Completed;
  Library()->newProgressionEvent(progression, currentLevelType, level);
}

void ByteBrewHelper::logMaxAdData(FirebaseManager::AdStatus status, FirebaseManager::AdFormats format,
                                  Placeholders placement, const services::max::AdInfo& info) {
  if (!enabled()) return;
  send(std::string(FirebaseManager::Name(status)), {{"Placeholder", std::string(PlaceholderName(placement))},
                                                    {"LevelNo", std::to_string(currentLevelNumber)},
                                                    {"AdSource", info.networkName},
                                                    {"AdPlatform", "Max"},
                                                    {"AdUnitName", info.adUnitIdentifier},
                                                    {"Currency", "USD"},
                                                    {"Revenue", QuilloraText(info.revenue)},
                                                    {"LevelType", currentLevelType},
                                                    {"AdFormat", std::string(FirebaseManager::Name(format))}});
  // Clicks and other statuses are sent as events only; the level's counters move on payments
  // alone.
  if (status == FirebaseManager::AdStatus::AdPaid)
    countPayment(format, placement, info.networkName, info.adUnitIdentifier, info.revenue);
}

void ByteBrewHelper::logAdmobData(FirebaseManager::AdStatus status, FirebaseManager::AdFormats format,
                                  Placeholders placement, const services::admob::AdValue& paid) {
  if (!enabled()) return;
  // AdMob reports millionths of the currency unit, so the amount is converted once here and used
  // for both the event and the payment.
  const float value = AdmobPaidValue(paid);
  send(std::string(FirebaseManager::Name(status)), {{"Placeholder", std::string(PlaceholderName(placement))},
                                                    {"LevelNo", std::to_string(currentLevelNumber)},
                                                    {"AdPlatform", "Admob"},
                                                    {"Currency", paid.currencyCode},
                                                    {"Revenue", QuilloraText(value)},
                                                    {"LevelType", currentLevelType},
                                                    {"AdFormat", std::string(FirebaseManager::Name(format))}});
  if (status == FirebaseManager::AdStatus::AdPaid) countPayment(format, placement, "Admob", "", value);
}

// The counters change before the library is checked, so the level's totals include payments that
// ByteBrew could not be told about.
void ByteBrewHelper::countPayment(FirebaseManager::AdFormats format, Placeholders placement,
                                  const std::string& provider, const std::string& unitId, double revenue) {
  using Format = FirebaseManager::AdFormats;
  using Type = services::bytebrew::AdType;
  if (format == Format::RewardedVideo || format == Format::RewardedInterestitial) ++totalRewardedVideoAds;
  if (format == Format::Interestitial) ++totalInterestitialAds;
  // Stays empty for formats without a tracked type. A rewarded interstitial thus raises the
  // rewarded counter but is not tracked, while a banner is tracked but raises no counter.
  std::optional<Type> tracked;
  if (format == Format::Banner) tracked = Type::Banner;
  if (format == Format::RewardedVideo) tracked = Type::Reward;
  if (format == Format::Interestitial) tracked = Type::Interstitial;
  if (!tracked || !isByteBrewInitialized()) return;
  Library()->trackAdEvent({*tracked, std::string(PlaceholderName(placement)), provider, unitId, revenue});
}

void ByteBrewHelper::logPowerUpUsage(FirebaseManager::PowerUpNames standard, const std::string& gameName) {
  if (!enabled()) return;
  send("PowerUpUsed", {{"StandardPowerUpName", std::string(FirebaseManager::Name(standard))},
                       {"LevelNo", std::to_string(currentLevelNumber)},
                       {"LevelType", currentLevelType},
                       {"GamePowerUpName", gameName}});
}

void ByteBrewHelper::logEvent(const std::string& name) {
  if (!enabled()) return;
  send(name, {});
}

void ByteBrewHelper::logCustomEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  if (!enabled()) return;
  send(name, {{parameter, value}});
}
