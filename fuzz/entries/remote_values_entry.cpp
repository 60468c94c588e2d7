// remote_config.json, the server's values of Remote Config: fetched and activated through the stand-in,
// then read the way the game reads them: every value in all four forms, the placements document and the
// thresholds document taken from it as the ad layer does after a fetch.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json_text.h"
#include "fuzz_entries.h"
#include "fuzz_session.h"
#include "game/ads/AdLayerServices.h"
#include "game/ads/PlaceholderReader.h"
#include "game/analytics/FirebaseManager.h"
#include "services/core/hub.h"
#include "services/firebase/remote_config_sandbox.h"

namespace fuzz_entries {

namespace {

// The keys the game and its ad layer ask for.
constexpr const char* kGameKeys[] = {"AdsConfig",
                                     "LTVjson_Android",
                                     "LevelCompleteAdDelay",
                                     "LevelFailAdDelay",
                                     "LevelSelectionTime1forAds",
                                     "DaysPast",
                                     "enableafterlevelnumber",
                                     "OffersJson"};

void ReadInEveryForm(const services::firebase::ConfigValue& value) {
  value.boolValue();
  value.longValue();
  value.doubleValue();
}

}  // namespace

std::string RemoteValues(std::string_view input) {
  FuzzSession& session = FuzzSession::Get();
  session.Fresh();
  PlaceholderReader::ResetSession();
  FirebaseManager::ResetSession();
  session.WriteData("remote_config.json", input);

  services::ServiceHub hub({session.dataDir(), 1, {}});
  hub.settings().firebase.latency = {0.0, 0.0};
  services::firebase::RemoteConfigSandbox remote(hub);
  remote.setDefaultsAsync({{"LevelCompleteAdDelay", std::int64_t{60}}, {"DaysPast", std::int64_t{0}}}, {});
  bool fetched = false;
  remote.fetchAsync(0, [&](const services::firebase::FetchResult& result) { fetched = result.succeeded; });
  hub.pump(1.0);
  remote.activateAsync({});
  hub.pump(2.0);
  if (!fetched) return "a fetch with no failures set did not succeed";

  const nlohmann::json document = engine::json::ParseOutside(input);
  if (document.is_object())
    for (const auto& [key, value] : document.items()) {
      const std::string expected = value.is_string() ? value.get<std::string>() : value.dump();
      if (remote.getValue(key).stringValue() != expected) return "the remote value of " + key + " is not the server's";
      ReadInEveryForm(remote.getValue(key));
    }
  for (const char* key : kGameKeys) ReadInEveryForm(remote.getValue(key));

  // What the ad layer does with the fetched values.
  AdLayerServices::Current().remoteConfig = &remote;
  FirebaseManager& firebase = FirebaseManager::Instance();
  firebase._FirebaseOkToUse = true;
  for (const char* key : kGameKeys) {
    firebase.getRemoteLong(key, 0);
    firebase.getRemoteValuebool(key, false);
    firebase.getValueDouble(key, 0);
  }
  firebase.AdsJson = firebase.getValueString("AdsConfig", "");
  PlaceholderReader::Instance().setRemoteJson(firebase.AdsJson);
  PlaceholderReader::Instance().applyConfigBlockAfterFetch();
  firebase.LTVjson = firebase.getValueString("LTVjson_Android", "");
  firebase.readLTVThresholds();
  AdLayerServices::Current().remoteConfig = nullptr;
  return {};
}

}  // namespace fuzz_entries
