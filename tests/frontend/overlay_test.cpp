/*
 * Draws a plain green scene with an ad screen and a toast laid over it, and reads single pixels
 * before, during and after the messages. The service hub's ad screen and the platform sandbox are
 * handed to the offscreen renderer as overlays. What they hold changes only through `present`,
 * `showToast` and `pump`, so each step is followed by a new render.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "frontend/offscreen_renderer.h"
#include "frontend_test_support.h"
#include "services/core/hub.h"
#include "services/platform/platform_sandbox.h"
#include "support/test_runtime.h"

namespace {

using frontend_test::Near;
using frontend_test::PixelAt;

TEST(ScreenOverlay, DrawsAMarkedTestAdWithItsCountdownAndTheToast) {
  testing_support::TestRuntime rt;
  engine::SceneManager::RegisterScene(0, "Game", [](engine::Scene& s) {
    // The rectangle covers the whole 1920 x 1080 canvas; green 0.8 becomes 204 of 255, the value
    // expected wherever no overlay lies.
    frontend_test::AddImage(s, nullptr, "rect", {0, 0}, {1920, 1080}, {0, 0.8f, 0, 1});
  });
  engine::SceneManager::LoadScene(0);
  rt.frame();
  services::ServiceHub hub(services::HubOptions{});
  services::platform::PlatformSandbox platform(hub);
  // The renderer is given the addresses of the hub's ad screen and of the platform, so both must
  // outlive it.
  frontend::OffscreenRenderer renderer(480, 270, {&hub.adScreen(), &platform});

  SDL_Surface* frame = renderer.Render(rt.runtime(), 0);
  EXPECT_TRUE(Near(PixelAt(frame, 240, 12), {0, 204, 0, 255})) << "no ad, no toast: the game shows";
  EXPECT_TRUE(Near(PixelAt(frame, 240, 242), {0, 204, 0, 255}));

  services::Presentation ad;
  ad.format = services::AdFormat::Interstitial;
  ad.network = "AppLovin MAX";
  ad.unitId = "inter-1";
  ad.delivery = services::Delivery::MainThread;
  ad.script = {5.0, 30.0, std::nullopt};
  hub.adScreen().present(std::move(ad));
  platform.showToast("Rewarded Videos are Not Available.", services::platform::ToastLength::Short);
  hub.pump(0);
  frame = renderer.Render(rt.runtime(), 0);
  EXPECT_TRUE(Near(PixelAt(frame, 40, 12), {250, 204, 25, 255}, 30)) << "the yellow test-ad stripe";
  EXPECT_TRUE(Near(PixelAt(frame, 5, 150), {15, 15, 23, 255}, 30)) << "the ad covers the game";
  // The countdown is drawn in orange letters in the middle of the ad's panel.
  EXPECT_GT(frontend_test::CountDiffering(frame, {150, 125, 180, 20}, {250, 238, 214, 255}, 40), 100);
  EXPECT_TRUE(Near(PixelAt(frame, 135, 242), {58, 52, 60, 255}, 30)) << "the toast's dark bar";

  hub.pump(3);  // the short toast is gone after 2 s
  frame = renderer.Render(rt.runtime(), 0);
  EXPECT_FALSE(Near(PixelAt(frame, 135, 242), {58, 52, 60, 255}, 30));
}

}  // namespace
