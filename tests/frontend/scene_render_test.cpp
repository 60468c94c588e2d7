/*
 * Builds small scenes in code, draws them with the offscreen renderer and checks pixels at places
 * worked out from the nodes' positions. `Show` loads a scene into the fixture's runtime and `Draw`
 * makes a renderer of the wanted size and returns its frame. The canvas has its origin in the
 * centre and y pointing up, so at 480 x 270 a point (x, y) lands on pixel (240 + x/4, 135 - y/4).
 * Tests that compare two frames duplicate the surface before rendering again.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frontend/offscreen_renderer.h"
#include "frontend_test_support.h"
#include "support/test_runtime.h"

namespace {

using frontend::Rgba;
using frontend_test::AddImage;
using frontend_test::CountDiffering;
using frontend_test::Near;
using frontend_test::PixelAt;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBackground{34, 31, 40, 255};  // the canvas where nothing is drawn

// A runtime showing one scene built by `build`; frames are drawn at 480 x 270 (a quarter of the canvas).
class SceneRender : public ::testing::Test {
 protected:
  // Runs one frame after the load, so the scene is active before a test draws it. `build` runs
  // during this call, and tests keep the component pointers it stores to change the scene later.
  void Show(std::function<void(engine::Scene&)> build) {
    engine::SceneManager::RegisterScene(0, "Test", std::move(build));
    engine::SceneManager::LoadScene(0);
    rt.frame();
  }
  // Replaces the fixture's renderer on each call, so don't keep using a surface from an earlier
  // `Draw`; copy it first. A test that uses `renderer` directly must have called this once.
  SDL_Surface* Draw(int w = 480, int h = 270) {
    renderer = std::make_unique<frontend::OffscreenRenderer>(w, h);
    EXPECT_TRUE(renderer->ok()) << renderer->error();
    return renderer->Render(rt.runtime(), 0);
  }
  testing_support::TestRuntime rt;
  std::unique_ptr<frontend::OffscreenRenderer> renderer;
};

TEST_F(SceneRender, DrawsPicturesTextAndColoursWhereTheNodesAre) {
  Show([](engine::Scene& s) {
    engine::Node* canvas = s.CreateNode("Canvas");
    AddImage(s, canvas, "rect", {-480, 0}, {960, 1080}, {1, 0, 0, 1});  // left half red
    // Centre (480, 270) and size 800 x 400 give pixels 260 to 460 across and about 18 to 118 down;
    // the probe at (300, 107) is inside the panel but below the line of text.
    AddImage(s, canvas, "panel_white", {480, 270}, {800, 400});
    engine::Node* text = s.CreateNode("Text", canvas);
    text->localPosition = {480, 270, 0};
    text->size = {800, 400};
    auto* label = text->AddComponent<engine::Label>();
    label->text = "Emberfold";
    label->fontSize = 140;
    label->color = {0, 0, 0.6f, 1};
    AddImage(s, canvas, "eggcooked+breadL1", {480, -270}, {300, 300});
  });
  SDL_Surface* frame = Draw();
  EXPECT_TRUE(Near(PixelAt(frame, 60, 135), kRed));
  EXPECT_TRUE(Near(PixelAt(frame, 240 + 60, 67 + 40), {255, 255, 255, 255}));  // the panel, off the text
  // The text puts dark blue pixels in the middle of the panel.
  int ink = 0;
  // Label blue 0.6 is 153 of 255. The wide tolerance of 60 also counts letter edges that are
  // blended with the white panel.
  for (int y = 50; y < 85; ++y)
    for (int x = 270; x < 450; ++x)
      if (Near(PixelAt(frame, x, y), {0, 0, 153, 255}, 60)) ++ink;
  EXPECT_GT(ink, 300);
  // The dish is coloured, the quarter around it is not.
  EXPECT_GT(CountDiffering(frame, {320, 165, 80, 80}, kBackground), 1500);
  // The dish spans about 323 to 397 across and 165 to 240 down, so this patch of the same quarter
  // must keep the bare background.
  EXPECT_EQ(CountDiffering(frame, {250, 140, 30, 20}, kBackground, 4), 0);
}

TEST_F(SceneRender, LetterBoxesTheCanvasInAnyWindowShape) {
  Show([](engine::Scene& s) { AddImage(s, nullptr, "rect", {0, 0}, {1920, 1080}, {0, 1, 0, 1}); });
  // The scale is 400/1920, so the canvas is 225 pixels high and leaves bars of about 87 above and
  // below. The probe at x = 2 shows that there are no bars at the sides.
  SDL_Surface* frame = Draw(400, 400);  // a square window: bars above and below
  EXPECT_TRUE(Near(PixelAt(frame, 200, 10), {0, 0, 0, 255}, 2));
  EXPECT_TRUE(Near(PixelAt(frame, 200, 390), {0, 0, 0, 255}, 2));
  EXPECT_TRUE(Near(PixelAt(frame, 200, 200), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(frame, 2, 200), {0, 255, 0, 255}));
}

TEST_F(SceneRender, FillsHorizontallyVerticallyAndRadially) {
  struct Case {
    engine::FillMethod method;
    int origin;
    float amount;
    SDL_Point filled, empty;  // pixels of the 480 x 270 frame (the image covers the whole canvas)
  };
  // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. For example, a
  // horizontal 0.25 from the right covers x = 360 to 480, so 450 is filled and 300 is empty; a
  // vertical 0.3 from the top covers y = 0 to 81.
  const Case cases[] = {
      {engine::FillMethod::Horizontal, 0, 0.5f, {100, 135}, {380, 135}},
      {engine::FillMethod::Horizontal, 1, 0.25f, {450, 135}, {300, 135}},
      {engine::FillMethod::Vertical, 0, 0.5f, {240, 250}, {240, 20}},
      {engine::FillMethod::Vertical, 1, 0.3f, {240, 20}, {240, 150}},
      // A quarter turn clockwise from the top fills the top-right corner only.
      {engine::FillMethod::Radial360, 2, 0.25f, {400, 40}, {80, 40}},
      {engine::FillMethod::Radial360, 2, 0.25f, {400, 40}, {400, 230}},
  };
  for (const auto& c : cases) {
    // The last digit of the trace is the origin and the digits before it are the method's number,
    // which tells failing cases apart.
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    engine::Image* image = nullptr;
    // Each case has a runtime of its own, so no scene or image carries over from the case before.
    testing_support::TestRuntime local;
    engine::SceneManager::RegisterScene(0, "Fill", [&](engine::Scene& s) {
      image = AddImage(s, nullptr, "rect", {0, 0}, {1920, 1080}, {1, 0, 0, 1})->GetComponent<engine::Image>();
      image->filled = true;
      image->fillMethod = c.method;
      image->fillOrigin = c.origin;
      image->fillAmount = c.amount;
    });
    engine::SceneManager::LoadScene(0);
    local.frame();
    frontend::OffscreenRenderer r(480, 270);
    SDL_Surface* frame = r.Render(local.runtime(), 0);
    EXPECT_TRUE(Near(PixelAt(frame, c.filled.x, c.filled.y), kRed));
    // The part that isn't filled must show the canvas itself, not a dimmed or black remainder of
    // the image.
    EXPECT_TRUE(Near(PixelAt(frame, c.empty.x, c.empty.y), kBackground, 4));
  }
}

// The left half tests order: blue and red cover the same area, and the sorting order of 5 must
// beat the later creation. The right half tests hiding: the upper quarter has an image under a
// parent with alpha 0, the lower one an inactive image, and both must leave the background.
TEST_F(SceneRender, KeepsDrawOrderAndHidesFadedOrInactiveNodes) {
  Show([](engine::Scene& s) {
    engine::Node* top = s.CreateNode("Top");
    top->overrideSorting = true;
    top->sortingOrder = 5;
    AddImage(s, top, "rect", {-480, 0}, {960, 1080}, {0, 0, 1, 1});
    AddImage(s, nullptr, "rect", {-480, 0}, {960, 1080}, {1, 0, 0, 1});  // created later, drawn below
    engine::Node* faded = s.CreateNode("Faded");
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0;
    AddImage(s, faded, "rect", {480, 270}, {960, 540}, {1, 0, 0, 1});
    AddImage(s, nullptr, "rect", {480, -270}, {960, 540}, {1, 0, 0, 1})->SetActive(false);
  });
  SDL_Surface* frame = Draw();
  EXPECT_TRUE(Near(PixelAt(frame, 120, 135), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(frame, 360, 60), kBackground, 4));
  EXPECT_TRUE(Near(PixelAt(frame, 360, 200), kBackground, 4));
}

TEST_F(SceneRender, ShowsACharactersAnimationAsAPose) {
  engine::SkeletonAnimation* skeleton = nullptr;
  Show([&](engine::Scene& s) {
    engine::Node* figure = AddImage(s, nullptr, "customer3", {0, 0}, {600, 800});
    skeleton = figure->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetAnimation(0, "idel_02", true);
  });
  // Copies the frame, because the idle picture is still needed after the angry one has been
  // rendered.
  auto snapshot = [&] {
    SDL_Surface* frame = renderer->Render(rt.runtime(), 0);
    return frontend::SurfacePtr(SDL_DuplicateSurface(frame));
  };
  // Called for the renderer it creates, which `snapshot` uses; its own frame is ignored.
  Draw();
  auto idle = snapshot();
  EXPECT_GT(CountDiffering(idle.get(), {180, 60, 120, 150}, kBackground), 3000) << "the figure is drawn";
  // Both snapshots are rendered at time 0 with no runtime frame between them, so any difference
  // comes from the animation's name.
  skeleton->SetAnimation(0, "angry_04", true);
  auto angry = snapshot();
  int changed = 0;
  // Samples every second pixel in both directions, over a strip a little wider than the figure,
  // which spans x = 165 to 315.
  for (int y = 0; y < 270; y += 2)
    for (int x = 150; x < 330; x += 2)
      if (!Near(PixelAt(idle.get(), x, y), PixelAt(angry.get(), x, y), 30)) ++changed;
  EXPECT_GT(changed, 200) << "an angry customer looks different from a waiting one";
}

// A walk steps on its animation's own clock (frozen, it stands still), a customer walking away angry
// shows the mood, and a draw offset moves the picture, not the node.
TEST_F(SceneRender, AWalkStepsOnItsClockInItsMoodAndADrawOffsetMovesThePicture) {
  engine::SkeletonAnimation* skeleton = nullptr;
  engine::Node* figure = nullptr;
  Show([&](engine::Scene& s) {
    figure = AddImage(s, nullptr, "customer3", {0, 0}, {600, 800});
    skeleton = figure->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetAnimation(0, "walk_01_01_01_01", true);
  });
  Draw();
  // Reads `startedAt` at every call, so `seconds` counts from the start of whichever animation is
  // set at that moment.
  auto at = [&](double seconds) {
    return frontend::SurfacePtr(SDL_DuplicateSurface(renderer->Render(rt.runtime(), skeleton->startedAt() + seconds)));
  };
  auto differing = [](SDL_Surface* a, SDL_Surface* b) {
    int changed = 0;
    for (int y = 0; y < 270; y += 2)
      for (int x = 0; x < 480; x += 2)
        if (!Near(PixelAt(a, x, y), PixelAt(b, x, y), 30)) ++changed;
    return changed;
  };
  const auto planted = at(0), midStep = at(0.125);
  EXPECT_GT(differing(planted.get(), midStep.get()), 200) << "a quarter of a second later the step has moved";
  // The render time still moves on by 0.125 s here; with a time scale of 0 the pose must not
  // follow it, so not one sampled pixel may differ.
  skeleton->timeScale = 0;
  EXPECT_EQ(differing(planted.get(), at(0.125).get()), 0) << "a frozen walk stands still";
  skeleton->timeScale = 1;
  skeleton->SetAnimation(0, "walk_angry", true);
  EXPECT_GT(differing(planted.get(), at(0).get()), 200) << "an angry walk out shows the mood";

  figure->drawOffset = {480, 0, 0};  // a quarter of the canvas: 120 pixels at this size
  const auto shifted = at(0);
  // The node stays at x = 0 while its picture moves. The figure is 150 pixels wide, so once
  // shifted it spans 285 to 435, which clears the old centre at 240 and covers 360.
  EXPECT_EQ(figure->position().x, 0);
  EXPECT_TRUE(Near(PixelAt(shifted.get(), 240, 135), kBackground, 4)) << "nothing left where the node is";
  EXPECT_FALSE(Near(PixelAt(shifted.get(), 360, 135), kBackground, 4)) << "the figure drawn to the right";
}

// A counter drawn in a restaurant's palette takes its colours; one whose name carries a palette keeps it.
TEST_F(SceneRender, KitchenArtTakesTheImagesPaletteUnlessItNamesItsOwn) {
  engine::Image* counter = nullptr;
  Show([&](engine::Scene& s) {
    counter = AddImage(s, nullptr, "emptyspace", {0, 0}, {1600, 900})->GetComponent<engine::Image>();
  });
  // Goes through `Draw`, so each frame comes from a new renderer and is copied before the next
  // call replaces it.
  auto frame = [&] { return frontend::SurfacePtr(SDL_DuplicateSurface(Draw())); };
  const auto plain = frame();
  counter->palette = "cafe_night";
  const auto night = frame();
  EXPECT_FALSE(Near(PixelAt(plain.get(), 240, 170), PixelAt(night.get(), 240, 170), 30)) << "the front recoloured";
  // The image's palette is still `cafe_night` here; matching the plain frame proves that the
  // palette after `~` in the name wins over it.
  counter->sprite = "art:counter_space~kitchen";
  const auto named = frame();
  EXPECT_TRUE(Near(PixelAt(plain.get(), 240, 170), PixelAt(named.get(), 240, 170), 4));
}

// Saves the frame last drawn and loads it back. A size other than the fixture's default shows that
// the file takes the renderer's size, and the centre pixel lies on the button, so an empty picture
// would fail.
TEST_F(SceneRender, WritesTheFrameAsPng) {
  Show([](engine::Scene& s) { AddImage(s, nullptr, "button_blue", {0, 0}, {800, 300}); });
  Draw(320, 180);
  const auto file = rt.dataDir() / "frame.png";
  ASSERT_TRUE(renderer->SavePng(file)) << renderer->error();
  frontend::SurfacePtr loaded(IMG_Load(file.string().c_str()));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 320);
  EXPECT_EQ(loaded->h, 180);
  EXPECT_FALSE(Near(PixelAt(loaded.get(), 160, 90), kBackground, 10));
}

}  // namespace
