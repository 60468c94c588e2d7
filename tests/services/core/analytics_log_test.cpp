/*
 * Records events in the analytics log and reads them back along both ways out: the lines of
 * analytics.jsonl and the list kept in memory. The hub's clock supplies the time stamps, and its
 * scheduler brings records in from the main and the worker thread. A log built without a folder
 * shows that the memory side works on its own.
 */
#include "services/core/analytics_log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../hub_fixture.h"

namespace {

using services::Delivery;
using services::Params;

class AnalyticsLogTest : public services_test::HubFixture {};

TEST_F(AnalyticsLogTest, EachEventIsOneCompactLineWithItsParametersInOrder) {
  // Moves the clock so that now() is 2.5, the time both expected lines carry.
  hub().pump(2.5);
  hub().analytics().record("firebase", "AdPaid",
                           {{"Placeholder", std::string("Reward")},
                            {"LevelNo", std::int64_t{4}},
                            {"value", 0.0125},
                            {"AdFormat", std::string("RewardedVideo")},
                            {"LevelNo", std::int64_t{4}}},
                           hub().now());
  hub().analytics().record("facebook", "fb_linked", {}, hub().now());

  const auto lines = fileLines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  // The second LevelNo is missing here because a name appears once in the written object, while
  // the in-memory event below still has all five parameters.
  EXPECT_EQ(lines[0], R"({"service":"firebase","event":"AdPaid","params":{"Placeholder":"Reward","LevelNo":4,)"
                      R"("value":0.0125,"AdFormat":"RewardedVideo"},"time":2.5})");
  EXPECT_EQ(lines[1], R"({"service":"facebook","event":"fb_linked","params":{},"time":2.5})");

  // Memory keeps the parameters exactly as given, the repeated name too.
  const auto paid = hub().analytics().events("firebase", "AdPaid");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].params.size(), 5u);
  EXPECT_EQ(hub().analytics().events("facebook").size(), 1u);
  EXPECT_TRUE(hub().analytics().events("firebase", "AdClick").empty());
}

TEST_F(AnalyticsLogTest, EventsFromBothThreadsAllArriveWhole) {
  constexpr int kEach = 200;
  for (int i = 0; i < kEach; ++i) {
    const Delivery delivery = i % 2 == 0 ? Delivery::MainThread : Delivery::WorkerThread;
    // Due times run from 0.00 to 1.99 seconds in steps of 0.01, so the single pump to 10 delivers
    // them all in order and line i belongs to event i.
    hub().after(0.01 * i, delivery, [this, i] {
      hub().analytics().record(hub().onWorkerThread() ? "worker" : "main", "tick", {{"i", std::int64_t{i}}},
                               hub().now());
    });
  }
  hub().pump(10.0);

  const auto lines = fileLines("analytics.jsonl");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kEach));
  for (int i = 0; i < kEach; ++i) {
    const auto line = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(line["params"]["i"], i);
    EXPECT_EQ(line["service"], i % 2 == 0 ? "main" : "worker");
  }
}

TEST_F(AnalyticsLogTest, WithoutADataFolderEventsStayInMemory) {
  services::Logger logger;
  // The empty first argument stands for no data folder.
  services::AnalyticsLog memoryOnly({}, logger);
  memoryOnly.record("bytebrew", "LevelStart", {{"LevelNo", std::string("1")}}, 0.0);
  EXPECT_EQ(memoryOnly.events("bytebrew", "LevelStart").size(), 1u);
  EXPECT_TRUE(fileLines("analytics.jsonl").empty());
}

}  // namespace
