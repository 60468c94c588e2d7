#pragma once
// `--autoplay` for headless runs and screenshots: the autoplay bot's hands play the game with taps a
// player could make. On the map it opens the next open level (the map's play button, then the
// level-info panel's); in a level it presses play, runs the kitchen and the seats
// (scenes/bot/level_player.h) and watches the video of a second-chance offer. It stops at the level's
// end panel and leaves it on screen, so a screenshot shows the win or fail panel the play earned.
#include <memory>

namespace engine {
class Runtime;
}
class EprisodeManager;
class LevelPlayer;

class LevelAutoplay {
 public:
  LevelAutoplay();
  ~LevelAutoplay();

  // Looks at the game after a frame and taps what a player would tap next.
  void AfterFrame(engine::Runtime& runtime);

 private:
  void OnMap(engine::Runtime& runtime);
  void InLevel(engine::Runtime& runtime, EprisodeManager& level);

  EprisodeManager* level_ = nullptr;  // the level the player below plays
  std::unique_ptr<LevelPlayer> player_;
  bool offerTaken_ = false;
  bool levelStarted_ = false;   // a level was started from the map; the map is left alone after its end
  double infoPanelSince_ = -1;  // unscaled time the level-info panel was first seen open
};
