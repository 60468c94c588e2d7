/*
 * Checks that the ByteBrew sandbox starts with a delay, records events only after that, and
 * delivers remote configuration later still. Initialisation and configuration loading are requests
 * that finish as the hub's clock advances, so each test looks at the state before and after the
 * wait. Recorded events are read back through the hub's analytics.
 */
#include "services/bytebrew/bytebrew_sandbox.h"

#include <gtest/gtest.h>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::bytebrew;

class ByteBrewTest : public services_test::HubFixture {
 protected:
  ByteBrewSandbox byteBrew_{hub()};
};

TEST_F(ByteBrewTest, EventsCountOnlyOnceTheSdkHasStarted) {
  // Sent too early on purpose: it leaves a log line but no record, so the first recorded event
  // below carries level 2.
  byteBrew_.newCustomEvent("LevelStart", {{"LevelNo", "1"}});
  byteBrew_.initializeByteBrew();
  EXPECT_FALSE(byteBrew_.isByteBrewInitialized());
  advance(1.5);
  ASSERT_TRUE(byteBrew_.isByteBrewInitialized());

  byteBrew_.newCustomEvent("LevelStart", {{"LevelNo", "2"}, {"LevelType", "Classic"}});
  byteBrew_.newProgressionEvent(ProgressionType::Started, "Classic", "2");
  byteBrew_.trackAdEvent({AdType::Reward, "Reward", "", "", std::nullopt});

  const auto events = hub().analytics().events("bytebrew");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(std::get<std::string>(events[0].params[0].value), "2");
  EXPECT_EQ(events[1].event, "progression");
  EXPECT_EQ(std::get<std::string>(events[1].params[0].value), "Started");
  EXPECT_EQ(events[2].event, "ad");
  EXPECT_EQ(events[2].params.size(), 2u);  // type and location only
  EXPECT_TRUE(logged("event \"LevelStart\" before the SDK is initialised"));
}

// A start that failed offline does not block a later one: the same object starts once the device
// is online and initialisation is requested again.
TEST_F(ByteBrewTest, OfflineTheSdkDoesNotStartAndStartsWhenAskedAgainOnline) {
  hub().settings().device.offline = true;
  byteBrew_.initializeByteBrew();
  advance(2.0);
  EXPECT_FALSE(byteBrew_.isByteBrewInitialized());
  hub().settings().device.offline = false;
  byteBrew_.initializeByteBrew();
  advance(2.0);
  EXPECT_TRUE(byteBrew_.isByteBrewInitialized());
}

TEST_F(ByteBrewTest, RemoteConfigurationArrivesWithTheUpdateNotification) {
  hub().settings().bytebrew.remoteConfigs = {{"OfferPrice", "99"}};
  byteBrew_.initializeByteBrew();
  advance(1.5);
  int updates = 0;
  byteBrew_.loadRemoteConfigs([&] { ++updates; });
  // The load has been requested but has not answered, so the caller's default of 10 comes back;
  // after the update the configured 99 replaces it. A key that is not configured keeps giving the
  // default.
  EXPECT_EQ(byteBrew_.getRemoteConfigForKey("OfferPrice", "10"), "10");
  advance(1.5);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(byteBrew_.hasRemoteConfigsBeenSet());
  EXPECT_EQ(byteBrew_.getRemoteConfigForKey("OfferPrice", "10"), "99");
  EXPECT_EQ(byteBrew_.getRemoteConfigForKey("Missing", "fallback"), "fallback");
}

}  // namespace
