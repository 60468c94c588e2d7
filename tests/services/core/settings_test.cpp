/*
 * Checks how settings are built from services.json and changed one at a time by a dotted path. The
 * fixture's file is written first and a hub is then made on that folder, which yields the settings
 * together with the messages about what was refused. Bad input costs the value it concerns and
 * leaves its neighbours alone. The tests of Settings::set() need no hub, as its result carries the
 * message directly.
 */
#include "services/core/settings.h"

#include <gtest/gtest.h>

#include "../hub_fixture.h"

namespace {

using services::Settings;

bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class SettingsTest : public services_test::HubFixture {};

TEST_F(SettingsTest, MissingFileGivesTheDefaultsSilently) {
  auto& hub = makeHub();
  EXPECT_TRUE(hub.settingsMessages().empty());
  EXPECT_DOUBLE_EQ(hub.settings().admob.fillRate, 0.9);
  EXPECT_DOUBLE_EQ(hub.settings().max.latency.min, 0.5);
  EXPECT_DOUBLE_EQ(hub.settings().max.latency.max, 2.0);
  EXPECT_FALSE(hub.settings().device.offline);
}

// The file must be written before makeHub(), because the values are read straight after the hub is
// built, with no pump in between.
TEST_F(SettingsTest, ValuesOfTheFileReplaceTheDefaultsAndMissingKeysKeepThem) {
  writeFile("services.json", R"({"device": {"offline": true},
    "admob": {"fill_rate": 0.25, "latency_min": 1, "latency_max": 3},
    "facebook": {"login": "cancelled"}, "playstore": {"update_priority": 4},
    "bytebrew": {"remote_configs": {"Offer": "gems", "Level": 3}}})");
  const auto& settings = makeHub().settings();
  EXPECT_TRUE(settings.device.offline);
  EXPECT_DOUBLE_EQ(settings.admob.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(settings.admob.latency.max, 3.0);
  EXPECT_DOUBLE_EQ(settings.admob.showFailureRate, 0.0);
  // The file sets fill_rate for admob alone, so the same key under max keeps its default.
  EXPECT_DOUBLE_EQ(settings.max.fillRate, 0.9);
  EXPECT_EQ(settings.facebook.login, "cancelled");
  EXPECT_EQ(settings.playstore.updatePriority, 4);
  // Level is the number 3 in the file and arrives as the text "3". The map is sorted by key, so
  // the order in the file does not matter.
  EXPECT_EQ(settings.bytebrew.remoteConfigs, (std::map<std::string, std::string>{{"Level", "3"}, {"Offer", "gems"}}));
}

TEST_F(SettingsTest, ABrokenFileGivesTheDefaultsAndAClearMessageThroughTheLog) {
  writeFile("services.json", R"({"admob": {"fill_rate": 0.1,)");
  auto& hub = makeHub();
  EXPECT_DOUBLE_EQ(hub.settings().admob.fillRate, 0.9);
  // A file that cannot be parsed gives one message for the whole file, and even the readable
  // fill_rate of 0.1 before the break is not taken over.
  ASSERT_EQ(hub.settingsMessages().size(), 1u);
  EXPECT_NE(hub.settingsMessages()[0].find("not valid JSON"), std::string::npos);
  EXPECT_TRUE(logged("services.json: not valid JSON"));
}

TEST_F(SettingsTest, EachSpoiledValueFallsBackAloneWithAMessageNamingIt) {
  writeFile("services.json", R"({"admob": {"fill_rate": "high", "click_rate": 0.5, "show_failure_rate": 1.5,
    "fil_rate": 1}, "max": {"latency_min": 3, "latency_max": 1}, "facebook": {"login": "maybe"},
    "playstore": {"staleness_days": 2.5}, "firebase": 7, "adcolony": {}})");
  auto& hub = makeHub();
  const auto& settings = hub.settings();
  const auto& messages = hub.settingsMessages();

  EXPECT_DOUBLE_EQ(settings.admob.fillRate, 0.9);
  EXPECT_DOUBLE_EQ(settings.admob.clickRate, 0.5);  // the good value next to the bad ones is kept
  EXPECT_DOUBLE_EQ(settings.admob.showFailureRate, 0.0);
  EXPECT_DOUBLE_EQ(settings.max.latency.min, 3.0);
  // A minimum of 3 with a maximum of 1 is resolved by raising the maximum, which leaves the range
  // 3 to 3.
  EXPECT_DOUBLE_EQ(settings.max.latency.max, 3.0);
  EXPECT_EQ(settings.facebook.login, "success");
  EXPECT_EQ(settings.playstore.stalenessDays, 0);

  for (const char* expected :
       {"admob.fill_rate must be a number from 0 to 1", "admob.show_failure_rate must be",
        "unknown setting admob.fil_rate", "max: latency_max 1 is below latency_min 3",
        "facebook.login must be one of success, cancelled, error", "playstore.staleness_days must be a whole number",
        "firebase must be an object", "unknown service \"adcolony\""}) {
    EXPECT_TRUE(anyContains(messages, expected)) << expected;
  }
  // The loop above finds the expected messages but would not notice extra ones. The exact count
  // does, for example a needless message about the valid click_rate.
  EXPECT_EQ(messages.size(), 8u);
}

