/*
 * Follows mouse input from window pixels to its effect: the mapping onto the canvas, then presses,
 * releases, drags and wheel turns given to a PointerInput. The pointer tests pass canvas
 * coordinates directly, so they do not depend on the mapping. A press remembers the button beneath
 * it and the release decides whether it counts as a tap. An overlay, when one is passed, is asked
 * before the scene.
 */
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/canvas_view.h"
#include "frontend/pointer_input.h"
#include "frontend/screen_overlay.h"
#include "frontend_test_support.h"
#include "game/map/PositionScript.h"
#include "services/core/hub.h"
#include "support/test_runtime.h"

namespace {

// The canvas is 1920 x 1080 with its origin in the centre and y upwards, while window y runs
// downwards. In a 1000 x 1000 window the scale is 1000 / 1920, the picture is 562.5 high and each
// bar is (1000 - 562.5) / 2 = 218.75, which is the canvas top edge at y = 540. Every case is also
// mapped back to catch the two directions drifting apart.
TEST(CanvasView, MapsWindowPixelsToTheLetterBoxedCanvas) {
  struct Case {
    int w, h;
    float px, py;
    engine::Vector2 canvas;
  };
  const Case cases[] = {
      {1920, 1080, 960, 540, {0, 0}},        {1920, 1080, 0, 0, {-960, 540}},
      {1280, 720, 1280, 720, {960, -540}},   {1000, 1000, 500, 218.75f, {0, 540}},  // bars above and below
      {2000, 1000, 111.11f, 500, {-960, 0}},                                        // bars left and right
  };
  for (const auto& c : cases) {
    const auto view = frontend::CanvasView::Fit(c.w, c.h);
    const auto p = view.ToCanvas(c.px, c.py);
    EXPECT_NEAR(p.x, c.canvas.x, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(p.y, c.canvas.y, 0.5f) << c.w << "x" << c.h;
    const auto back = view.ToPixels(c.canvas);
    EXPECT_NEAR(back.x, c.px, 0.5f);
    EXPECT_NEAR(back.y, c.py, 0.5f);
  }
  // Pixel row 100 lies in the upper bar, which ends at 218.75.
  EXPECT_FALSE(frontend::CanvasView::Fit(1000, 1000).InsideCanvas(500, 100));
}

// Two buttons overlap; the one on top takes the tap, and a press only taps when released on its button.
class PointerTaps : public ::testing::Test {
 protected:
  // The lower button spans x from -200 to 200 and the upper one from 0 to 200. So x = 150 lies on
  // both and x = -150 on the lower one alone, the two points the tests use. The upper one is
  // created second, which puts it on top.
  void SetUp() override {
    engine::SceneManager::RegisterScene(0, "Taps", [this](engine::Scene& s) {
      engine::Node* below = frontend_test::AddImage(s, nullptr, "button", {0, 0}, {400, 200});
      below->AddComponent<engine::Button>()->onClick.AddListener([this] { ++belowClicks; });
      engine::Node* above = frontend_test::AddImage(s, nullptr, "button_green", {100, 0}, {200, 200});
      aboveButton = above->AddComponent<engine::Button>();
      aboveButton->onClick.AddListener([this] { ++aboveClicks; });
    });
    engine::SceneManager::LoadScene(0);
    rt.frame();
  }
  testing_support::TestRuntime rt;
  frontend::PointerInput pointer;
  engine::Button* aboveButton = nullptr;
  int belowClicks = 0, aboveClicks = 0;
};

TEST_F(PointerTaps, TheTopmostButtonTakesTheTap) {
  pointer.Press(rt.runtime(), {150, 0}, nullptr);
  EXPECT_EQ(pointer.pressed(), aboveButton);
  EXPECT_EQ(pointer.Release(rt.runtime(), {150, 0}, nullptr, 0), aboveButton);
  pointer.Press(rt.runtime(), {-150, 0}, nullptr);
  pointer.Release(rt.runtime(), {-150, 0}, nullptr, 0);
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 1);
}

// The first release lands on the lower button, which was not the one pressed, so neither button
// may count a click.
TEST_F(PointerTaps, APressThatSlidesOffTapsNothing) {
  pointer.Press(rt.runtime(), {150, 0}, nullptr);
  EXPECT_EQ(pointer.Release(rt.runtime(), {-150, 0}, nullptr, 0), nullptr);
  pointer.Press(rt.runtime(), {700, 300}, nullptr);  // on nothing, released on a button
  EXPECT_EQ(pointer.Release(rt.runtime(), {150, 0}, nullptr, 0), nullptr);
  EXPECT_EQ(aboveClicks + belowClicks, 0);
}

// The upper button takes the press without clicking; the lower one must not get it in its place.
TEST_F(PointerTaps, ADisabledButtonOnTopBlocksTheOneBeneath) {
  aboveButton->interactable = false;
  pointer.Press(rt.runtime(), {150, 0}, nullptr);
  pointer.Release(rt.runtime(), {150, 0}, nullptr, 0);
  EXPECT_EQ(aboveClicks + belowClicks, 0);
}

// The hub is pumped by hand with rising times, and the ad's callbacks are checked only after a
// pump. The screen has to be presented and pumped before the overlay reports that it covers the
// scene.
TEST_F(PointerTaps, AShownAdTakesEveryTapAndClosesWithItsButton) {
  services::ServiceHub hub(services::HubOptions{});
  services::AdScreen& screen = hub.adScreen();
  screen.setInteractive(true);
  bool closed = false, rewarded = false;
  services::Presentation ad;
  ad.format = services::AdFormat::Rewarded;
  ad.network = "AdMob";
  ad.unitId = "test-unit";
  ad.delivery = services::Delivery::MainThread;
  ad.script = {5.0, 30.0, std::nullopt};
  ad.onClosed = [&] { closed = true; };
  ad.onRewardEarned = [&] { rewarded = true; };
  screen.present(std::move(ad));
  hub.pump(0);
  frontend::ScreenOverlay overlay({&screen, nullptr});
  ASSERT_TRUE(overlay.CoversScene());

  pointer.Press(rt.runtime(), {150, 0}, &overlay);  // the button under the ad is out of reach
  EXPECT_EQ(pointer.pressed(), nullptr);
  pointer.Release(rt.runtime(), {150, 0}, &overlay, 0);
  EXPECT_EQ(aboveClicks, 0);
  // The tap on the ad's body has had a pump to take effect by now, so closed staying false shows
  // that only the close button ends the ad.
  hub.pump(1);
  EXPECT_FALSE(closed);

  const auto close = frontend::ScreenOverlay::kCloseCenter;
  pointer.Press(rt.runtime(), close, &overlay);
  pointer.Release(rt.runtime(), close, &overlay, 0);
  hub.pump(2);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rewarded) << "closed before the countdown ended";
  EXPECT_FALSE(overlay.CoversScene());
}

