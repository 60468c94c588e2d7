/*
 * Checks that queued toasts follow one another, each for its own length, and that quality control
 * takes a start only after a create. Both tests act on a PlatformSandbox built on the fixture's
 * hub and read the outcome back from it, and the toast test moves time on by pumping the hub.
 */
#include "services/platform/platform_sandbox.h"

#include <gtest/gtest.h>

#include "../hub_fixture.h"

namespace {

using namespace services;
using namespace services::platform;

class PlatformTest : public services_test::HubFixture {};

TEST_F(PlatformTest, ToastsShowOneAfterAnotherForTheirLength) {
  PlatformSandbox platform(hub());
  platform.showToast("Rewarded Videos are Not Available. Check your internet connection.", ToastLength::Short);
  platform.showToast("Please Check Your Internet Connection Before Retrying.", ToastLength::Long);
  struct Moment {
    double at;
    const char* starts;  // nullptr: no toast
  };
  // Brackets each change: the short toast ends between 1.9 s and 2.1 s, the long one queued behind
  // it between 5.4 s and 5.6 s.
  const Moment moments[] = {{1.9, "Rewarded"}, {2.1, "Please"}, {5.4, "Please"}, {5.6, nullptr}};
  for (const auto& m : moments) {
    hub().pump(m.at);
    const auto toast = platform.visibleToast();
    if (m.starts) {
      ASSERT_TRUE(toast) << m.at;
      EXPECT_TRUE(toast->text.starts_with(m.starts)) << m.at;
    } else {
      EXPECT_FALSE(toast) << m.at;
    }
  }
  // Both toasts have expired by now, yet the list still holds them.
  EXPECT_EQ(platform.toasts().size(), 2u);
}

TEST_F(PlatformTest, QualityControlStartsOnlyAfterItWasCreated) {
  PlatformSandbox platform(hub());
  QualityControl::start();
  EXPECT_FALSE(platform.qualityControlStarted());
  EXPECT_TRUE(logged("QualityControl.start() before create()"));
  QualityControl::create();
  QualityControl::start();
  EXPECT_TRUE(platform.qualityControlCreated());
  EXPECT_TRUE(platform.qualityControlStarted());
}

}  // namespace
