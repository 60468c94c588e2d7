// emberfold replay FILE [--screenshot-every S --out DIR] [--window]: plays a recorded session back on a
// copy of the data folder it started from, headless at full speed (or in a window at the recorded
// speed, Space to pause, the right arrow to step a frame), and checks that the game goes where it went:
// every state digest, every tapped button and every level result. Exit status 0 when the playback
// matches, 1 naming the first frame where it does not, 2 when the file cannot be played back here.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>

#include "app/commands.h"
#include "app/game_start.h"
#include "build_info.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "frontend/game_window.h"
#include "frontend/offscreen_renderer.h"
#include "game/ads/ServiceSandboxHost.h"
#include "game/replay/SessionPlayer.h"
#include "scenes/build_list.h"

namespace {

struct ReplayOptions {
  std::filesystem::path file;
  // At 0 no pictures are drawn.
  double screenshotEvery = 0;
  std::filesystem::path out;
  bool window = false;
};

// Draws a picture each time another `every` seconds of the recording have been played.
class Screenshots {
 public:
  Screenshots(double every, std::filesystem::path out) : every_(every), out_(std::move(out)) {}

  // True also when no picture is due; false only when drawing or saving failed, with the reason in
  // `error`. next_ starts at 0, so with every = 5 the first frame played is drawn, then the first
  // frames at or past 5 s, 10 s and so on. The 1e-9 lets a time that rounding left just under a
  // mark still count. At most one picture is drawn per call.
  bool AfterFrame(const engine::Runtime& runtime, double secondsPlayed, std::string& error) {
    if (every_ <= 0 || secondsPlayed + 1e-9 < next_) return true;
    next_ += every_;
    // Made for the first picture, so a playback without screenshots never sets up a renderer.
    if (!renderer_) renderer_ = std::make_unique<frontend::OffscreenRenderer>(1920, 1080, ServiceOverlay());
    // Room enough for any count: 6 characters, at most 10 digits, 4 for the ending and the closing
    // zero make 21. The first name is frame_000000.png.
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", count_++);
    if (!renderer_->ok() || !renderer_->Render(runtime, engine::Time::time()) || !renderer_->SavePng(out_ / name)) {
      error = renderer_->error();
      return false;
    }
    return true;
  }
  int count() const { return count_; }

 private:
  double every_;
  std::filesystem::path out_;
  double next_ = 0;
  int count_ = 0;
  std::unique_ptr<frontend::OffscreenRenderer> renderer_;
};

// Everything that can refuse the recording outright is checked before the runtime exists. The
// verdict comes at the end, from what the player noted while it stepped the frames.
int Replay(const ReplayOptions& options) {
  std::string error;
  const auto recording = replay::ReadRecording(options.file, error);
  if (!recording) {
    std::cerr << "replay: " << error << "\n";
    return 2;
  }
  if (recording->header.version != emberfold::build::kVersion) {
    std::cerr << "replay: " << options.file.string() << " was recorded by emberfold " << recording->header.version
              << "; this is emberfold " << emberfold::build::kVersion << ", which cannot play it back\n";
    return 2;
  }
  if (options.screenshotEvery > 0) {
    std::error_code ec;
    // The error code is not read: the folder test after it decides, which accepts a folder that
    // was there already and refuses a file in its place.
    std::filesystem::create_directories(options.out, ec);
    if (!std::filesystem::is_directory(options.out)) {
      std::cerr << "replay: cannot make the folder " << options.out.string() << " for the screenshots\n";
      return 2;
    }
  }
  // A random name keeps playbacks that run side by side out of each other's folders.
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("emberfold-replay-" + std::to_string(std::random_device{}()));
  if (!replay::WriteDataFolder(recording->header, dataDir, error)) {
    std::cerr << "replay: cannot lay out the recorded data folder: " << error << "\n";
    return 2;
  }

  // From here on failures set the status instead of returning, so that the laid-out folder is
  // still removed below.
  int status = 0;
  // Outlives the runtime's block because its levels and mismatch are read after the runtime is
  // gone; the window's playback callback also holds a reference to it.
  replay::SessionPlayer player(*recording, HandleBackButton);
  {
    // The recorded settings go in after main has handed over those of this command line, and
    // before the runtime and the scenes start.
    ServiceSandboxHost::SetCommandLineSettings(recording->header.serviceSettings);
    engine::Runtime runtime(replay::PlaybackOptions(recording->header, dataDir));
    if (!StartScenes(recording->header.scene)) {
      status = 2;
    } else if (options.window) {
      frontend::WindowOptions windowOptions;
      // The function itself is passed, not its result, so the sources can be asked for after the
      // window has opened.
      windowOptions.overlay = ServiceOverlay;
      windowOptions.playback = [&player](engine::Runtime& rt) { return player.StepFrame(rt); };
      frontend::GameWindow window;
      if (!window.Open(windowOptions, error)) {
        std::cerr << "replay: no display to open a window on (" << error << "); play it back headless\n";
        status = 2;
      } else {
        window.Run(runtime);
      }
    } else {
      Screenshots screenshots(options.screenshotEvery, options.out);
      while (player.StepFrame(runtime)) {
        if (!screenshots.AfterFrame(runtime, player.secondsPlayed(), error)) {
          std::cerr << "replay: " << error << "\n";
          status = 2;
          break;
        }
      }
      if (screenshots.count() > 0)
        std::cout << "Wrote " << screenshots.count() << " screenshots to " << options.out.string() << "\n";
    }
  }
  // The inner block has ended, so the runtime is destroyed before its data folder is deleted.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  if (status != 0) return status;

  // Printed before the verdict, so the levels that ended before a mismatch are still listed.
  for (const replay::LevelEndEvent& level : player.levels()) std::cout << replay::Describe(level) << ", as recorded\n";
  if (const auto& mismatch = player.mismatch()) {
    std::cout << "replay: " << options.file.string() << " differs from its recording at frame " << mismatch->frame
              << ": " << mismatch->what << "\n";
    return 1;
  }
  // No mismatch, yet the recording was not played to its end, as when the window is closed early.
  // That proves no match, so it counts as a failure.
  if (!player.done()) {
    std::cout << "replay: stopped at frame " << player.framesPlayed() << " before the end of the recording\n";
    return 1;
  }
  std::cout << "replay: " << player.framesPlayed() << " frames (" << std::lround(player.secondsPlayed())
            << " s) played back as recorded\n";
  return 0;
}

}  // namespace

void AddReplayCommand(CLI::App& app) {
  auto options = std::make_shared<ReplayOptions>();
  CLI::App* sub = app.add_subcommand("replay", "Play a recorded session back and check it goes as recorded");
  sub->add_option("file", options->file, "The recording (--record, or last_session.replay in the data folder)")
      ->required();
  auto* every = sub->add_option("--screenshot-every", options->screenshotEvery,
                                "Draw a screenshot every this many seconds of the recording")
                    ->check(CLI::PositiveNumber);
  sub->add_option("--out", options->out, "Folder for the screenshots")->needs(every);
  // The two options need each other. This half has to wait until --out is registered, since
  // get_option throws for an unknown name.
  every->needs(sub->get_option("--out"));
  sub->add_flag("--window", options->window,
                "Play it back in a window at the recorded speed (Space: pause, "
                "right arrow: step a frame)")
      ->excludes(every);
  AddCommand(app, sub, [options] { return Replay(*options); });
}