// The SDKs' keys are configuration the game hands to them: set from the file or the command line, and
// never shown, not even when a spoiled value falls back to the built-in one.
TEST_F(SettingsTest, TheSdkKeysAreSettingsAndNeverShown) {
  struct Key {
    std::string file;
    std::string path;
    // A plain function pointer is enough, since the readers in the table capture nothing.
    std::string (*read)(const Settings&);
  };
  // Both files give the key as the number 4711 where a text is required. The app_id beside it is
  // accepted, so one message is expected from either file.
  const Key keys[] = {
      {R"({"appsflyer": {"dev_key": 4711, "app_id": "com.example.cafe"}})", "appsflyer.dev_key",
       [](const Settings& s) { return s.appsflyer.devKey; }},
      {R"({"max": {"sdk_key": 4711}})", "max.sdk_key", [](const Settings& s) { return s.max.sdkKey; }},
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.path);
    const std::string builtInKey = key.read(Settings{});
    // Searching a message for an empty text matches at position 0, so the check below that the key
    // is not shown needs a key that is not empty.
    ASSERT_FALSE(builtInKey.empty());
    writeFile("services.json", key.file);
    auto& hub = makeHub();
    EXPECT_EQ(key.read(hub.settings()), builtInKey);
    const std::vector<std::string>& messages = hub.settingsMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(key.path + " must be a text"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find(builtInKey), std::string::npos) << messages[0];

    Settings set;
    // set() returns a message when it has something to report, so an empty result means the value
    // was taken without complaint.
    EXPECT_FALSE(set.set(key.path, "key-from-the-command-line"));
    EXPECT_EQ(key.read(set), "key-from-the-command-line");
  }
}

TEST(SettingsSetTest, SetsValuesFromTextAndRefusesWhatDoesNotFit) {
  Settings settings;
  EXPECT_EQ(settings.set("max.fill_rate", "0.3"), std::nullopt);
  EXPECT_EQ(settings.set("device.offline", "true"), std::nullopt);
  // A boolean accepts "1" as well as "true", while "yes" is among the refused values below.
  EXPECT_EQ(settings.set("firebase.dependencies_missing", "1"), std::nullopt);
  EXPECT_EQ(settings.set("facebook.name", "Test Cook"), std::nullopt);
  EXPECT_EQ(settings.set("bytebrew.remote_configs", R"({"a": "b"})"), std::nullopt);
  EXPECT_DOUBLE_EQ(settings.max.fillRate, 0.3);
  EXPECT_TRUE(settings.device.offline);
  EXPECT_TRUE(settings.firebase.dependenciesMissing);
  EXPECT_EQ(settings.facebook.name, "Test Cook");
  EXPECT_EQ(settings.bytebrew.remoteConfigs.at("a"), "b");

  struct Refused {
    const char* path;
    const char* value;
    const char* message;
  };
  // The rows cover a number out of range, text after a number, a word that is no boolean, a
  // misspelt key, a path without its service and a whole number above its limit.
  const Refused refused[] = {{"max.fill_rate", "2", "max.fill_rate must be a number from 0 to 1"},
                             {"max.fill_rate", "0.5x", "must be a number"},
                             {"device.offline", "yes", "must be true or false"},
                             {"max.fil_rate", "1", "unknown setting max.fil_rate"},
                             {"fill_rate", "1", "unknown setting fill_rate"},
                             {"playstore.update_priority", "9", "must be a whole number from 0 to 5"}};
  for (const auto& r : refused) {
    const auto message = settings.set(r.path, r.value);
    ASSERT_TRUE(message.has_value()) << r.path;
    EXPECT_NE(message->find(r.message), std::string::npos) << *message;
  }
  // The refused values 2, 0.5x and yes must leave the values accepted earlier in place.
  EXPECT_DOUBLE_EQ(settings.max.fillRate, 0.3);
  EXPECT_TRUE(settings.device.offline);
}

TEST(SettingsSetTest, ALatencyMaximumBelowTheMinimumIsRaisedAndSaidSo) {
  Settings settings;
  // A message does not always mean that nothing changed: 0.2 lies below the minimum, so the
  // maximum is set to the minimum and the message reports it.
  const auto message = settings.set("admob.latency_max", "0.2");
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("below latency_min"), std::string::npos);
  EXPECT_DOUBLE_EQ(settings.admob.latency.max, settings.admob.latency.min);
}

}  // namespace
