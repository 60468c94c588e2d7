/*
 * Opens an SDL window and runs the game's frame loop in it until something asks the loop to stop.
 * Open must succeed before Run, because Run uses the window and renderer it made without checking
 * them again. Each pass polls input into the pointer, the overlay and the callbacks, advances the
 * runtime by the measured time or by one playback step, then paints scene, overlay and ripples in
 * that order and presents them. The overlay's sources are asked for again each frame, so services
 * may come and go while the loop runs.
 */
#include "frontend/game_window.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "frontend/audio_mixer.h"
#include "frontend/canvas_view.h"
#include "frontend/fonts.h"
#include "frontend/pointer_input.h"
#include "frontend/scene_painter.h"
#include "frontend/sound_bank.h"
#include "frontend/sprite_catalogue.h"
#include "frontend/svg_file.h"
#include "services/core/ad_screen.h"

namespace frontend {

namespace {

constexpr double kMaxFrameSeconds = 0.25;  // a stall (a dragged window) does not jump the game ahead

// The shortest frame: one refresh of the window's display (60 Hz when it does not say). Without vsync
// (the software renderer, or a GL driver that ignores it, as the offscreen one does) the loop would
// otherwise spin at a thousand frames a second, taking a core and letting the driver hold on to
// frames in flight: 1.6 GB of memory after three seconds on the offscreen driver.
double MinFrameSeconds(SDL_Window* window) {
  SDL_DisplayMode mode{};
  // SDL reports a refresh rate of 0 when it is unknown, so that case and a failed query both
  // become 60, which also keeps 0 out of the division below. A 144 Hz display gives about 0.0069
  // s.
  const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return 1.0 / hz;
}

// Only web pages and mail links leave the game for the desktop.
bool OpensOnDesktop(std::string_view url) {
  return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

// Goes to and comes back from the background once each, whichever of the window's events says so.
class Background {
 public:
  explicit Background(engine::Runtime& runtime) : runtime_(runtime) {}
  void Leave() {
    // Minimising can raise both a focus loss and a minimise event. The flag lets only the first
    // one through, so the runtime sees leaving and returning strictly in turn.
    if (away_) return;
    away_ = true;
    runtime_.SetApplicationFocus(false);
    runtime_.SetApplicationPause(true);
  }
  void Return() {
    if (!away_) return;
    away_ = false;
    // Undoes Leave in reverse order: the runtime is resumed before it is told that it has the
    // focus again.
    runtime_.SetApplicationPause(false);
    runtime_.SetApplicationFocus(true);
  }

 private:
  engine::Runtime& runtime_;
  bool away_ = false;
};

}  // namespace

// The renderer draws into the window, so it goes first and the video subsystem last. Each step has
// its own guard because Open can give up at several points and leave only some of them made.
GameWindow::~GameWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(const WindowOptions& options, std::string& error) {
  options_ = options;
  const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as no choice.
  const bool driverChosen = chosenDriver && *chosenDriver;
  // Without either variable there is no X11 or Wayland server to reach, so this fails before SDL
  // is started. Naming a driver skips the test, which is how the offscreen driver can run with no
  // display.
  if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Set as soon as the start succeeds, so that the failure returns below can leave the shutdown to
  // the destructor.
  videoStarted_ = true;
  // SDL falls back to drivers that draw nowhere; a window there is only wanted when asked for by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
    error = "no display server answered";
    return false;
  }
  if (SDL_GetNumVideoDisplays() < 1) {
    error = "no display";
    return false;
  }
  window_ = SDL_CreateWindow("Emberfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
  // The same art as the installed icon, so the task bar and the menu show one picture.
  if (SurfacePtr icon = RasteriseSvgFile(engine::Resources::assetsPath() / "icon" / "emberfold.svg", 64, 64)) {
    SDL_SetWindowIcon(window_, icon.get());
  }
  const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = renderDriver && std::string_view(renderDriver) == "software";
  // The software renderer draws into the window's own surface; without this SDL would show that
  // surface through an accelerated renderer and load the whole GL stack for it.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // There is no second try when software was already asked for by the hint, as the same renderer
  // has just failed. The warning reads SDL_GetError before further SDL calls can replace the
  // reason.
  if (!renderer_ && !software) {
    engine::Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

int GameWindow::Run(engine::Runtime& runtime) {
  FontBook fonts;
  SpriteCatalogue catalogue;
  ScenePainter painter(renderer_, fonts, catalogue);
  // Without a callback this yields empty sources, so the rest of the loop needs no special case
  // for it.
  auto currentSources = [this] { return options_.overlay ? options_.overlay() : OverlaySources{}; };
  OverlaySources sources = currentSources();
  ScreenOverlay overlay(sources);
  const bool playback = static_cast<bool>(options_.playback);
  bool playbackPaused = false, stepOnce = false;
  PointerInput pointer;
  pointer.set_map_listener(options_.onMapPointer);

  SoundBank sounds;
  sounds.MakeStandardClips();
  AudioMixer mixer(sounds);
  mixer.OpenDevice();
  runtime.SetAudioSink(&mixer);
  runtime.SetUrlOpener([](const std::string& url) {
    if (!OpensOnDesktop(url)) {
      engine::Debug::LogWarning("Not opening '" + url + "': only web and mail links open on the desktop");
      return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) engine::Debug::LogWarning("Cannot open " + url + ": " + SDL_GetError());
  });

  Background background(runtime);
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  const double minFrameSeconds = MinFrameSeconds(window_);
  bool running = true;
  while (running) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    int outW = 0, outH = 0, winW = 0, winH = 0;
    // Both sizes are read again each frame because resizing and F11 change them while the loop
    // runs.
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    const CanvasView view = CanvasView::Fit(outW, outH);
    // Mouse events come in window units but the canvas is fitted to output pixels. With 2560
    // pixels across a 1280 wide window the factor is 2, so a click at x = 100 lands on pixel 200.
    // Finger positions run from 0 to 1 and are multiplied by the output size instead.
    const float dpi = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
    const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        running = false;
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else if (playback) {
        // A playback takes no input of the player's but its own keys.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_SPACE && !e.key.repeat) playbackPaused = !playbackPaused;
        // While the playback runs this stores false, so the arrow does nothing. Repeats are let
        // through: holding the key while paused keeps stepping, at most one step per drawn frame.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RIGHT) stepOnce = playbackPaused;
      } else {
        switch (e.type) {
          case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                options_.onBack)
              options_.onBack();
            break;
          case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches, marked with SDL_TOUCH_MOUSEID. They are
            // skipped because the finger events below handle the same touch, which would otherwise
            // press twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
              pointer.Press(runtime,
                            view.ToCanvas(static_cast<float>(e.button.x) * dpi, static_cast<float>(e.button.y) * dpi),
                            &overlay);
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
              pointer.Release(runtime,
                              view.ToCanvas(static_cast<float>(e.button.x) * dpi, static_cast<float>(e.button.y) * dpi),
                              &overlay, now);
            break;
          case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
              pointer.Move(view.ToCanvas(static_cast<float>(e.motion.x) * dpi, static_cast<float>(e.motion.y) * dpi));
            break;
          case SDL_FINGERMOTION:
            pointer.Move(view.ToCanvas(e.tfinger.x * static_cast<float>(outW), e.tfinger.y * static_cast<float>(outH)));
            break;
          case SDL_MOUSEWHEEL:
            // Both wheel axes fold into one value: one notch up gives 1, one notch to the right
            // gives -1, the same as one notch down.
            pointer.Wheel(static_cast<float>(e.wheel.y - e.wheel.x), &overlay);
            break;
          case SDL_FINGERDOWN:
            pointer.Press(runtime,
                          view.ToCanvas(e.tfinger.x * static_cast<float>(outW), e.tfinger.y * static_cast<float>(outH)),
                          &overlay);
            break;
          case SDL_FINGERUP:
            pointer.Release(
                runtime, view.ToCanvas(e.tfinger.x * static_cast<float>(outW), e.tfinger.y * static_cast<float>(outH)),
                &overlay, now);
            break;
          // Reached only outside playback, so a playback goes on when its window loses the focus.
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
              background.Leave();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
              background.Return();
            break;
          default:
            break;
        }
      }
    }
    // Runs from the previous tick to this one, so it includes the last frame's drawing and delay.
    // A stall of 2 s reaches the runtime as 0.25 s.
    const Uint64 tick = SDL_GetPerformanceCounter();
    const double frameSeconds =
        std::min(kMaxFrameSeconds, static_cast<double>(tick - last) / static_cast<double>(frequency));
    last = tick;
    if (!playback) {
      runtime.Tick(frameSeconds);
    } else if (!playbackPaused || stepOnce) {
      // Cleared before the call so that one key press runs one frame. A paused playback skips this
      // branch but is still drawn below.
      stepOnce = false;
      if (!options_.playback(runtime)) running = false;
    }
    mixer.SetMasterVolume(engine::AudioListener::volume());
    // Asked after the tick, since the game may have opened or closed something during it. The
    // overlay is only updated when one of the two pointers differs.
    if (const OverlaySources fresh = currentSources();
        fresh.adScreen != sources.adScreen || fresh.platform != sources.platform) {
      if (fresh.adScreen && !playback) fresh.adScreen->setInteractive(true);  // the player closes ads here
      sources = fresh;
      overlay.set_sources(sources);
    }

    painter.DrawScene(runtime, view, pointer.pressed(), engine::Time::time());
    overlay.Draw(painter, view);
    // Ripples use the loop's real time, the same clock that Release was given, while the scene is
    // drawn at the engine's time.
    pointer.DrawRipples(painter, view, now);
    painter.EndFrame();
    SDL_RenderPresent(renderer_);

    if (engine::Application::quitRequested()) running = false;
    // Tested after presenting, so the final frame is still shown. The time is the one taken at the
    // top of the pass, so the run can last slightly longer than asked.
    if (options_.seconds && now >= *options_.seconds) running = false;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency);
    // The time spent includes any wait for vsync, so a frame that already took a full refresh is
    // not delayed further. At 60 Hz a frame that took 5 ms sleeps 11 ms, the fraction being cut
    // off.
    if (spent < minFrameSeconds) SDL_Delay(static_cast<Uint32>((minFrameSeconds - spent) * 1000));
  }

  // The mixer is a local of Run while the runtime belongs to the caller, so the pointer must be
  // taken back before the mixer is destroyed.
  runtime.SetAudioSink(nullptr);
  runtime.SetUrlOpener(nullptr);
  if (OverlaySources closing = currentSources(); closing.adScreen) closing.adScreen->setInteractive(false);
  return 0;
}

}  // namespace frontend
