/*
 * Exercises the Firebase sandbox's dependency check, analytics, remote config and messaging
 * against one hub. Requests are answered through callbacks while simulated time is pumped, so the
 * helpers start a call, advance the clock and return the answer. Remote values pass through two
 * steps: a fetch brings them in from remote_config.json, and an activation makes them visible to
 * getValue(). The hub's settings decide whether dependencies are missing, the network is off or
 * fetches fail.
 */
#include "services/firebase/firebase_sandbox.h"

#include <gtest/gtest.h>

#include <thread>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::firebase;

class FirebaseTest : public services_test::HubFixture {
 protected:
  FirebaseSandbox& firebase() {
    // Built on first use, so a test can write files and change settings before the sandbox exists.
    if (!firebase_) firebase_ = std::make_unique<FirebaseSandbox>(hub());
    return *firebase_;
  }

  FetchResult fetch(double cacheExpiration = 0.0) {
    std::optional<FetchResult> result;
    firebase().remoteConfig.fetchAsync(cacheExpiration, [&](const FetchResult& r) { result = r; });
    // The answer has to arrive within these 2.5 simulated seconds, otherwise the check below fails
    // and a failed result is returned.
    advance(2.5);
    EXPECT_TRUE(result);
    return result.value_or(FetchResult{false, "no answer"});
  }

  bool activate() {
    std::optional<bool> activated;
    firebase().remoteConfig.activateAsync([&](bool a) { activated = a; });
    advance(0.1);
    // False means that there was nothing new to activate, or that no answer came within 0.1
    // seconds.
    return activated.value_or(false);
  }

 private:
  std::unique_ptr<FirebaseSandbox> firebase_;
};

TEST_F(FirebaseTest, TheDependencyCheckAnswersOnTheWorkerAsTheSettingsSay) {
  for (const bool missing : {false, true}) {
    hub().settings().firebase.dependenciesMissing = missing;
    std::optional<DependencyStatus> status;
    // Filled in by the callback on the worker thread and read here after advance() has returned.
    std::thread::id answeredOn;
    firebase().app.checkAndFixDependenciesAsync([&](DependencyStatus s) {
      status = s;
      answeredOn = std::this_thread::get_id();
    });
    advance(0.5);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, missing ? DependencyStatus::UnavailableMissing : DependencyStatus::Available);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
  }
}

TEST_F(FirebaseTest, AnalyticsKeepsWhatFirebaseAcceptsAndDropsTheRest) {
  firebase().analytics.logEvent("LevelStart", {{"LevelType", std::string("Classic")},
                                               {"LevelNo", std::int64_t{4}},
                                               {"bad name", std::string("x")},
                                               {"Long", std::string(150, 'a')}});
  firebase().analytics.logEvent("Level started");    // space: refused
  firebase().analytics.logEvent("firebase_custom");  // reserved prefix
  const auto events = hub().analytics().events("firebase");
  ASSERT_EQ(events.size(), 1u);
  // Four parameters go in and three are kept: "bad name" is dropped for its space, which moves
  // Long to index 2.
  ASSERT_EQ(events[0].params.size(), 3u);
  EXPECT_EQ(events[0].params[1].name, "LevelNo");
  // A text of 150 characters is cut to 100, not refused.
  EXPECT_EQ(std::get<std::string>(events[0].params[2].value).size(), 100u);
  EXPECT_TRUE(logged("event name \"Level started\" is not valid"));
  EXPECT_TRUE(logged("parameter \"bad name\""));

  // From here on the same sandbox must ignore events and user properties, so the count stays at
  // the one event recorded above.
  hub().settings().firebase.dependenciesMissing = true;
  firebase().analytics.logEvent("LevelComplete");
  firebase().analytics.setUserProperty("spender", "yes");
  EXPECT_EQ(hub().analytics().events("firebase").size(), 1u);
  EXPECT_FALSE(firebase().analytics.userProperty("spender"));
  EXPECT_TRUE(logged("dependencies are missing"));
}

TEST_F(FirebaseTest, RemoteValuesComeFromTheFileOnlyAfterFetchAndActivate) {
  writeFile("remote_config.json", R"({"LevelCompleteAdDelay": 45, "EnableAds": "true", "Ratio": 0.75,
    "AdsConfig": {"Default": {"Name": "Default"}}})");
  auto& config = firebase().remoteConfig;
  config.setDefaultsAsync(
      {{"LevelCompleteAdDelay", std::int64_t{60}}, {"DaysPast", std::int64_t{0}}, {"OffersJson", std::string("{}")}},
      {});
  // The defaults are set asynchronously as well, so time has to pass before they can be read.
  advance(0.1);
  EXPECT_EQ(config.getValue("LevelCompleteAdDelay").longValue(), 60);
  EXPECT_EQ(config.getValue("LevelCompleteAdDelay").source(), ValueSource::Default);

  EXPECT_TRUE(fetch().succeeded);
  EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Success);
  // The fetched 45 is waiting, but until activation getValue() still answers with the default 60.
  EXPECT_EQ(config.getValue("LevelCompleteAdDelay").longValue(), 60);  // not active yet
  EXPECT_TRUE(activate());
  EXPECT_FALSE(activate());  // nothing new

  EXPECT_EQ(config.getValue("LevelCompleteAdDelay").longValue(), 45);
  EXPECT_DOUBLE_EQ(config.getValue("LevelCompleteAdDelay").doubleValue(), 45.0);
  EXPECT_EQ(config.getValue("LevelCompleteAdDelay").source(), ValueSource::Remote);
  EXPECT_TRUE(config.getValue("EnableAds").boolValue());
  EXPECT_DOUBLE_EQ(config.getValue("Ratio").doubleValue(), 0.75);
  // Reading 0.75 as a whole number drops the fraction.
  EXPECT_EQ(config.getValue("Ratio").longValue(), 0);
  // A nested object is handed out as compact JSON text, without the spaces it has in the file.
  EXPECT_EQ(config.getValue("AdsConfig").stringValue(), R"({"Default":{"Name":"Default"}})");
  // DaysPast is not in the file, so its default stays visible after activation. A name with
  // neither a remote value nor a default gives an empty text from the Static source.
  EXPECT_EQ(config.getValue("DaysPast").source(), ValueSource::Default);
  EXPECT_EQ(config.getValue("Unknown").source(), ValueSource::Static);
  EXPECT_EQ(config.getValue("Unknown").stringValue(), "");
}

