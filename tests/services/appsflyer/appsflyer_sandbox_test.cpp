/*
 * Checks the AppsFlyer sandbox from initialisation through start to recorded events, on the hub's
 * simulated clock. The listener keeps the conversion answer, which arrives some time after the
 * start, so tests advance the clock before reading it. Events and ad revenue are read back from
 * the hub's analytics, and the written file and log are searched for the developer key.
 */
#include "services/appsflyer/appsflyer_sandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::appsflyer;

// A distinctive value, so finding it in the analytics file or the log can only mean that the key
// was written there.
constexpr const char* kDevKey = "dEvKeY-secret-1234567890";

// Keeps the latest answer of each kind, so a test can tell success from failure by which string
// was filled.
struct Listener final : ConversionDataListener {
  void onConversionDataSuccess(const std::string& data) override { success = data; }
  void onConversionDataFail(const std::string& error) override { failure = error; }
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}
  std::string success;
  std::string failure;
};

class AppsFlyerTest : public services_test::HubFixture {
 protected:
  AppsFlyerSandbox appsFlyer_{hub()};
  Listener listener_;
};

TEST_F(AppsFlyerTest, StartedItAnswersAndRecordsEventsAndRevenueButNeverTheKey) {
  appsFlyer_.sendEvent("af_level_achieved", {{"af_level", "1"}});  // before start: dropped
  int status = 0;
  appsFlyer_.onRequestResponse.subscribe([&](int code) { status = code; });
  appsFlyer_.initSDK(kDevKey, "com.sizzlewick.emberfold", &listener_);
  appsFlyer_.startSDK();
  appsFlyer_.startAdRevenue();
  // Both the response status and the conversion data arrive with the clock, not inside the start
  // calls.
  advance(1.5);
  EXPECT_EQ(status, 200);
  EXPECT_NE(listener_.success.find("Organic"), std::string::npos);

  appsFlyer_.sendEvent("af_ad_view", {{"ad_type", "Interestitial"}});
  appsFlyer_.logAdRevenue({"Unity Ads", MediationNetwork::ApplovinMax, "USD", 0.0042},
                          {{"ad_unit", "max-inter"}, {"ad_type", "INTER"}});

  const auto events = hub().analytics().events("appsflyer");
  // The view and the revenue count; the event sent before the start was dropped and is not
  // delivered late.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].event, "af_ad_revenue");
  std::vector<std::string> names;
  for (const auto& p : events[1].params) names.push_back(p.name);
  // The four revenue fields come first in a fixed order, followed by the caller's own parameters.
  // That is why the amount is read at index 3 below.
  EXPECT_EQ(names, (std::vector<std::string>{"monetization_network", "mediation_network", "currency", "revenue",
                                             "ad_unit", "ad_type"}));
  EXPECT_DOUBLE_EQ(std::get<double>(events[1].params[3].value), 0.0042);

  std::ifstream in(dataDir() / "analytics.jsonl");
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str().find(kDevKey), std::string::npos);
  for (const auto& line : log()) EXPECT_EQ(line.find(kDevKey), std::string::npos) << line;
  EXPECT_TRUE(logged("event \"af_level_achieved\" before startSDK()"));
}

TEST_F(AppsFlyerTest, OfflineTheConversionDataFails) {
  // Set before the start, so the conversion request meets a device without a network and the
  // failure callback is the one that runs.
  hub().settings().device.offline = true;
  appsFlyer_.initSDK(kDevKey, "com.sizzlewick.emberfold", &listener_);
  appsFlyer_.startSDK();
  advance(1.5);
  EXPECT_TRUE(listener_.success.empty());
  EXPECT_FALSE(listener_.failure.empty());
}

TEST_F(AppsFlyerTest, WithoutADeveloperKeyNothingStarts) {
  appsFlyer_.initSDK("", "com.sizzlewick.emberfold", &listener_);
  appsFlyer_.startSDK();
  // The same wait that brings an answer in the other tests, so the missing success is not just a
  // matter of time.
  advance(1.5);
  EXPECT_FALSE(appsFlyer_.started());
  EXPECT_TRUE(listener_.success.empty());
  EXPECT_TRUE(logged("without initSDK() and a developer key"));
}

}  // namespace
