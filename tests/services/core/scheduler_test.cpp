#include "services/core/scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using services::Delivery;
using services::Scheduler;

TEST(SchedulerTest, EventDueBetweenTwoPumpsArrivesInTheLaterPumpAtItsOwnTime) {
  Scheduler scheduler;
  std::vector<double> deliveredAt;
  scheduler.after(1.25, Delivery::MainThread, [&] { deliveredAt.push_back(scheduler.now()); });

  scheduler.pump(1.0);
  EXPECT_TRUE(deliveredAt.empty());
  scheduler.pump(1.5);
  ASSERT_EQ(deliveredAt.size(), 1u);
  EXPECT_DOUBLE_EQ(deliveredAt[0], 1.25);  // the clock stands at the event's due time while it runs
  EXPECT_DOUBLE_EQ(scheduler.now(), 1.5);
}

TEST(SchedulerTest, MainAndWorkerEventsArriveInDueOrderOnTheirThreads) {
  Scheduler scheduler;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> order;  // written by both threads, one at a time
  std::vector<bool> onMain;
  struct Step {
    double due;
    Delivery delivery;
    const char* name;
  };
  const Step steps[] = {{0.4, Delivery::WorkerThread, "w0.4"}, {0.1, Delivery::MainThread, "m0.1"},
                        {0.2, Delivery::WorkerThread, "w0.2"}, {0.3, Delivery::WorkerThread, "w0.3"},
                        {0.2, Delivery::MainThread, "m0.2"},   {0.9, Delivery::MainThread, "late"}};
  for (const auto& step : steps) {
    scheduler.after(step.due, step.delivery, [&, step] {
      order.push_back(step.name);
      onMain.push_back(std::this_thread::get_id() == mainThread);
    });
  }

  scheduler.pump(0.5);

  // Equal due times keep the order they were scheduled in.
  EXPECT_EQ(order, (std::vector<std::string>{"m0.1", "w0.2", "m0.2", "w0.3", "w0.4"}));
  EXPECT_EQ(onMain, (std::vector<bool>{true, false, true, false, false}));
}

TEST(SchedulerTest, EventsScheduledByDeliveredEventsRunInTheSamePumpWhenDue) {
  Scheduler scheduler;
  std::vector<double> times;
  scheduler.after(0.1, Delivery::WorkerThread, [&] {
    times.push_back(scheduler.now());
    scheduler.after(0.2, Delivery::MainThread, [&] {
      times.push_back(scheduler.now());
      scheduler.after(5.0, Delivery::WorkerThread, [&] { times.push_back(scheduler.now()); });
    });
  });

  scheduler.pump(1.0);
  EXPECT_EQ(times, (std::vector<double>{0.1, 0.1 + 0.2}));
  scheduler.pump(10.0);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_DOUBLE_EQ(times[2], 0.3 + 5.0);  // timed from its own due time, not from the pump's
}

TEST(SchedulerTest, TimeNeverRunsBack) {
  Scheduler scheduler;
  scheduler.pump(5.0);
  int delivered = 0;
  scheduler.after(1.0, Delivery::MainThread, [&] { ++delivered; });
  scheduler.pump(2.0);  // earlier than the last pump
  EXPECT_DOUBLE_EQ(scheduler.now(), 5.0);
  EXPECT_EQ(delivered, 0);
  scheduler.pump(6.0);
  EXPECT_EQ(delivered, 1);
}

// A pump with nothing due moves only the clock; what is queued later, also at the clock's own time,
// still arrives in the next pump, and a discarded event never does.
TEST(SchedulerTest, EventsQueuedBetweenIdlePumpsArriveInTheNextOne) {
  Scheduler scheduler;
  scheduler.pump(5.0);
  EXPECT_DOUBLE_EQ(scheduler.now(), 5.0);
  int delivered = 0;
  scheduler.after(0.0, Delivery::WorkerThread, [&] { ++delivered; });
  scheduler.pump(2.0);  // earlier than the clock: the event is due at 5
  EXPECT_EQ(delivered, 1);
  scheduler.after(1.0, Delivery::MainThread, [&] { delivered += 10; });
  scheduler.discardPending();
  scheduler.after(2.0, Delivery::MainThread, [&] { delivered += 100; });
  scheduler.pump(6.5);
  EXPECT_EQ(delivered, 1);
  scheduler.pump(7.0);
  EXPECT_EQ(delivered, 101);
  EXPECT_DOUBLE_EQ(scheduler.now(), 7.0);
}

TEST(SchedulerTest, AWorkerEventThatThrowsRaisesInPumpAndLaterEventsStillRun) {
  Scheduler scheduler;
  int later = 0;
  scheduler.after(0.1, Delivery::WorkerThread, [] { throw std::runtime_error("handler failed"); });
  scheduler.after(0.2, Delivery::WorkerThread, [&] { ++later; });

  EXPECT_THROW(scheduler.pump(1.0), std::runtime_error);
  scheduler.pump(1.0);
  EXPECT_EQ(later, 1);
}

TEST(SchedulerTest, PumpFromInsideAnEventIsRefused) {
  Scheduler scheduler;
  bool refused = false;
  scheduler.after(0.1, Delivery::MainThread, [&] {
    try {
      scheduler.pump(2.0);
    } catch (const std::logic_error&) {
      refused = true;
    }
  });
  scheduler.pump(1.0);
  EXPECT_TRUE(refused);
}

}  // namespace