// The mouse drags the map as a finger does (a press, moves with the button down, the release) and
// the wheel scrolls it, within the layer's limits.
TEST(PointerDrag, TheMouseDragsAndTheWheelScrollsTheMap) {
  testing_support::TestRuntime rt;
  engine::Node* layer = nullptr;
  engine::SceneManager::RegisterScene(0, "Map", [&](engine::Scene& s) {
    engine::Node* map = s.CreateNode("Map");
    layer = map->CreateChild("Levels");
    // The layer follows the pointer one to one and is held between -1000 and 200.
    map->AddComponent<PositionScript>()->layers.push_back({layer, 1, -1000, 200});
  });
  engine::SceneManager::LoadScene(0);
  rt.frame();
  frontend::PointerInput pointer;

  pointer.Press(rt.runtime(), {500, 0}, nullptr);
  // A move only records the pointer's place; the map is checked after the next frame, where 470 -
  // 500 gives -30.
  pointer.Move({470, 0});
  rt.frame();
  EXPECT_FLOAT_EQ(layer->localPosition.x, -30);
  pointer.Release(rt.runtime(), {470, 0}, nullptr, 0);
  rt.frame();
  EXPECT_FLOAT_EQ(layer->localPosition.x, -30) << "the map stops with the release";
  pointer.Move({0, 0});  // moving without a press drags nothing
  rt.frame();
  EXPECT_FLOAT_EQ(layer->localPosition.x, -30);

  // One wheel step is worth 120 units and acts at once, without a frame: -30 - 2 * 120 = -270.
  // Five steps back would reach 330, beyond the limit of 200.
  pointer.Wheel(-2, nullptr);
  EXPECT_FLOAT_EQ(layer->localPosition.x, -270);
  pointer.Wheel(5, nullptr);
  EXPECT_FLOAT_EQ(layer->localPosition.x, 200) << "held at the layer's limit";
}

}  // namespace