TEST_F(FirebaseTest, FetchesFailOfflineAtTheFailureRateAndWithoutDependencies) {
  struct Case {
    const char* name;
    bool offline;
    double failureRate;
    bool missing;
  };
  // The same hub and sandbox serve the three rows, so a row sets all three switches and nothing
  // carries over from the row before. A failure rate of 1.0 takes chance out of the second row.
  for (const auto& c : {Case{"offline", true, 0.0, false}, Case{"server fails", false, 1.0, false},
                        Case{"dependencies missing", false, 0.0, true}}) {
    SCOPED_TRACE(c.name);
    writeFile("remote_config.json", R"({"Key": "remote"})");
    auto& settings = hub().settings();
    settings.device.offline = c.offline;
    settings.firebase.fetchFailureRate = c.failureRate;
    settings.firebase.dependenciesMissing = c.missing;
    const auto result = fetch();
    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(firebase().remoteConfig.info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_FALSE(activate());
    // The file does hold Key, and no default was set, so Static shows that the failed fetch
    // brought nothing in.
    EXPECT_EQ(firebase().remoteConfig.getValue("Key").source(), ValueSource::Static);
  }
}

TEST_F(FirebaseTest, ABrokenRemoteFileBringsNoValuesAndAMessage) {
  writeFile("remote_config.json", R"({"Key": )");
  // A file that cannot be parsed does not make the fetch fail. It succeeds without values, and the
  // log tells why.
  EXPECT_TRUE(fetch().succeeded);
  activate();
  EXPECT_EQ(firebase().remoteConfig.getValue("Key").source(), ValueSource::Static);
  EXPECT_TRUE(logged("remote_config.json is not a JSON object"));
}

TEST_F(FirebaseTest, AFetchWithinTheCacheExpirationDoesNotReachTheServer) {
  writeFile("remote_config.json", R"({"Key": "first"})");
  EXPECT_TRUE(fetch(RemoteConfig::kDefaultCacheExpirationSeconds).succeeded);
  activate();
  writeFile("remote_config.json", R"({"Key": "second"})");

  // The second fetch comes while the first result is still fresh. It reports success without
  // reading the changed file, so there is nothing new to activate and "first" stays.
  EXPECT_TRUE(fetch(RemoteConfig::kDefaultCacheExpirationSeconds).succeeded);
  EXPECT_FALSE(activate());
  EXPECT_EQ(firebase().remoteConfig.getValue("Key").stringValue(), "first");

  // An expiration of 0 accepts no cached result, so this fetch picks up "second".
  EXPECT_TRUE(fetch(0.0).succeeded);
  EXPECT_TRUE(activate());
  EXPECT_EQ(firebase().remoteConfig.getValue("Key").stringValue(), "second");
}

TEST_F(FirebaseTest, ConfigValuesReadTextTheWayFirebaseDoes) {
  struct Case {
    const char* text;
    bool asBool;
    std::int64_t asLong;
    double asDouble;
  };
  // The boolean reading ignores case and knows words, but a number such as 12.9 or -3 is not true.
  // Whole numbers are cut towards zero, and 1e40 gives 0 because it does not fit into 64 bits,
  // although it reads well as a double.
  const Case cases[] = {{"1", true, 1, 1.0},     {"TRUE", true, 0, 0.0}, {"on", true, 0, 0.0},
                        {"0", false, 0, 0.0},    {"no", false, 0, 0.0},  {"12.9", false, 12, 12.9},
                        {"-3", false, -3, -3.0}, {"", false, 0, 0.0},    {"1e40", false, 0, 1e40}};
  for (const auto& c : cases) {
    const ConfigValue value(c.text, ValueSource::Remote);
    EXPECT_EQ(value.boolValue(), c.asBool) << c.text;
    EXPECT_EQ(value.longValue(), c.asLong) << c.text;
    EXPECT_DOUBLE_EQ(value.doubleValue(), c.asDouble) << c.text;
  }
}

TEST_F(FirebaseTest, EverySubscriberGetsTheSameMessagingTokenOnTheMainThread) {
  std::vector<std::string> tokens;
  const auto host = std::this_thread::get_id();
  // Both subscribers are registered before time moves, and both must be called with the same
  // token.
  for (int i = 0; i < 2; ++i) {
    firebase().messaging.onTokenReceived([&](const std::string& token) {
      EXPECT_EQ(std::this_thread::get_id(), host);
      tokens.push_back(token);
    });
  }
  advance(2.5);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0], tokens[1]);
  EXPECT_TRUE(tokens[0].starts_with("sandbox-fcm-"));
}

}  // namespace
