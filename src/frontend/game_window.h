#pragma once
// The game's window: resizable, letter-boxed to the design canvas, full screen with F11, drawn with the
// accelerated renderer (the software one when there is none). Runs the frame loop on the system clock:
// input, one engine frame of the measured time, drawing, sound.
#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "frontend/screen_overlay.h"
#include "game/map/PositionScript.h"

namespace engine {
class Runtime;
}

namespace frontend {

struct WindowOptions {
  std::optional<double> seconds;                        // close after this much real time
  std::function<OverlaySources()> overlay;              // asked every frame: the services on screen now
  std::function<void()> onBack;                         // Escape (the back button)
  std::function<void(MapPointer, float)> onMapPointer;  // the player dragged or scrolled the map
  // A playback drives the game instead of the clock and the player: it runs one frame and returns
  // false when it is over. Space pauses and resumes it, the right arrow steps one frame while paused.
  std::function<bool(engine::Runtime&)> playback;
  int width = 1280, height = 720;
};

class GameWindow {
 public:
  GameWindow() = default;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  // Opens the window. False when there is no display (with the reason in `error`).
  bool Open(const WindowOptions& options, std::string& error);
  // Plays until the window closes, the game quits or the time is up. Returns the exit status.
  int Run(engine::Runtime& runtime);
  // The renderer of the open window (null before Open): the start-up benchmark draws with it.
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
};

}  // namespace frontend
